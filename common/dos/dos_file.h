// Files and directories by DOS path: raw handles, text-mode reading and
// writing, attributes, rename, delete, directories and find first / find next.
// Every path is a DOS path (CP932, drive letters, backslashes); the mapping to
// the host lives behind these calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace hx {

/// DOS attribute bits.
constexpr uint8_t kAttrReadOnly = 0x01;
constexpr uint8_t kAttrHidden = 0x02;
constexpr uint8_t kAttrSystem = 0x04;
constexpr uint8_t kAttrDirectory = 0x10;
constexpr uint8_t kAttrArchive = 0x20;

class DosFinder;

/// A raw file handle: bytes in and out unchanged. Closed by Close() or on
/// destruction; every failure is returned, never ignored. A handle given up
/// (opening another file on it, destruction) is closed without a result:
/// a caller that needs to know calls Close() first.
class DosFile {
 public:
  enum class Mode { kRead, kWrite, kReadWrite };
  enum class Whence { kBegin, kCurrent, kEnd };

  DosFile() = default;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  ~DosFile();

  /// Opens an existing file. Write modes do not truncate. The modes that
  /// read open regular files only: a FIFO or a device is refused at once
  /// (DosIsSpecialFile tells the case), never waited on.
  [[nodiscard]] bool Open(const std::string& dos_path, Mode mode);

  enum class ReadOpen { kOpened, kNotFound, kNotRegularFile, kFailed };
  /// Opens an existing regular file for reading, for a search over many
  /// files: the path as written first, the case-blind lookup only when that
  /// is not found. A FIFO or device is refused as kNotRegularFile without
  /// waiting for it; a folder is kFailed. `*size` is the file's size.
  [[nodiscard]] ReadOpen OpenRegular(const std::string& dos_path, long* size);
  /// OpenRegular for a file that `finder`'s last kFileNames search found
  /// under `name`, with `dos_path` its whole path: opened through the
  /// folder the finder holds open, without a lookup of the folder's path,
  /// or by `dos_path` where that does not find it.
  [[nodiscard]] ReadOpen OpenFound(const DosFinder& finder, std::string_view name,
                                   const std::string& dos_path, long* size);
  /// Creates the file, or truncates it to 0 bytes when it exists; opened for writing.
  [[nodiscard]] bool Create(const std::string& dos_path);
  /// Create with every name as written, no entry matched blind to case: for
  /// a writer whose names never differ only in case from one there, and
  /// that writes many new files into one folder (each lookup of a missing
  /// name reads the whole folder).
  [[nodiscard]] bool CreateAsWritten(const std::string& dos_path);
  /// Creates a file that must not exist yet (O_EXCL), opened for writing;
  /// `*exists` tells whether it failed because the name was taken.
  [[nodiscard]] bool CreateNew(const std::string& dos_path, bool* exists = nullptr);
  /// Opens a file for appending (created when missing with `create`) under
  /// an exclusive advisory lock held until Close: every write lands at the
  /// end, and programs appending at once never mix their records.
  [[nodiscard]] bool OpenLockedAppend(const std::string& dos_path, bool create);
  /// Opens an existing file as Open does, under an exclusive advisory lock
  /// held until Close.
  [[nodiscard]] bool OpenLocked(const std::string& dos_path, Mode mode);
  bool IsOpen() const { return fd_ >= 0; }

  /// Reads up to `n` bytes; returns the count (0 at the end), or -1 on error.
  [[nodiscard]] long Read(void* buf, size_t n);
  /// Reads until `n` bytes are read or the file ends; the count, or -1 on error.
  [[nodiscard]] long ReadFull(void* buf, size_t n);
  /// Writes all `n` bytes; false on any error or short write.
  [[nodiscard]] bool Write(const void* buf, size_t n);
  [[nodiscard]] bool Write(std::string_view s) { return Write(s.data(), s.size()); }
  /// Moves the file position; returns the new position or -1.
  long Seek(long offset, Whence whence);
  /// Cuts the file at the current position.
  [[nodiscard]] bool Truncate();
  /// Cuts (or extends) the file to `length` bytes.
  [[nodiscard]] bool TruncateTo(long length);
  /// Reads up to `n` bytes at `offset` without moving the position.
  [[nodiscard]] long ReadAt(long offset, void* buf, size_t n);
  /// Writes all of `bytes` at the end (a file opened for appending); when the
  /// write fails half-way the file is cut back to its length before, so that
  /// no part of the record stays.
  [[nodiscard]] bool AppendWhole(std::string_view bytes);
  /// Gives this file the permission bits (rwx for owner, group, others) of
  /// `model`, another open file; false when it would stay more open than that.
  bool TakeModeOf(const DosFile& model);
  /// Size in bytes, or -1.
  long Size() const;
  /// Closes; false when the close reported an error (data may be lost).
  [[nodiscard]] bool Close();

