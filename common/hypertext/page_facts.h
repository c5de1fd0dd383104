// What the title walk needs of a page: whether it opens, its title and the
// page names its line pieces lead to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "page_store.h"

namespace hx::title_tree {

constexpr size_t kTitleBytesMax = 1999;  // the first line as a 2000-byte buffer holds it
constexpr size_t kPieceBytesMax = 127;   // buttons are looked for in pieces of this size

/// Facts of a page from its text as read (line ends "\n", CR bytes and
/// anything after Ctrl+Z gone). A piece ends after a "\n" or after
/// kPieceBytesMax bytes; a NUL byte ends the text of its piece and of the title.
PageFacts ParsePage(std::string_view text);

/// The same for a text whose encoding is known (a page already read and
/// decoded as ReadPageFacts reads it): the facts ReadPageFacts gives.
PageFacts ParsePageAs(std::string_view text, TextEncoding encoding);

/// Reads a page file by its DOS path and parses it, a piece at a time: the
/// page is never held whole. Only a regular file opens.
PageFacts ReadPageFacts(const std::string& dos_path);

}  // namespace hx::title_tree
