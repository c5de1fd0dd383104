// A page built from several pieces (listings, result and tree pages): written
// in Shift-JIS while every piece fits it, and in UTF-8 from the first piece
// that does not on, what was written before turned into UTF-8 first.
#pragma once

#include <string>
#include <string_view>

#include "dos_file.h"
#include "text.h"

namespace hx {

class BuiltPage {
 public:
  /// `out` is open on the page (TextWriter::CreateReplacing); the caller
  /// keeps owning and closing it.
  explicit BuiltPage(TextWriter& out) : out_(out) {}

  /// Writes `piece` (text in `encoding`) as TextWriter::Write does,
  /// converted for the page; an escape in a text stays as it is written.
  /// False when a write failed.
  bool Write(std::string_view piece, TextEncoding encoding = TextEncoding::kShiftJis);
  /// Writes `piece`, already in the form a page in `form` holds it
  /// (ConvertForPage, or ShiftJisPageForm, of its text for such a page), as
  /// it is while the page is in that form. A UTF-8 piece is one that a
  /// Shift-JIS page cannot hold: it turns the page UTF-8 first; a Shift-JIS
  /// piece for a page already UTF-8 is converted. The piece is already
  /// stored as the file holds it (each line ending in CR LF): its bytes go
  /// to the page as they are.
  bool WriteStoredPageForm(std::string_view piece, TextEncoding form);
  /// Writes a piece of DOS-form names or words (with ASCII between them) as
  /// NameForPage writes them: the escape of a character turns the page
  /// UTF-8 and shows as that character.
  bool WriteNames(std::string_view names);
  TextEncoding encoding() const { return encoding_; }

 private:
  bool RewriteAsUtf8();

  TextWriter& out_;
  TextEncoding encoding_ = TextEncoding::kShiftJis;
};

/// Appends `more`, lines in the page form `more_form`, to `lines` in the
/// form `*form`, so that all stay in one form: Shift-JIS while both are,
/// else UTF-8 (the Shift-JIS lines converted as a page turned UTF-8 turns
/// them). Empty `lines` take the form of `more`.
void AppendPageForm(std::string* lines, TextEncoding* form, std::string_view more,
                    TextEncoding more_form);

}  // namespace hx