 private:
  // Both create their work files on the host themselves.
  friend class FileRewrite;
  friend class TextWriter;
  explicit DosFile(int host_fd) : fd_(host_fd) {}
  int fd_ = -1;
};

/// Text-mode reader over a file: CR LF reads as "\n", 0x1A ends the data.
/// Reads the file in large blocks.
class TextReader {
 public:
  [[nodiscard]] bool Open(const std::string& dos_path);
  bool IsOpen() const { return file_.IsOpen(); }
  /// Like fgets with a buffer of `max_chars + 1` bytes: reads at most
  /// `max_chars` characters, stopping after a "\n" (kept in `piece`).
  /// False at the end of the data with nothing read, or on a read error.
  bool ReadPiece(std::string* piece, size_t max_chars);
  /// A whole line however long, its "\n" kept; false at the end of the data.
  bool ReadLine(std::string* line) { return ReadPiece(line, std::string::npos); }
  /// The rest of the current decoded block, however many lines it holds,
  /// without a copy; valid until the next call on this reader. False at the
  /// end of the data or on a read error.
  bool ReadBlock(std::string_view* text);
  /// One character (0-255), or -1 at the end of the data or on error.
  int GetChar();
  /// Back to the start of the file.
  bool Rewind();
  /// True once a read error happened (as opposed to the end of the data).
  bool Failed() const { return failed_; }
  bool Close() { return file_.Close(); }

 private:
  bool Fill();
  DosFile file_;
  std::unique_ptr<char[]> raw_;  // the block as read, then decoded in place
  std::string_view buf_;         // the decoded text in raw_
  size_t pos_ = 0;
  bool eof_ = false;
  bool failed_ = false;
  bool held_cr_ = false;  // a CR at the end of one block, waiting for the next
};

/// Text-mode writer: "\n" is stored as CR LF. Buffered; Close() reports
/// whether everything reached the file. A failed Write, WriteRaw or Flush
/// sticks (every later one fails too), so a caller may write on without
/// looking at each result and take the answer from Close(), which must be
/// checked.
class TextWriter {
 public:
  TextWriter() = default;
  TextWriter(TextWriter&&) = default;
  TextWriter& operator=(TextWriter&&) = default;
  /// Closes (and so flushes) a writer that was not closed; a CreateReplacing
  /// write that was not closed is discarded.
  ~TextWriter();
  /// Creates (or truncates) the file.
  [[nodiscard]] bool Create(const std::string& dos_path);
  /// Writes a page so that it is never left half-written. A new page is
  /// created in its place, and removed unless Close() finds it whole. An
  /// existing page gets its new version in a temporary file beside it (with
  /// the page's permission bits), which Close() puts in the page's place
  /// (the file a link names) only when every byte reached it; otherwise, and
  /// on Discard(), it is removed and the previous page stays.
  [[nodiscard]] bool CreateReplacing(const std::string& dos_path);
  /// Gives up a CreateReplacing write; any other writer is only closed.
  void Discard();
  /// Everything written so far, read back, and the file emptied to be
  /// written again (CreateReplacing writers).
  [[nodiscard]] bool TakeBack(std::string* written);
  /// Creates (or truncates) the file with the permission bits of the file
  /// `model_path`, set before anything is written.
  [[nodiscard]] bool CreateLike(const std::string& dos_path, const std::string& model_path);
  /// Opens an existing file for writing at its end (creating it when missing).
  [[nodiscard]] bool Append(const std::string& dos_path);
  /// Uses an already open handle (for example after a seek).
  void Attach(DosFile&& file);
  bool Write(std::string_view text);
  bool WriteRaw(std::string_view bytes);
  bool Flush();
  /// Flushes and closes; false if any write, the flush or the close failed.
  [[nodiscard]] bool Close();
  bool IsOpen() const { return file_.IsOpen(); }

