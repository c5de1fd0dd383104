// Files and directories by DOS path on a POSIX host.
#include "dos_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "dos_path.h"
#include "dos_text.h"
#include "dos_wildcard.h"
#include "encoding.h"
#include "host_directory_posix.h"
#include "interrupt.h"
#include "sjis.h"

namespace hx {
namespace {

constexpr size_t kBlockSize = 64 * 1024;

// openat of a host name, without waiting and closed on exec, again when a
// signal broke it off.
int OpenRetrying(int dir_fd, const char* host, int flags) {
  int fd;
  do {
    fd = openat(dir_fd, host, flags | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens the host file of a DOS path without waiting: a FIFO without a
// writer (or a reader) must not hang the program. An existing file is
// opened by the path as written when that names it; the case-blind lookup
// only when it does not. A created file always takes the lookup, so that it
// replaces a file whose name differs in case only.
int OpenHostPath(const std::string& dos_path, int flags, bool look_up = true) {
  auto open_host = [flags](const std::string& host) {
    return host.empty() ? -1 : OpenRetrying(AT_FDCWD, host.c_str(), flags);
  };
  if (!look_up) return open_host(DosToHostPathAsWritten(dos_path));
  std::string as_written;
  int fd = -1;
  if ((flags & O_CREAT) == 0) {
    as_written = DosToHostPathAsWritten(dos_path);
    fd = open_host(as_written);
  }
  if (fd < 0 && (as_written.empty() || errno == ENOENT || errno == ENOTDIR)) {
    std::string host = DosToHostPath(dos_path);
    if (host.empty()) return -1;
    if (host != as_written) fd = open_host(host);
  }
  return fd;
}

// OpenHostPath for DosFile: files opened for reading must be regular files;
// output may go to a device.
int OpenHost(const std::string& dos_path, int flags, bool look_up = true) {
  const int fd = OpenHostPath(dos_path, flags, look_up);
  if (fd < 0) return -1;
  // As on DOS, a directory cannot be opened as a file.
  struct stat st;
  const bool reads = (flags & O_ACCMODE) != O_WRONLY;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || (reads && !S_ISREG(st.st_mode))) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    close(fd);
    errno = error;
    return -1;
  }
  // O_NONBLOCK only kept the open from waiting on a FIFO; a regular file
  // reads and writes the same with it.
  if (!S_ISREG(st.st_mode)) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Opens and takes an exclusive lock. Another program may have deleted or
// replaced the file while this one waited for the lock (the history pop
// deletes an emptied file): then the lock is on a file no name leads to any
// more, and the path is opened again.
int OpenHostLocked(const std::string& dos_path, int flags) {
  const std::string host = DosToHostPath(dos_path);
  for (;;) {
    const int fd = OpenHost(dos_path, flags);
    if (fd < 0) return -1;
    int rc;
    do {
      rc = flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    struct stat held, named;
    if (rc != 0 || fstat(fd, &held) != 0) {
      close(fd);
      return -1;
    }
    if (stat(host.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
      return fd;
    close(fd);
  }
}

std::string HostBaseName(const std::string& host) {
  size_t slash = host.find_last_of('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

bool InOwnGroups(gid_t gid) {
  static const std::vector<gid_t> groups = [] {
    std::vector<gid_t> list(1, getegid());
    int count = getgroups(0, nullptr);
    if (count > 0) {
      std::vector<gid_t> more(count);
      count = getgroups(count, more.data());
      if (count > 0) list.insert(list.end(), more.begin(), more.begin() + count);
    }
    return list;
  }();
  return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// A directory entry's status and whether it is immutable, in one call.
struct EntryStatus {
  struct stat st;
  bool immutable = false;
};

bool StatEntry(int dir_fd, const char* name, int flags, EntryStatus* out) {
  struct statx sx;
  if (statx(dir_fd, name, flags, STATX_BASIC_STATS, &sx) != 0) return false;
  struct stat& st = out->st;
  st = {};
  st.st_mode = sx.stx_mode;
  st.st_uid = sx.stx_uid;
  st.st_gid = sx.stx_gid;
  st.st_size = static_cast<off_t>(sx.stx_size);
  st.st_mtime = sx.stx_mtime.tv_sec;
  out->immutable = (sx.stx_attributes & STATX_ATTR_IMMUTABLE) != 0;
  return true;
}

// Whether the user may write the entry, from its mode bits and immutable
// flag: what access(W_OK) says, without a second path lookup for every
// listed file.
bool UserMayWrite(const EntryStatus& entry) {
  static const uid_t euid = geteuid();
  const struct stat& st = entry.st;
  if (entry.immutable) return false;
  if (euid == 0) return true;
  if (st.st_uid == euid) return (st.st_mode & S_IWUSR) != 0;
  if (InOwnGroups(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

// A name that starts with a dot is hidden ("." and ".." are not).
uint8_t HiddenBitOf(const std::string& name) {
  return !name.empty() && name[0] == '.' && name != "." && name != ".." ? kAttrHidden : 0;
}

uint8_t AttributesOf(const struct stat& st, bool writable, const std::string& name) {
  uint8_t attributes = HiddenBitOf(name);
  if (S_ISDIR(st.st_mode)) attributes |= kAttrDirectory;
  else if (!writable) attributes |= kAttrReadOnly;
  return attributes;
}

}  // namespace

// ---- DosFile ----

DosFile::DosFile(DosFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    (void)Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DosFile::~DosFile() { (void)Close(); }

bool DosFile::Open(const std::string& dos_path, Mode mode) {
  (void)Close();
  int flags = mode == Mode::kRead ? O_RDONLY : mode == Mode::kWrite ? O_WRONLY : O_RDWR;
  fd_ = OpenHost(dos_path, flags);
  return fd_ >= 0;
}

namespace {

// The end of OpenRegular and OpenFound: `fd` (or its error) as a regular
// file opened for reading.
DosFile::ReadOpen RegularOpened(int fd, int* fd_out, long* size) {
  using ReadOpen = DosFile::ReadOpen;
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadOpen::kNotFound : ReadOpen::kFailed;
  struct stat st;
  bool stated = fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode)) {
    close(fd);
    return stated && !S_ISDIR(st.st_mode) ? ReadOpen::kNotRegularFile : ReadOpen::kFailed;
  }
  *fd_out = fd;
  *size = static_cast<long>(st.st_size);
  return ReadOpen::kOpened;
}

}  // namespace

DosFile::ReadOpen DosFile::OpenRegular(const std::string& dos_path, long* size) {
  (void)Close();
  // O_NONBLOCK (which OpenHostPath sets) stays on: a regular file reads
  // the same with it.
  return RegularOpened(OpenHostPath(dos_path, O_RDONLY | O_NOCTTY), &fd_, size);
}

DosFile::ReadOpen DosFile::OpenFound(const DosFinder& finder, std::string_view name,
                                     const std::string& dos_path, long* size) {
  if (finder.folder_fd_ < 0) return OpenRegular(dos_path, size);
  (void)Close();
  // A name of plain ASCII without an escape is its own host name.
  const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x80 || c == '&' || c == '\0';
  });
  const std::string host = plain ? std::string(name) : ToHostEncoding(name);
  const int fd = OpenRetrying(finder.folder_fd_, host.c_str(), O_RDONLY | O_NOCTTY);
  // Gone meanwhile, or renamed to another case: the whole path decides.
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return OpenRegular(dos_path, size);
  return RegularOpened(fd, &fd_, size);
}

bool DosFile::Create(const std::string& dos_path) {
  (void)Close();
  fd_ = OpenHost(dos_path, O_WRONLY | O_CREAT | O_TRUNC);
  return fd_ >= 0;
}

bool DosFile::CreateAsWritten(const std::string& dos_path) {
  (void)Close();
  fd_ = OpenHost(dos_path, O_WRONLY | O_CREAT | O_TRUNC, false);
  return fd_ >= 0;
}

bool DosFile::CreateNew(const std::string& dos_path, bool* exists) {
  (void)Close();
  fd_ = OpenHost(dos_path, O_WRONLY | O_CREAT | O_EXCL);
  if (exists != nullptr) *exists = fd_ < 0 && errno == EEXIST;
  return fd_ >= 0;
}

bool DosFile::OpenLockedAppend(const std::string& dos_path, bool create) {
  (void)Close();
  fd_ = OpenHostLocked(dos_path, O_RDWR | O_APPEND | (create ? O_CREAT : 0));
  return fd_ >= 0;
}

bool DosFile::OpenLocked(const std::string& dos_path, Mode mode) {
  (void)Close();
  fd_ = OpenHostLocked(dos_path, mode == Mode::kRead    ? O_RDONLY
                                 : mode == Mode::kWrite ? O_WRONLY
                                                        : O_RDWR);
  return fd_ >= 0;
}

long DosFile::Read(void* buf, size_t n) {
  if (fd_ < 0) return -1;
  ssize_t got;
  do {
    got = read(fd_, buf, n);
  } while (got < 0 && errno == EINTR);
  return static_cast<long>(got);
}

long DosFile::ReadFull(void* buf, size_t n) {
  size_t filled = 0;
  while (filled < n) {
    const long got = Read(static_cast<char*>(buf) + filled, n - filled);
    if (got < 0) return -1;
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  return static_cast<long>(filled);
}

bool DosFile::Write(const void* buf, size_t n) {
  if (fd_ < 0) return false;
  const char* p = static_cast<const char*>(buf);
  while (n > 0) {
    ssize_t put = write(fd_, p, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<size_t>(put);
  }
  return true;
}

long DosFile::Seek(long offset, Whence whence) {
  if (fd_ < 0) return -1;
  int how = whence == Whence::kBegin ? SEEK_SET : whence == Whence::kCurrent ? SEEK_CUR : SEEK_END;
  return static_cast<long>(lseek(fd_, offset, how));
}

bool DosFile::Truncate() {
  if (fd_ < 0) return false;
  off_t here = lseek(fd_, 0, SEEK_CUR);
  return here >= 0 && ftruncate(fd_, here) == 0;
}

bool DosFile::TruncateTo(long length) {
  if (fd_ < 0 || length < 0) return false;
  int rc;
  do {
    rc = ftruncate(fd_, static_cast<off_t>(length));
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

long DosFile::ReadAt(long offset, void* buf, size_t n) {
  if (fd_ < 0 || offset < 0) return -1;
  ssize_t got;
  do {
    got = pread(fd_, buf, n, static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  return static_cast<long>(got);
}

bool DosFile::AppendWhole(std::string_view bytes) {
  const long before = Size();
  if (before < 0) return false;
  if (Write(bytes)) return true;
  const int error = errno;
  (void)TruncateTo(before);  // the write's own error is the one to report
  errno = error;
  return false;
}

bool DosFile::TakeModeOf(const DosFile& model) {
  struct stat st;
  if (fd_ < 0 || model.fd_ < 0 || fstat(model.fd_, &st) != 0) return false;
  const mode_t bits = st.st_mode & 0777;
  if (fchmod(fd_, bits) == 0) return true;
  // Some file systems (FAT) have no modes to set: good enough when the file
  // grants nobody more than the model does.
  struct stat own;
  return fstat(fd_, &own) == 0 && (own.st_mode & 0777 & ~bits) == 0;
}

long DosFile::Size() const {
  struct stat st;
  if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

bool DosFile::Close() {
  if (fd_ < 0) return true;
  int rc = close(fd_);
  fd_ = -1;
  return rc == 0 || errno == EINTR;
}

// ---- TextReader ----

bool TextReader::Open(const std::string& dos_path) {
  buf_ = {};
  pos_ = 0;
  eof_ = failed_ = held_cr_ = false;
  return file_.Open(dos_path, DosFile::Mode::kRead);
}

// Decodes the next block into buf_. A CR that ends a block is held back until
// the next block tells whether an LF follows.
bool TextReader::Fill() {
  // Called once buf_ is used up: the block is read over.
  buf_ = {};
  pos_ = 0;
  // One raw block for the reader's life, never cleared: only what a read
  // puts there is used.
  if (!raw_) raw_.reset(new char[kBlockSize + 1]);
  while (buf_.empty() && !eof_) {
    char* raw = raw_.get();
    size_t start = 0;
    if (held_cr_) raw[start++] = '\r';
    held_cr_ = false;
    long got = file_.Read(raw + start, kBlockSize);
    if (got < 0) {
      failed_ = true;
      eof_ = true;
      return false;
    }
    std::string_view block(raw, start + static_cast<size_t>(got));
    size_t stop = block.find(kDosEof);
    if (got == 0 || stop != std::string_view::npos) eof_ = true;
    if (stop != std::string_view::npos) block = block.substr(0, stop);
    if (!eof_ && block.ends_with('\r')) {
      block.remove_suffix(1);
      held_cr_ = true;
    }
    buf_ = std::string_view(raw, DosTextDecodeInPlace(raw, block.size()));
  }
  return !buf_.empty();
}

bool TextReader::ReadBlock(std::string_view* text) {
  if (pos_ >= buf_.size() && !Fill()) return false;
  *text = std::string_view(buf_).substr(pos_);
  pos_ = buf_.size();
  return true;
}

int TextReader::GetChar() {
  if (pos_ >= buf_.size() && !Fill()) return -1;
  return static_cast<unsigned char>(buf_[pos_++]);
}

bool TextReader::ReadPiece(std::string* piece, size_t max_chars) {
  piece->clear();
  while (piece->size() < max_chars) {
    if (pos_ >= buf_.size() && !Fill()) break;
    size_t room = max_chars - piece->size();
    size_t line_end = buf_.find('\n', pos_);
    size_t take =
        std::min(room, (line_end == std::string::npos ? buf_.size() : line_end + 1) - pos_);
    piece->append(buf_, pos_, take);
    pos_ += take;
    if (!piece->empty() && piece->back() == '\n') break;
  }
  return !piece->empty();
}

bool TextReader::Rewind() {
  buf_ = {};
  pos_ = 0;
  eof_ = failed_ = held_cr_ = false;
  return file_.Seek(0, DosFile::Whence::kBegin) == 0;
}

// ---- TextWriter ----

TextWriter::~TextWriter() {
  if (!replacing_temp_.empty()) {
    Discard();
  } else if (file_.IsOpen()) {
    (void)Close();
  }
}

bool TextWriter::CreateReplacing(const std::string& dos_path) {
  Discard();
  buf_.clear();
  failed_ = false;
  const std::string host = DosToHostPath(DosAbsolutePath(dos_path));
  if (host.empty()) return false;
  struct stat page;
  if (stat(host.c_str(), &page) != 0) {
    // A new page is written in its place, and removed unless it is whole.
    const int fd = open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    file_ = DosFile(fd);
    replacing_temp_ = host;
    replacing_target_.clear();
    return true;
  }
  // What the page's own open would refuse is refused: no folder or device
  // is replaced, and no page the user may not write.
  if (!S_ISREG(page.st_mode) || access(host.c_str(), W_OK) != 0) {
    errno = S_ISREG(page.st_mode) ? EACCES : EISDIR;
    return false;
  }
  std::string target = host;
  if (char* real = realpath(host.c_str(), nullptr)) {
    target = real;
    free(real);
  }
  const size_t slash = target.find_last_of('/');
  std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    // A folder that takes no new file still lets the page itself be
    // written, as it always was: in place.
    const int page_fd = OpenHost(dos_path, O_RDWR | O_TRUNC);
    if (page_fd < 0) return false;
    file_ = DosFile(page_fd);
    return true;
  }
  // mkostemp makes the file private; it gets what the page had.
  fchmod(fd, page.st_mode & 0777);
  file_ = DosFile(fd);
  replacing_temp_ = temp;
  replacing_target_ = target;
  return true;
}

void TextWriter::Discard() {
  buf_.clear();
  (void)file_.Close();  // removed anyway
  if (!replacing_temp_.empty()) unlink(replacing_temp_.c_str());
  replacing_temp_.clear();
}

bool TextWriter::TakeBack(std::string* written) {
  written->clear();
  if (!Flush() || file_.Seek(0, DosFile::Whence::kBegin) != 0) return false;
  std::string bytes;
  bool ok = true;
  for (char block[16384];;) {
    const long got = file_.Read(block, sizeof block);
    if (got < 0) ok = false;
    if (got <= 0) break;
    bytes.append(block, static_cast<size_t>(got));
  }
  if (!ok || !file_.TruncateTo(0) || file_.Seek(0, DosFile::Whence::kBegin) != 0) {
    failed_ = true;
    return false;
  }
  *written = std::move(bytes);
  return true;
}

bool TextWriter::Create(const std::string& dos_path) {
  buf_.clear();
  failed_ = false;
  return file_.Create(dos_path);
}

bool TextWriter::CreateLike(const std::string& dos_path, const std::string& model_path) {
  DosFile model;
  if (!model.Open(model_path, DosFile::Mode::kRead) || !Create(dos_path)) return false;
  if (file_.TakeModeOf(model)) return true;
  (void)file_.Close();  // the file is refused; the failure was the mode
  return false;
}

bool TextWriter::Append(const std::string& dos_path) {
  buf_.clear();
  failed_ = false;
  if (!file_.Open(dos_path, DosFile::Mode::kWrite)) {
    if (DosExists(dos_path) || !file_.Create(dos_path)) return false;
  }
  return file_.Seek(0, DosFile::Whence::kEnd) >= 0;
}

void TextWriter::Attach(DosFile&& file) {
  buf_.clear();
  failed_ = false;
  file_ = std::move(file);
}

bool TextWriter::Write(std::string_view text) {
  if (!file_.IsOpen() || failed_) return false;
  // Encoded straight into the buffer: many short lines make no copy each.
  DosTextEncodeAppend(text, &buf_);
  if (buf_.size() >= kBlockSize) return Flush();
  return true;
}

bool TextWriter::WriteRaw(std::string_view bytes) {
  // After a failed write nothing more is tried: the file is already
  // incomplete, and Close() reports it.
  if (!file_.IsOpen() || failed_) return false;
  // A large write with nothing held goes out at once, without a copy.
  if (buf_.empty() && bytes.size() >= kBlockSize) {
    if (!file_.Write(bytes)) failed_ = true;
    return !failed_;
  }
  buf_.append(bytes);
  if (buf_.size() >= kBlockSize) return Flush();
  return !failed_;
}

bool TextWriter::Flush() {
  if (!buf_.empty() && !file_.Write(buf_)) failed_ = true;
  buf_.clear();
  return !failed_;
}

bool TextWriter::Close() {
  bool ok = file_.IsOpen() && Flush();
  ok = file_.Close() && ok && !failed_;
  if (!replacing_temp_.empty()) {
    if (ok && !replacing_target_.empty())
      ok = rename(replacing_temp_.c_str(), replacing_target_.c_str()) == 0;
    if (!ok) unlink(replacing_temp_.c_str());
    replacing_temp_.clear();
  }
  return ok;
}

// ---- whole files and attributes ----

bool ReadWholeFile(const std::string& dos_path, std::string* data, size_t max_bytes,
                   bool* too_big) {
  if (too_big != nullptr) *too_big = false;
  data->clear();
  DosFile file;
  if (!file.Open(dos_path, DosFile::Mode::kRead)) return false;
  bool over = false;
  const bool read = ForEachBlock(file, [&](std::string_view block) {
    over = data->size() + block.size() > max_bytes;
    if (!over) data->append(block);
    return !over;
  });
  if (over) {
    if (too_big != nullptr) *too_big = true;
    data->clear();
  }
  return read && !over;
}

bool ForEachBlock(DosFile& file, const std::function<bool(std::string_view)>& take) {
  std::vector<char> block(kBlockSize);
  for (;;) {
    const long got = file.Read(block.data(), block.size());
    if (got < 0 || Interrupted()) return false;
    if (got == 0 || !take(std::string_view(block.data(), static_cast<size_t>(got)))) return true;
  }
}

CopyResult CopyFileBytes(DosFile& from, DosFile& to) {
  bool written = true;
  const bool read = ForEachBlock(from, [&](std::string_view block) {
    written = to.Write(block);
    return written;
  });
  if (!written) return CopyResult::kWriteFailed;
  return read ? CopyResult::kDone : CopyResult::kReadFailed;
}

bool ReadToEnd(DosFile& file, std::string* data) {
  return ForEachBlock(file, [&](std::string_view block) {
    data->append(block);
    return true;
  });
}

bool DosIsSpecialFile(const std::string& dos_path) {
  std::string host = DosToHostPath(dos_path);
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
         !S_ISDIR(st.st_mode);
}

ReadRefusal WhyNotReadable(const std::string& dos_path) {
  const std::string host = DosToHostPath(dos_path);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0)
    return errno == EACCES ? ReadRefusal::kCannotRead : ReadRefusal::kMissing;
  return S_ISREG(st.st_mode) ? ReadRefusal::kCannotRead : ReadRefusal::kNotRegularFile;
}

std::string DosStoredPath(const std::string& dos_path) {
  const std::string absolute = DosAbsolutePath(dos_path);
  const std::string host = DosToHostPath(absolute);
  struct stat st;
  if (host.empty() || lstat(host.c_str(), &st) != 0) return dos_path;
  const PathParts parts = SplitDosPath(absolute);
  return parts.directory + "\\" + FromHostName(HostBaseName(host));
}

long long DosFreeBytes(const std::string& dos_path) {
  const std::string host = DosToHostPath(DosAbsolutePath(dos_path));
  if (host.empty()) return -1;
  struct statvfs disk;
  if (statvfs(host.c_str(), &disk) != 0) {
    const size_t slash = host.find_last_of('/');
    if (errno != ENOENT || slash == std::string::npos) return -1;
    const std::string folder = slash == 0 ? std::string("/") : host.substr(0, slash);
    if (statvfs(folder.c_str(), &disk) != 0) return -1;
  }
  return static_cast<long long>(disk.f_bavail) * static_cast<long long>(disk.f_frsize);
}

int DosGetAttributes(const std::string& dos_path) {
  std::string host = DosToHostPath(dos_path);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0) return -1;
  return AttributesOf(st, access(host.c_str(), W_OK) == 0, HostBaseName(host));
}

bool DosExists(const std::string& dos_path) { return DosGetAttributes(dos_path) >= 0; }

bool DosIsDirectory(const std::string& dos_path) {
  int attributes = DosGetAttributes(dos_path);
  return attributes >= 0 && (attributes & kAttrDirectory) != 0;
}

bool DosIsFile(const std::string& dos_path) {
  // Most paths exist as written: one status call, no lookup before it.
  const std::string as_written = DosToHostPathAsWritten(dos_path);
  struct stat st;
  if (!as_written.empty() && stat(as_written.c_str(), &st) == 0) return !S_ISDIR(st.st_mode);
  const std::string host = DosToHostPath(dos_path);
  return !host.empty() && host != as_written && stat(host.c_str(), &st) == 0 &&
         !S_ISDIR(st.st_mode);
}

bool DosSameFile(const std::string& a, const std::string& b) {
  std::string host_a = DosToHostPath(DosAbsolutePath(a));
  std::string host_b = DosToHostPath(DosAbsolutePath(b));
  struct stat st_a, st_b;
  if (host_a.empty() || host_b.empty() || stat(host_a.c_str(), &st_a) != 0 ||
      stat(host_b.c_str(), &st_b) != 0)
    return false;
  return st_a.st_dev == st_b.st_dev && st_a.st_ino == st_b.st_ino;
}

bool DosRename(const std::string& from, const std::string& to) {
  std::string host_from = DosToHostPath(from);
  std::string host_to = DosToHostPath(to);
  if (host_from.empty() || host_to.empty()) return false;
  struct stat st;
  if (lstat(host_to.c_str(), &st) == 0) return false;
  // RENAME_NOREPLACE closes the gap between the test above and the rename.
  if (renameat2(AT_FDCWD, host_from.c_str(), AT_FDCWD, host_to.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  return rename(host_from.c_str(), host_to.c_str()) == 0;
}

bool DosDelete(const std::string& dos_path) {
  std::string host = DosToHostPath(dos_path);
  struct stat st;
  if (host.empty() || lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  // DOS refuses to delete a read-only file.
  if (!S_ISLNK(st.st_mode) && access(host.c_str(), W_OK) != 0) return false;
  return unlink(host.c_str()) == 0;
}

bool DosMakeDirectory(const std::string& dos_path) {
  std::string host = DosToHostPath(dos_path);
  return !host.empty() && mkdir(host.c_str(), 0777) == 0;
}

bool DosRemoveDirectory(const std::string& dos_path) {
  std::string host = DosToHostPath(dos_path);
  return !host.empty() && rmdir(host.c_str()) == 0;
}

// ---- find first / find next ----

bool DosListDirectory(const std::string& dos_dir,
                      const std::function<bool(const DosListedEntry&)>& take) {
  HostDirectory directory(DosToHostPath(DosAbsolutePath(dos_dir)));
  if (!directory.IsOpen()) return false;
  while (const dirent* host_entry = directory.NextEntry()) {
    const std::string_view host_name = host_entry->d_name;
    if (host_name == "." || host_name == "..") continue;
    const std::string name = FromHostName(host_name);
    if (SjisFind(name, '\\') != std::string::npos) continue;
    DosListedEntry listed{name};
    unsigned char type = host_entry->d_type;
    listed.is_link = type == DT_LNK;
    if (type == DT_LNK || type == DT_UNKNOWN) {
      EntryStatus status;
      if (!StatEntry(directory.Fd(), host_entry->d_name, 0, &status)) continue;
      type = S_ISDIR(status.st.st_mode) ? DT_DIR : DT_REG;
      if (!listed.is_link) {
        EntryStatus own;
        listed.is_link = StatEntry(directory.Fd(), host_entry->d_name, AT_SYMLINK_NOFOLLOW, &own) &&
                         S_ISLNK(own.st.st_mode);
      }
    }
    listed.is_directory = type == DT_DIR;
    if (!take(listed)) return true;
  }
  return true;
}

bool DosFinder::First(const std::string& pattern, uint8_t attribute_mask, DosDirEntry* entry,
                      const EachRead& each_read) {
  size_t cut = std::string::npos;
  for (size_t i = 0; i < pattern.size(); i += SjisCharLength(pattern, i))
    if (pattern[i] == '\\' || pattern[i] == '/') cut = i;
  std::string dir, wildcard;
  if (cut == std::string::npos) {
    bool drive = pattern.size() >= 2 && pattern[1] == ':';
    dir = drive ? pattern.substr(0, 2) : std::string();
    wildcard = drive ? pattern.substr(2) : pattern;
  } else {
    dir = pattern.substr(0, cut + 1);
    wildcard = pattern.substr(cut + 1);
  }
  std::string dos_dir = DosAbsolutePath(dir);
  std::string host_dir = DosToHostPath(dos_dir);
  return Search(std::move(dos_dir), std::move(host_dir), wildcard, attribute_mask, entry,
                each_read);
}

std::optional<DosFinder::Location> DosFinder::LocationOf(const std::string& name) const {
  auto found = directory_host_names_.find(name);
  if (found == directory_host_names_.end()) return std::nullopt;
  Location location{dos_dir_, host_dir_};
  if (location.dos_dir.back() != '\\') location.dos_dir += '\\';
  if (location.host_dir.back() != '/') location.host_dir += '/';
  location.dos_dir += name;
  location.host_dir += found->second;
  return location;
}

bool DosFinder::FirstIn(const Location& directory, std::string_view wildcard,
                        uint8_t attribute_mask, DosDirEntry* entry) {
  return Search(directory.dos_dir, directory.host_dir, wildcard, attribute_mask, entry);
}

bool DosFinder::FirstBelow(const DosFinder& parent, const std::string& name,
                           std::string_view wildcard, uint8_t attribute_mask, DosDirEntry* entry) {
  std::optional<Location> location = parent.LocationOf(name);
  if (!location) {
    entries_.clear();
    next_ = 0;
    return false;
  }
  return FirstIn(*location, wildcard, attribute_mask, entry);
}

namespace {

// One name a directory read returned, before its status is known.
struct ReadEntry {
  std::string host_name;
  unsigned char type;  // d_type, DT_DIR for "." and ".."
  bool dot;
  DosDirEntry found;
};

// Fills in `read.found` from the entry's status: attributes, size, time and
// whether it is a link. False when the entry vanished meanwhile.
bool DescribeEntry(int dir_fd, bool no_directory_times, ReadEntry& read) {
  DosDirEntry& found = read.found;
  const char* host_name = read.host_name.c_str();
  const uint8_t name_attributes = HiddenBitOf(found.name);
  if (read.type == DT_DIR && no_directory_times) {
    found.attributes = kAttrDirectory | name_attributes;
    return true;  // size and time stay 0
  }
  EntryStatus entry_status;
  struct stat& st = entry_status.st;
  bool is_link = read.type == DT_LNK;
  if (!is_link) {
    if (!StatEntry(dir_fd, host_name, AT_SYMLINK_NOFOLLOW, &entry_status)) return false;
    is_link = S_ISLNK(st.st_mode);  // where the file system gave no type
  }
  EntryStatus target;
  if (!is_link) {
    found.attributes = AttributesOf(st, UserMayWrite(entry_status), found.name);
  } else if (StatEntry(dir_fd, host_name, 0, &target)) {
    // A link stands for its target: a file or a directory.
    found.is_link = true;
    found.attributes = AttributesOf(target.st, UserMayWrite(target), found.name);
    st = target.st;
  } else {
    // A link that leads nowhere is listed as a file of size 0.
    if (read.type == DT_LNK && !StatEntry(dir_fd, host_name, AT_SYMLINK_NOFOLLOW, &entry_status))
      return false;
    found.is_link = true;
    found.attributes = AttributesOf(st, true, found.name) & ~kAttrDirectory;
    st.st_size = 0;
  }
  if (found.attributes & kAttrDirectory) st.st_size = 0;  // DOS gives directories no size
  found.size = st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
  found.mtime = st.st_mtime;
  return true;
}

// Whether a directory entry of type `type` is a file or leads to one (a
// link to nowhere counts as a file, as find first lists it): a stat only
// where the type does not tell.
bool LeadsToFile(int dir_fd, const char* host_name, unsigned char type) {
  if (type == DT_DIR) return false;
  if (type != DT_LNK && type != DT_UNKNOWN) return true;
  EntryStatus status;
  if (StatEntry(dir_fd, host_name, 0, &status)) return !S_ISDIR(status.st.st_mode);
  // Gone meanwhile, or a link that leads nowhere.
  return type == DT_LNK || StatEntry(dir_fd, host_name, AT_SYMLINK_NOFOLLOW, &status);
}

// A part of the sort left for a thread of its own: SortByKey's arguments.
struct SortTask {
  uint32_t* keys;
  uint32_t* order;
  size_t n, depth, key_at;
};

// Where `tasks` is given, a part below this size is left in it instead of
// being sorted: the parts take no name from one another, so they sort on
// several threads at once.
constexpr size_t kSortTaskBelow = 8192;

// Puts `order` (places of names in `starts`) in the byte order of the
// names, all of which agree on their first `depth` bytes, by comparing them.
void SortByComparing(const char* names, const uint32_t* starts, uint32_t* order, size_t n,
                     size_t depth) {
  std::sort(order, order + n, [&](uint32_t a, uint32_t b) {
    return std::strcmp(names + starts[a] + depth, names + starts[b] + depth) < 0;
  });
}

// The 4 bytes of a name from its byte `at` on (which lies within the name
// or is its end), most significant first, so that keys compare as those
// bytes do; 0 past the name's end.
uint32_t NameKey(const char* name, size_t at) {
  uint32_t key = 0;
  for (int i = 0; i < 4; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[at + i]);
    key = key << 8 | c;
    if (c == 0) return key << (8 * (3 - i));
  }
  return key;
}

// Puts `order` (places of names in `starts`) in the byte order of the
// names, all of which agree on their first `depth` bytes, with their bytes
// from `key_at` on in `keys` (beside `order`, and moved with it; key_at <=
// depth <= key_at + 4): a radix sort by one byte after the other, in
// place, which reads each name's bytes about once where comparing sorts
// read its prefix at every comparison; it reads the keys, which lie
// together, and the names themselves once every 4 bytes.
void SortByKey(const char* names, const uint32_t* starts, uint32_t* keys, uint32_t* order, size_t n,
               size_t depth, size_t key_at, std::vector<SortTask>* tasks = nullptr) {
  if (tasks != nullptr && n < kSortTaskBelow) {
    tasks->push_back({keys, order, n, depth, key_at});
    return;
  }
  constexpr size_t kCompareBelow = 32;
  // Each byte of a shared beginning is a level of recursion with its
  // counts on the stack: past this depth (a name in its DOS form may run to
  // some 2,000 bytes) the names are compared instead.
  constexpr size_t kRadixDepthMax = 64;
  if (depth == key_at + 4) {
    if ((keys[0] & 0xFF) == 0) return;  // the names end here: equal
    if (depth >= kRadixDepthMax) {
      SortByComparing(names, starts, order, n, depth);
      return;
    }
    key_at = depth;
    for (size_t i = 0; i < n; ++i) keys[i] = NameKey(names + starts[order[i]], key_at);
  }
  if (n < kCompareBelow) {
    // Equal keys: the names are equal if one ended within them.
    auto less = [&](size_t a, size_t b) {
      if (keys[a] != keys[b]) return keys[a] < keys[b];
      return (keys[a] & 0xFF) != 0 && std::strcmp(names + starts[order[a]] + key_at + 4,
                                                  names + starts[order[b]] + key_at + 4) < 0;
    };
    for (size_t i = 1; i < n; ++i) {
      for (size_t j = i; j > 0 && less(j, j - 1); --j) {
        std::swap(keys[j], keys[j - 1]);
        std::swap(order[j], order[j - 1]);
      }
    }
    return;
  }
  const int shift = static_cast<int>(24 - 8 * (depth - key_at));
  auto byte_of = [&](size_t i) { return static_cast<size_t>(keys[i] >> shift) & 0xFF; };
  uint32_t count[256] = {};
  for (size_t i = 0; i < n; ++i) ++count[byte_of(i)];
  uint32_t bucket_end[256], next[256];
  for (uint32_t c = 0, at = 0; c < 256; ++c) {
    next[c] = at;
    at += count[c];
    bucket_end[c] = at;
  }
  for (size_t c = 0; c < 256; ++c) {
    while (next[c] < bucket_end[c]) {
      const size_t from = next[c];
      size_t byte = byte_of(from);
      while (byte != c) {  // a cycle of places, each name to its bucket
        const size_t to = next[byte]++;
        std::swap(keys[from], keys[to]);
        std::swap(order[from], order[to]);
        byte = byte_of(from);
      }
      ++next[c];
    }
  }
  // Bucket 0 holds names that end here: equal, so in order already.
  for (size_t c = 1, at = count[0]; c < 256; at += count[c++]) {
    if (count[c] > 1)
      SortByKey(names, starts, keys + at, order + at, count[c], depth + 1, key_at, tasks);
  }
}

// Threads that sort the parts of a long list of names at once.
constexpr size_t kSortThreadsMax = 4;
// Names below which one thread sorts them all: starting threads would cost more.
constexpr size_t kSortOnThreadsFrom = 32768;

// SortByKey on the whole list, its parts on several threads when it is long.
void SortNames(const char* names, const uint32_t* starts, uint32_t* keys, uint32_t* order,
               size_t n) {
  if (n < kSortOnThreadsFrom) {
    SortByKey(names, starts, keys, order, n, 0, 0);
    return;
  }
  std::vector<SortTask> tasks;
  SortByKey(names, starts, keys, order, n, 0, 0, &tasks);
  std::atomic<size_t> next{0};
  auto sort_tasks = [&] {
    for (size_t at = next++; at < tasks.size(); at = next++) {
      const SortTask& task = tasks[at];
      SortByKey(names, starts, task.keys, task.order, task.n, task.depth, task.key_at);
    }
  };
  std::vector<std::thread> threads;
  const size_t helpers = std::min(kSortThreadsMax, std::max<size_t>(tasks.size(), 1)) - 1;
  for (size_t i = 0; i < helpers; ++i) {
    try {
      threads.emplace_back(sort_tasks);
    } catch (const std::system_error&) {
      break;  // no thread to be had: this one sorts the rest
    }
  }
  sort_tasks();
  for (std::thread& thread : threads) thread.join();
}

// The kFileNames search: the names of the matching files, packed into
// `names` (each ended by a NUL) with their starts in the directory's order,
// each handed to `each_read` as it is read; then their order by name.
void FindFileNames(HostDirectory& directory, std::string_view wildcard, uint8_t attribute_mask,
                   const DosFinder::EachRead& each_read, std::string* names,
                   std::vector<uint32_t>* starts, std::vector<uint32_t>* order) {
  const DosWildcard matcher(wildcard);
  while (const dirent* host_entry = directory.NextEntry()) {
    const char* host_name = host_entry->d_name;
    if (host_entry->d_type == DT_DIR) continue;  // "." and ".." too
    std::string name = FromHostName(host_name);
    // Only a name holding the byte can hold the character.
    if (name.find('\\') != std::string::npos && SjisFind(name, '\\') != std::string::npos) continue;
    if (!matcher.Matches(name)) continue;
    if ((HiddenBitOf(name) & ~attribute_mask) != 0) continue;
    if (!LeadsToFile(directory.Fd(), host_name, host_entry->d_type)) continue;
    if (each_read) each_read(name, static_cast<uint32_t>(starts->size()));
    starts->push_back(static_cast<uint32_t>(names->size()));
    names->append(name.c_str(), name.size() + 1);
  }
  order->resize(starts->size());
  std::vector<uint32_t> keys(order->size());
  for (size_t i = 0; i < order->size(); ++i) {
    (*order)[i] = static_cast<uint32_t>(i);
    keys[i] = NameKey(names->data() + (*starts)[i], 0);
  }
  SortNames(names->data(), starts->data(), keys.data(), order->data(), order->size());
}

}  // namespace

DosFinder::~DosFinder() {
  if (folder_fd_ >= 0) close(folder_fd_);
}

bool DosFinder::Search(std::string dos_dir, std::string host_dir, std::string_view wildcard,
                       uint8_t attribute_mask, DosDirEntry* entry, const EachRead& each_read) {
  if (folder_fd_ >= 0) close(folder_fd_);
  folder_fd_ = -1;
  entries_.clear();
  names_.clear();
  name_starts_.clear();
  name_order_.clear();
  next_ = 0;
  directory_host_names_.clear();
  dos_dir_ = std::move(dos_dir);
  host_dir_ = std::move(host_dir);
  HostDirectory directory(host_dir_);
  if (!directory.IsOpen()) return false;
  if (detail_ == Detail::kFileNames) {
    // Before any name is handed out: `each_read` may pass names to
    // threads that open them through the folder at once.
    folder_fd_ = fcntl(directory.Fd(), F_DUPFD_CLOEXEC, 0);
    FindFileNames(directory, wildcard, attribute_mask, each_read, &names_, &name_starts_,
                  &name_order_);
    return Next(entry);
  }
  bool at_root = dos_dir_.size() == 3;
  const DosWildcard matcher(wildcard);
  std::vector<ReadEntry> read;
  while (const dirent* host_entry = directory.NextEntry()) {
    std::string_view host_name = host_entry->d_name;
    bool dot = host_name == "." || host_name == "..";
    if (dot && at_root) continue;
    // Names CP932 cannot hold are listed in their DOS form, escapes and all.
    std::string name = FromHostName(host_name);
    if (SjisFind(name, '\\') != std::string::npos) continue;
    if (!matcher.Matches(name)) continue;
    // The hidden bit comes from the name alone: a hidden entry not asked
    // for costs no stat.
    if ((HiddenBitOf(name) & ~attribute_mask) != 0) continue;
    ReadEntry& added = read.emplace_back();
    added.host_name = host_name;
    added.type = dot ? static_cast<unsigned char>(DT_DIR) : host_entry->d_type;
    added.dot = dot;
    added.found.name = std::move(name);
  }
  const bool no_directory_times = detail_ == Detail::kNoDirectoryTimes;
  const uint8_t kMasked = kAttrHidden | kAttrSystem | kAttrDirectory;
  std::vector<DosDirEntry> dots;
  for (ReadEntry& one : read) {
    if (!DescribeEntry(directory.Fd(), no_directory_times, one) ||
        (one.found.attributes & kMasked & ~attribute_mask) != 0)
      continue;
    if ((one.found.attributes & kAttrDirectory) && !one.dot)
      directory_host_names_.emplace(one.found.name, std::move(one.host_name));
    (one.dot ? dots : entries_).push_back(std::move(one.found));
  }
  auto by_name = [](const DosDirEntry& a, const DosDirEntry& b) { return a.name < b.name; };
  std::sort(dots.begin(), dots.end(), by_name);
  std::sort(entries_.begin(), entries_.end(), by_name);
  entries_.insert(entries_.begin(), std::make_move_iterator(dots.begin()),
                  std::make_move_iterator(dots.end()));
  return Next(entry);
}

std::string_view DosFinder::FoundName(uint32_t read_index) const {
  const uint32_t start = name_starts_[read_index];
  const size_t end =
      read_index + 1 < name_starts_.size() ? name_starts_[read_index + 1] : names_.size();
  return std::string_view(names_.data() + start, end - start - 1);
}

bool DosFinder::Next(DosDirEntry* entry) {
  if (detail_ == Detail::kFileNames) {
    if (next_ >= name_order_.size()) return false;
    read_index_ = name_order_[next_++];
    entry->name.assign(FoundName(read_index_));
    entry->attributes = HiddenBitOf(entry->name);
    entry->size = 0;
    entry->mtime = 0;
    entry->is_link = false;
    return true;
  }
  if (next_ >= entries_.size()) return false;
  *entry = std::move(entries_[next_++]);  // each entry is handed out once
  return true;
}

}  // namespace hx
