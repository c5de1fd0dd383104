// A file rewritten in place through a work file and a backup name in the
// current directory, one rewrite at a time in a folder.
#pragma once

#include <string>

#include "dos_file.h"

namespace hx {

class FileRewrite {
 public:
  enum class Start {
    kReady,         // the work file is open; write the new text to writer()
    kFolderBusy,    // another run is rewriting in this folder; nothing touched
    kWorkFileLeft,  // the work file already exists (another run's); nothing touched
    kNoWorkFile,    // the work file cannot be created; nothing touched
    kOwnerNotKept,  // the work file cannot take the file's owner and group; nothing left
  };
  enum class Finish {
    kDone,             // the file holds the new text, its old text is the backup
    kWriteFailed,      // the work file did not get every byte; removed, nothing changed
    kSourceKeepsName,  // old backup gone, new text in the work file, the file unchanged
    kWorkKeepsName,    // the old text is the backup, the new text in the work file
  };

  FileRewrite() = default;
  FileRewrite(const FileRewrite&) = delete;
  FileRewrite& operator=(const FileRewrite&) = delete;
  /// Removes a work file that Finish did not swap in, and frees the folder.
  ~FileRewrite();

  /// Prepares the rewrite of the existing file `source`. `work` and `backup`
  /// are plain names in the current directory. Takes the current folder's
  /// lock without waiting, then creates `work`, which must not exist yet,
  /// with the owner, group and permission bits of the file `source` names:
  /// a symbolic link is followed, so that the file it names is rewritten in
  /// its folder and the link stays a link.
  [[nodiscard]] Start Begin(const std::string& source, const std::string& work,
                            const std::string& backup);
  /// The work file's writer, open after a kReady Begin.
  TextWriter& writer() { return writer_; }
  /// Closes the work file, then deletes the backup, gives the file the
  /// backup's name and the work file the file's.
  [[nodiscard]] Finish Swap();
  /// Closes and removes the work file: the rewrite is given up.
  void Abandon();

 private:
  void ReleaseFolder();

  TextWriter writer_;
  int folder_fd_ = -1;     // the current folder, locked
  std::string work_host_;  // empty once nothing is left to remove
  std::string backup_dos_;
  std::string backup_host_;
  std::string target_host_;   // the file rewritten, links followed
  bool other_drive_ = false;  // the file lies on another drive than the backup
};

}  // namespace hx