 private:
  DosFile file_;
  std::string buf_;
  bool failed_ = false;
  std::string replacing_temp_;    // host path removed unless the page is whole
  std::string replacing_target_;  // the page the temporary file replaces, if any
};

/// Reads the open file from its position to its end in large blocks and
/// hands each block to `take`, which returns false to stop early. False on a
/// read error or once Interrupted() is set; true at the end or when `take`
/// stopped.
bool ForEachBlock(DosFile& file, const std::function<bool(std::string_view)>& take);

/// Appends what remains of `from` to `to`, raw.
enum class CopyResult { kDone, kReadFailed, kWriteFailed };
[[nodiscard]] CopyResult CopyFileBytes(DosFile& from, DosFile& to);

/// Reads what remains of the open file, raw, onto the end of `data`. False on
/// a read error.
[[nodiscard]] bool ReadToEnd(DosFile& file, std::string* data);

/// Reads a whole file raw. False when it cannot be opened or read, or when it
/// holds more than `max_bytes` (then `*too_big` is set when given).
bool ReadWholeFile(const std::string& dos_path, std::string* data, size_t max_bytes,
                   bool* too_big = nullptr);

/// True when the path names something that is neither a regular file nor a
/// directory (a FIFO, a device, a socket), after following links.
bool DosIsSpecialFile(const std::string& dos_path);

/// Why a file that could not be opened for reading is not read.
enum class ReadRefusal {
  kMissing,         // nothing by that name
  kNotRegularFile,  // a folder, a FIFO, a device or a socket
  kCannotRead,      // a regular file the user may not read (or the open failed)
};
ReadRefusal WhyNotReadable(const std::string& dos_path);

/// The path with its last component spelt as the directory holds it (letter
/// case included), so that a file written in place of it keeps that name;
/// the path as given when no such entry exists.
std::string DosStoredPath(const std::string& dos_path);

/// The bytes this user may still write on the disk that holds `dos_path` (a
/// file, or a folder; the folder above is asked for a file not yet there),
/// or -1 when the system does not tell.
long long DosFreeBytes(const std::string& dos_path);

/// The DOS attribute byte of a file or directory, or -1 when it does not exist.
int DosGetAttributes(const std::string& dos_path);
bool DosExists(const std::string& dos_path);
bool DosIsDirectory(const std::string& dos_path);
/// True for an existing file that is not a directory: DosGetAttributes
/// without the attributes, in one status call when the path exists as written.
bool DosIsFile(const std::string& dos_path);
/// True when both paths name one existing host file, whatever the names: the
/// same device and inode once links are followed (a folder link, another
/// drive over the same folder, a hard link). False when either is missing.
bool DosSameFile(const std::string& a, const std::string& b);
/// Renames or moves a file (within one drive on DOS; here anywhere the host allows).
/// Fails when the destination exists, as on DOS.
[[nodiscard]] bool DosRename(const std::string& from, const std::string& to);
bool DosDelete(const std::string& dos_path);
bool DosMakeDirectory(const std::string& dos_path);
bool DosRemoveDirectory(const std::string& dos_path);

/// One directory entry as find first / find next give it.
struct DosDirEntry {
  std::string name;  // DOS name (CP932), no directory part
  uint8_t attributes = 0;
  uint32_t size = 0;     // bytes, capped at 0xFFFFFFFF
  int64_t mtime = 0;     // seconds since 1970
  bool is_link = false;  // a symbolic link; a tree walk never enters one
};

/// One entry of a directory read as it comes: its DOS name (CP932, names
/// CP932 cannot hold in their DOS form) and what it is.
struct DosListedEntry {
  std::string_view name;
  bool is_directory = false;  // a link to a directory counts, with is_link set
  bool is_link = false;
};

/// Hands `take` every entry of the directory `dos_dir` but "." and "..", in
/// the order the host keeps them, one at a time, so that a directory of any
/// size costs the memory of one entry; an entry's type comes from the
/// directory itself where it tells (a stat only where it does not, or for a
/// link). `take` returns false to stop. False when the directory cannot be
/// read.
bool DosListDirectory(const std::string& dos_dir,
                      const std::function<bool(const DosListedEntry&)>& take);

