// echo, rem, cls, pause, exit, ver, vol, set, path, prompt, date, time,
// verify and ctty.
#include <cstdio>

#include "command_interpreter/arguments.h"
#include "command_interpreter/command_line.h"
#include "command_interpreter/commands.h"
#include "console.h"
#include "dos_messages.h"
#include "dos_path.h"
#include "env.h"
#include "text_util.h"

namespace hx::command_interpreter {
namespace {

// "on" / "off" / anything else.
int OnOff(std::string_view text) {
  // The whole trimmed text must be the word: " ON " gives 1, while "on x" gives -1.
  std::string word = TrimBlanks(text);
  if (EqualsFold(word, "on")) return 1;
  if (EqualsFold(word, "off")) return 0;
  return -1;
}

// Reads the answer to "Enter new date/time" and refuses to set the clock:
// the host clock belongs to the system, not to a user's command.
int AskNewValue(const char* question, Output& out) {
  out.Text(question);
  // The question has no line end, so it is flushed to be visible before the wait for input.
  ConsoleFlush();
  std::string answer;
  ConsoleReadLine(&answer, 64);
  out.Text("\n");
  // Enter alone keeps the current value and counts as success; any other answer ends in the
  // refusal and status 1.
  if (TrimBlanks(answer).empty()) return 0;
  out.Text("The system clock cannot be set from here\n");
  return 1;
}

}  // namespace

int CommandEcho(Shell& shell, std::string_view tail, Output& out) {
  if (TrimBlanks(tail).empty()) {
    out.Printf("ECHO is %s\n", shell.echo_on ? "on" : "off");
    return 0;
  }
  // Only a tail that is exactly "on" or "off" switches the state; "echo on top" falls through and
  // prints "on top". The blank test above guarantees at least one character, which substr(1) below
  // relies on.
  int state = OnOff(tail);
  if (state >= 0) {
    shell.echo_on = state == 1;
    return 0;
  }
  // The one character after the name separates it from the text ("echo." an empty line).
  out.Printf("%s\n", std::string(tail.substr(1)).c_str());
  return 0;
}

int CommandRem(Shell&, std::string_view, Output&) { return 0; }

int CommandCls(Shell&, std::string_view, Output&) {
  ConsoleClearScreen();
  return 0;
}

int CommandPause(Shell&, std::string_view, Output& out) {
  out.Text("Press any key to continue . . .");
  // Without the flush the prompt, which has no line end, could stay in the buffer while the key is
  // awaited.
  ConsoleFlush();
  ConsoleReadChar();
  out.Text("\n");
  return 0;
}

// Only raises the flag. RunOneBatch and RunBatch test it after the line has returned, and the
// interactive caller can read it through exit_requested().
int CommandExit(Shell& shell, std::string_view, Output&) {
  shell.exit_requested = true;
  return 0;
}

int CommandVer(Shell&, std::string_view, Output& out) {
  out.Text("\nhxcmd Version 1.00\n\n");
  return 0;
}

int CommandVol(Shell&, std::string_view tail, Output& out) {
  Arguments args = ParseArguments(tail);
  char drive = DosCurrentDrive();
  if (!args.words.empty()) {
    const std::string& word = args.words[0];
    // The word must be a character and a colon: "c:" passes, "C:\" is refused. Whether such a
    // drive exists is left to the drive map below.
    if (word.size() != 2 || word[1] != ':') {
      out.Text(kInvalidDriveMessage);
      return 1;
    }
    drive = FoldUpper(word[0]);
  }
  if (!DriveMap::Current().Find(drive)) {
    out.Text(kInvalidDriveMessage);
    return 1;
  }
  out.Printf(" Volume in drive %c has no label\n", drive);
  return 0;
}

int CommandSet(Shell& shell, std::string_view tail, Output& out) {
  std::string text = TrimBlanks(tail);
  if (text.empty()) {
    // The whole environment; a variable set in this run shows as it was given.
    for (const std::string& entry : EnvironmentEntries()) {
      const std::string name = entry.substr(0, entry.find('='));
      const auto set = shell.variables.find(name);
      // Entries not set in this run print as the environment has them. For the others the stored
      // value is shown, since the environment may hold another form of it, as with PATH; an empty
      // stored value hides the entry.
      if (set == shell.variables.end()) {
        out.Printf("%s\n", entry.c_str());
      } else if (!set->second.empty()) {
        out.Printf("%s=%s\n", name.c_str(), set->second.c_str());
      }
    }
    return 0;
  }
  size_t equals = text.find('=');
  // The first "=" divides name from value, so "A=B=C" sets A to "B=C". "ABC" and "=X" are errors,
  // while "A=" passes an empty value, which removes A.
  if (equals == std::string::npos || equals == 0) {
    out.Text("Syntax error\n");
    return 1;
  }
  SetShellVariable(shell, text.substr(0, equals), text.substr(equals + 1));
  return 0;
}

int CommandPath(Shell& shell, std::string_view tail, Output& out) {
  std::string text = TrimBlanks(tail);
  if (text.empty()) {
    std::string path = ShellVariable(shell, "PATH");
    if (path.empty()) out.Text("No Path\n");
    else out.Printf("PATH=%s\n", path.c_str());
    return 0;
  }
  if (text[0] == '=') text.erase(0, 1);  // "path=C:\BIN"
  // ";" alone clears the path: it is turned into an empty value, which removes the variable.
  // "path=;" ends the same way once its "=" is gone.
  SetShellVariable(shell, "PATH", text == ";" ? "" : text);
  return 0;
}

int CommandPrompt(Shell& shell, std::string_view tail, Output&) {
  // With no text this removes PROMPT, and ExpandPrompt falls back to its default when it is given
  // an empty format.
  SetShellVariable(shell, "PROMPT", TrimBlanks(tail));
  return 0;
}

int CommandDate(Shell&, std::string_view tail, Output& out) {
  if (!TrimBlanks(tail).empty()) {
    out.Text("The system clock cannot be set from here\n");
    return 1;
  }
  LocalTime now = ToLocalTime(TimeNow());
  out.Printf("Current date is %s %02d-%02d-%04d\n", WeekdayName(now.weekday).data(), now.month,
             now.day, now.year);
  return AskNewValue("Enter new date (mm-dd-yy): ", out);
}

int CommandTime(Shell&, std::string_view tail, Output& out) {
  if (!TrimBlanks(tail).empty()) {
    out.Text("The system clock cannot be set from here\n");
    return 1;
  }
  LocalTime now = ToLocalTime(TimeNow());
  // Hours 0 and 12 both show as 12 and the letter tells them apart: 0:05 is "12:05" with "a",
  // 12:05 is "12:05" with "p", and 13:05 is " 1:05" with "p".
  int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
  out.Printf("Current time is %2d:%02d:%02d.00%c\n", hour12, now.minute, now.second,
             now.hour < 12 ? 'a' : 'p');
  return AskNewValue("Enter new time: ", out);
}

int CommandVerify(Shell& shell, std::string_view tail, Output& out) {
  if (TrimBlanks(tail).empty()) {
    out.Printf("VERIFY is %s\n", shell.verify_on ? "on" : "off");
    return 0;
  }
  int state = OnOff(tail);
  // Anything but on or off is refused before the assignment, so verify_on keeps its value.
  if (state < 0) {
    out.Text("Must specify ON or OFF\n");
    return 1;
  }
  shell.verify_on = state == 1;
  return 0;
}

// The console cannot be moved to another device here; CON is where it is.
int CommandCtty(Shell&, std::string_view tail, Output& out) {
  std::string device = TrimBlanks(tail);
  if (device.empty()) {
    out.Text("Required parameter missing\n");
    return 1;
  }
  // Case does not matter but the name must match in full, so "CON" succeeds and "con:" is refused.
  if (!EqualsFold(device, "con")) {
    out.Text("Invalid device\n");
    return 1;
  }
  return 0;
}

std::string ExpandPrompt(std::string_view format, const std::string& current_path) {
  if (format.empty()) format = "$p$g";
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    // A "$" at the very end has no code after it and is shown as it is; this test also keeps the
    // ++i below inside the format.
    if (format[i] != '$' || i + 1 == format.size()) {
      out.push_back(format[i]);
      continue;
    }
    switch (FoldLower(format[++i])) {
      case 'p': out += current_path; break;
      case 'g': out += '>'; break;
      case 'l': out += '<'; break;
      case 'b': out += '|'; break;
      case 'q': out += '='; break;
      // The drive letter is the first character of the path: "$n$g" at "C:\HX" gives "C>". An
      // empty path gives a blank.
      case 'n': out += current_path.empty() ? ' ' : current_path[0]; break;
      case '$': out += '$'; break;
      case '_': out += '\n'; break;
      default: break;  // unknown codes show nothing, as on DOS
    }
  }
  return out;
}

}  // namespace hx::command_interpreter
