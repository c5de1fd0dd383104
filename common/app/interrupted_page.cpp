// The end of a run that Ctrl+C stopped while it wrote a page.
#include "common/interrupted_page.h"

#include "common/console.h"
#include "common/interrupt.h"

namespace hx {

int AbandonInterruptedPage(TextWriter& page) {
  page.Discard();
  ConsoleWrite("^C");
  return kInterruptedStatus;
}

}  // namespace hx