/// Find first / find next over one directory. The pattern is a DOS path whose
/// last component may hold the wildcards "*" and "?" (blind to case; "*.*"
/// matches every name). Entries that are hidden, system or directories are
/// returned only when their bit is in `attribute_mask`; other files always.
/// "." and ".." come first where the directory is not a drive's root; the rest
/// in name order. A symbolic link is reported as what it leads to (a link to
/// a directory as a directory), with is_link set; one that leads nowhere as a
/// file of size 0.
class DosFinder {
 public:
  /// What finding an entry costs. kWithTimes reads every entry's status;
  /// kNoDirectoryTimes takes a directory ("." and ".." included) from the
  /// type the directory entry holds, without a stat, so that it comes with
  /// mtime 0 (a link still costs a stat of its target). kFileNames finds
  /// files only (never a directory, whatever the mask), each with its name
  /// and hidden bit alone (size and time 0, no read-only bit): an entry
  /// whose type the directory gives costs no stat, and the names are held
  /// packed, so that a folder of 100,000 files costs a few megabytes.
  enum class Detail { kWithTimes, kNoDirectoryTimes, kFileNames };
  explicit DosFinder(Detail detail = Detail::kWithTimes) : detail_(detail) {}
  ~DosFinder();
  DosFinder(const DosFinder&) = delete;
  DosFinder& operator=(const DosFinder&) = delete;

  /// Sees each file of a kFileNames search as the directory is read, before
  /// the names are put in order: its name and its place in the directory's
  /// own order (0, 1, 2, ... over the files found).
  using EachRead = std::function<void(std::string_view name, uint32_t read_index)>;

  /// False (no entry) when the directory is missing or nothing matches.
  /// `each_read` (kFileNames only) sees every file found while the
  /// directory is read.
  bool First(const std::string& pattern, uint8_t attribute_mask, DosDirEntry* entry,
             const EachRead& each_read = nullptr);
  /// First over "<directory>\<name>\<wildcard>", where `name` is a directory
  /// that `parent`'s last search returned: opened through the host path that
  /// `parent` already holds, with no second lookup of the whole path.
  bool FirstBelow(const DosFinder& parent, const std::string& name, std::string_view wildcard,
                  uint8_t attribute_mask, DosDirEntry* entry);
  bool Next(DosDirEntry* entry);
  /// kFileNames: the place in the directory's own order (as EachRead
  /// numbers them) of the file First or Next gave last.
  uint32_t ReadIndex() const { return read_index_; }
  /// kFileNames, once First has run: how many files it found, the read
  /// index of the one at `position` in the order Next hands them out in,
  /// and the name of the one at `read_index`. Safe on any thread until the
  /// next search.
  size_t FoundCount() const { return name_order_.size(); }
  uint32_t ReadIndexAt(size_t position) const { return name_order_[position]; }
  std::string_view FoundName(uint32_t read_index) const;

  /// Where a directory that the last search returned lies, kept apart from
  /// this finder: a later search in it (FirstIn, on any thread) needs no
  /// lookup of its path. Nothing for a name that search did not return as a
  /// directory.
  struct Location {
    std::string dos_dir;   // "C:\DIR\SUB"
    std::string host_dir;  // the same directory on the host
  };
  std::optional<Location> LocationOf(const std::string& name) const;
  /// First over "<directory>\<wildcard>".
  bool FirstIn(const Location& directory, std::string_view wildcard, uint8_t attribute_mask,
               DosDirEntry* entry);

 private:
  bool Search(std::string dos_dir, std::string host_dir, std::string_view wildcard,
              uint8_t attribute_mask, DosDirEntry* entry, const EachRead& each_read = nullptr);

  Detail detail_;
  std::vector<DosDirEntry> entries_;
  // kFileNames: the names, each ended by a NUL, and where each begins, in
  // the directory's order; the places of the names in name order.
  std::string names_;
  std::vector<uint32_t> name_starts_;
  std::vector<uint32_t> name_order_;
  uint32_t read_index_ = 0;
  // kFileNames: the folder searched, held open for DosFile::OpenFound.
  int folder_fd_ = -1;
  friend class DosFile;
  size_t next_ = 0;
  std::string dos_dir_;   // "C:\DIR" of the last search
  std::string host_dir_;  // the same directory on the host
  // The host names of the directories the last search found, by DOS name.
  std::unordered_map<std::string, std::string> directory_host_names_;
};

}  // namespace hx
