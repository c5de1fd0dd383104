// A rewrite in place on a POSIX host: the folder locked with flock, the work
// file created with O_EXCL and given the file's owner, group and mode.
#include "file_rewrite.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "dos_path.h"

namespace hx {
namespace {

std::string HostOf(const std::string& dos_path) { return DosToHostPath(DosAbsolutePath(dos_path)); }

std::string HostFolderOf(const std::string& host_path) {
  const size_t slash = host_path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : host_path.substr(0, slash);
}

// The file a path names, symbolic links followed; the path itself when it
// is no link.
std::string FollowLinks(const std::string& host_path) {
  struct stat st;
  if (lstat(host_path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return host_path;
  std::unique_ptr<char, decltype(&free)> real(realpath(host_path.c_str(), nullptr), &free);
  return real ? std::string(real.get()) : host_path;
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) return false;
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  return rename(from.c_str(), to.c_str()) == 0;
}

// Gives the open work file the owner, group and permission bits of `model`.
// A file system without owners or modes (FAT) passes when the work file
// ends up no more open and owned alike.
bool TakeOwnerAndMode(int fd, const struct stat& model) {
  struct stat own;
  if (fstat(fd, &own) != 0) return false;
  if (own.st_uid != model.st_uid || own.st_gid != model.st_gid) {
    if (fchown(fd, model.st_uid, model.st_gid) != 0 &&
        (fstat(fd, &own) != 0 || own.st_uid != model.st_uid || own.st_gid != model.st_gid))
      return false;
  }
  const mode_t bits = model.st_mode & 0777;
  if (fchmod(fd, bits) == 0) return true;
  return fstat(fd, &own) == 0 && (own.st_mode & 0777 & ~bits) == 0;
}

}  // namespace

FileRewrite::~FileRewrite() {
  Abandon();
  ReleaseFolder();
}

void FileRewrite::ReleaseFolder() {
  if (folder_fd_ >= 0) close(folder_fd_);
  folder_fd_ = -1;
}

FileRewrite::Start FileRewrite::Begin(const std::string& source, const std::string& work,
                                      const std::string& backup) {
  Abandon();
  ReleaseFolder();
  const std::string source_host = HostOf(source);
  work_host_.clear();
  backup_host_ = HostOf(backup);
  target_host_ = FollowLinks(source_host);
  other_drive_ = DosAbsolutePath(source).substr(0, 1) != DosAbsolutePath(work).substr(0, 1);
  const std::string work_host = HostOf(work);
  struct stat model;
  if (source_host.empty() || work_host.empty() || backup_host_.empty() ||
      stat(target_host_.c_str(), &model) != 0)
    return Start::kNoWorkFile;

  // Every rewrite in this folder shares the work and backup names: one at a
  // time, and a second one gives up rather than wait.
  folder_fd_ = open(HostFolderOf(work_host).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd_ < 0) return Start::kNoWorkFile;
  if (flock(folder_fd_, LOCK_EX | LOCK_NB) != 0) {
    ReleaseFolder();
    return Start::kFolderBusy;
  }
  // Private until it has the file's owner and mode.
  const int fd =
      open(work_host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const bool taken = errno == EEXIST;
    ReleaseFolder();
    return taken ? Start::kWorkFileLeft : Start::kNoWorkFile;
  }
  work_host_ = work_host;
  writer_.Attach(DosFile(fd));
  if (!TakeOwnerAndMode(fd, model)) {
    Abandon();
    ReleaseFolder();
    return Start::kOwnerNotKept;
  }
  backup_dos_ = backup;
  return Start::kReady;
}

FileRewrite::Finish FileRewrite::Swap() {
  if (work_host_.empty()) return Finish::kWriteFailed;
  if (!writer_.Close()) {
    Abandon();
    return Finish::kWriteFailed;
  }
  // From here on the work file holds the whole new text and stays.
  const std::string work_host = work_host_;
  work_host_.clear();
  DosDelete(backup_dos_);
  // As on DOS, a rename does not cross drives.
  if (other_drive_ || !RenameNoReplace(target_host_, backup_host_)) return Finish::kSourceKeepsName;
  if (!RenameNoReplace(work_host, target_host_)) return Finish::kWorkKeepsName;
  return Finish::kDone;
}

void FileRewrite::Abandon() {
  if (work_host_.empty()) return;
  (void)writer_.Close();  // the work file goes, whatever it holds
  unlink(work_host_.c_str());
  work_host_.clear();
}

}  // namespace hx
