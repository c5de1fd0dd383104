// The choice and keyword questions, in Japanese (CP932) as the user sees them.
#include "memo_store/memo_questions.h"

#include "console.h"
#include "keys.h"
#include "memo_store/memo_names.h"

namespace hx::memo_store {

namespace {
// Longest keyword answer read from the line.
constexpr size_t kAnswerBytes = 127;
}  // namespace

SourceChoice AskSourceChoice() {
  for (;;) {
    // "保管できたら元のファイルをどうしますか？\n"
    ConsoleWrite(
        "\x95\xDB\x8A\xC7\x82\xC5\x82\xAB\x82\xBD\x82\xE7\x8C\xB3\x82\xCC\x83t\x83@\x83"
        "C\x83\x8B\x82\xF0\x82\xC7\x82\xA4\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H\n");
    // "[ CR or 0 ]削除する  [ 1 ]そのまま  [ 3 ]空にする  [ 9 ]保管中止"
    ConsoleWrite(
        "[ CR or 0 ]\x8D\xED\x8F\x9C\x82\xB7\x82\xE9  [ 1 ]\x82\xBB\x82\xCC\x82\xDC\x82"
        "\xDC  [ 3 ]\x8B\xF3\x82\xC9\x82\xB7\x82\xE9  [ 9 ]\x95\xDB\x8A\xC7\x92\x86\x8E~");
    // "\n指定を番号で:"
    ConsoleWrite("\n\x8Ew\x92\xE8\x82\xF0\x94\xD4\x8D\x86\x82\xC5:");
    ConsoleFlush();
    int key = ConsoleReadCharEcho();
    switch (key) {
      case keycode::kEnter:
      case '\n':
      case '0': return SourceChoice::kDelete;
      case '1': return SourceChoice::kKeep;
      case '3': return SourceChoice::kEmpty;
      case '9':
      case keycode::kEsc:
      case -1:  // no more keys: nothing is stored
        return SourceChoice::kCancel;
      case 0: ConsoleReadChar(); break;  // an extended key's scan code follows
      default: break;
    }
    ConsoleWrite("\nSelect number 0,1,3 or 9 !");
  }
}

bool AskKeyword(Keyword& keyword) {
  // "\n\n-索引行のキーワードを指定してください。"
  ConsoleWrite(
      "\n\n-\x8D\xF5\x88\xF8\x8Ds\x82\xCC\x83L\x81[\x83\x8F\x81[\x83h\x82\xF0\x8Ew\x92"
      "\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
      "B");
  // "\n設定済みを使うならリターンキー、中止ならＮｏと入力します"
  ConsoleWrite(
      "\n\x90\xDD\x92\xE8\x8D\xCF\x82\xDD\x82\xF0\x8Eg\x82\xA4\x82\xC8\x82\xE7\x83\x8A"
      "\x83^\x81[\x83\x93\x83L\x81[\x81"
      "A\x92\x86\x8E~\x82\xC8\x82\xE7\x82m\x82\x8F\x82"
      "\xC6\x93\xFC\x97\xCD\x82\xB5\x82\xDC\x82\xB7");
  // "\n\n設定済み=:"
  ConsoleWrite("\n\n\x90\xDD\x92\xE8\x8D\xCF\x82\xDD=:");
  if (keyword.is_word) {
    ConsoleWrite(keyword.text);
  } else {
    ConsoleWrite(keyword.text, keyword.encoding);
  }
  ConsoleWrite("\n");
  // "\nキーワード？:"
  ConsoleWrite("\n\x83L\x81[\x83\x8F\x81[\x83h\x81H:");
  ConsoleFlush();
  std::string answer;
  if (!ConsoleReadLine(&answer, kAnswerBytes)) return false;  // end of input: store nothing
  if (IsCancelAnswer(answer)) return false;
  if (!answer.empty()) keyword = Keyword{answer};
  return true;
}

}  // namespace hx::memo_store
