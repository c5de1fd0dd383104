// Temporary stand-ins until the link, runner and history modules land.
#include "viewer/button.h"
#include "viewer/command_runner.h"
#include "viewer/history.h"
#include "viewer/link.h"

namespace hx::viewer {
int ExtractButton(std::string_view, char, char, ButtonTarget*) { return 0; }
void RunCommandLine(ViewerState&, const std::string&) {}
std::string HistoryPath(const std::string& config_path) { return config_path; }
bool PushHistory(const ViewerState&) { return false; }
bool PopHistory(ViewerState&) { return false; }
void DeleteHistory(const ViewerState&) {}
void OpenLink(ViewerState&, int) {}
}  // namespace hx::viewer
