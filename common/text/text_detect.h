// Which encoding a file's bytes are in, decided alike by every program.
#pragma once

#include <cstddef>
#include <string_view>

namespace hx {

/// The encodings a file may be in. Shift-JIS and UTF-8 text is walked as it
/// is; EUC-JP and UTF-16 text is read through a conversion to UTF-8.
enum class FileEncoding { kShiftJis, kUtf8, kEucJp, kUtf16Le, kUtf16Be };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeBom = "\xFE\xFF";
/// Every program decides a file's encoding on this much of its start.
inline constexpr size_t kDetectionBytes = 64 * 1024;

/// The encoding the first kDetectionBytes of `head` say (more is ignored):
/// a byte-order mark decides (UTF-8, UTF-16 of either order); else UTF-8
/// when the text holds a three- or four-byte UTF-8 sequence and at most one
/// byte that begins none for every four good sequences; else EUC-JP when
/// nearly every byte fits EUC-JP and kana or punctuation are among its
/// characters; else Shift-JIS (ASCII alone too). A sequence cut by the end
/// of `head` counts for nothing.
FileEncoding DetectFileEncoding(std::string_view head);
/// DetectFileEncoding, and `*well_formed_end` set to how much of the head
/// was found to be well-formed UTF-8 on the way (the head less a sequence
/// its end cuts, or 0 where that was not found out): a reader of the file
/// need not check those bytes again.
FileEncoding DetectFileEncoding(std::string_view head, size_t* well_formed_end);
/// Length of the byte-order mark of that encoding that `head` begins with.
size_t ByteOrderMarkLength(FileEncoding encoding, std::string_view head);

}  // namespace hx
