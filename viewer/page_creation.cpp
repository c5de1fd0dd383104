// The offer to create a missing page file.
#include "viewer/page_creation.h"

#include "console.h"
#include "listed_name.h"
#include "text_util.h"
#include "viewer/command_runner.h"

namespace hx::viewer {

void OfferToCreatePage(ViewerState& state) {
  ConsoleMarkCursor();
  ConsoleWriteWrapped(
      FormatText("-%s- is not found. Create?  Yes or No:", state.page_path.c_str()));
  const int key = ConsoleReadAnswerKey();
  if (key == 'Y' || key == 'y') {
    // The editor's page shows next: the answered question would only be
    // taken for output of the editor's that the session must wait on.
    ConsoleEraseFromMark();
    // The path reaches the editor as one argument, blanks and all.
    RunCommandLine(state, state.config.editor_command + " " + ListedName(state.page_path));
  } else {
    ConsoleWrite("\n");
  }
}

}  // namespace hx::viewer
