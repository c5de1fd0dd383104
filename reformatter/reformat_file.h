// Reformatting a file in place: the result goes to a work file, the source
// becomes the backup file, and the work file takes the source's name.
#pragma once

#include <string>

#include "reformatter/line_rule.h"

namespace hx::reformatter {

/// The work file and the backup file, both in the current directory.
inline constexpr const char* kWorkFile = "_hxcut_.tmp";
inline constexpr const char* kBackupFile = "_hxcut_.bak";

enum class ReformatResult {
  kSuccess,
  kNoSource,          // the source does not exist; nothing changed
  kNoWorkFile,        // the work file cannot be created; nothing changed
  kSourceKeepsName,   // old backup gone, result in the work file, source unchanged
  kWorkKeepsName,     // source is the backup, result in the work file
  kReadFailed,        // the source cannot be opened or read through; nothing changed
  kWriteFailed,       // the work file could not be written whole; nothing changed
  kSourceIsWorkFile,  // the source is the work or backup file itself; nothing changed
  kNotRegularFile,    // the source is a FIFO, a device or the like; nothing changed
  kSourceReadOnly,    // the user may not write the source; nothing changed
  kDataAfterEof,      // bytes other than line ends follow the text's Ctrl+Z; nothing changed
  kNulBytes,          // the text holds NUL bytes (no text file); nothing changed
  kUtf16,             // the text is UTF-16, which is read but never rewritten; nothing changed
  kInterrupted,       // Ctrl+C stopped the work; the work file is removed, nothing changed
  kFolderBusy,        // another run rewrites a file in this folder; nothing changed
  kWorkFileLeft,      // the work file exists already (another run's); nothing changed
  kOwnerNotKept,      // the result could not keep the source's owner and group; nothing changed
};

/// Reformats the file `source` (a DOS path) to `width` columns with tabs of
/// `tab_size` (both at least 1). The reformatted text is complete and the work
/// file closed before any name is changed. A file whose bytes the result could
/// not all keep (data hidden after a Ctrl+Z, NUL bytes) is refused. Polls
/// Interrupted() (a catcher of the caller's) and stops when it is set.
/// `rule` chooses the line breaking.
ReformatResult ReformatFile(const std::string& source, int width, int tab_size,
                            const LineRuleSettings& rule = {});

/// The console message of a failure (empty for success).
std::string ResultMessage(ReformatResult result);

}  // namespace hx::reformatter
