// The end of a run that Ctrl+C stopped while it wrote a page.
#include "interrupted_page.h"

#include "console.h"
#include "interrupt.h"

namespace hx {

int AbandonInterruptedPage(TextWriter& page) {
  page.Discard();
  ConsoleWrite("^C");
  return kInterruptedStatus;
}

}  // namespace hx
