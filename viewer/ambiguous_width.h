// How wide the terminal draws East Asian ambiguous characters.
#pragma once

namespace hx::viewer {

/// Decides, unless the "ambiguous=" setting did, whether ambiguous
/// characters take two columns: as HXAMBIGUOUS says ("wide" or "narrow",
/// set for the programs of a session by the run that measured), else, on a
/// UTF-8 terminal, by drawing one (○) at the top left of a cleared full
/// screen and asking the terminal where its cursor went. A terminal that
/// does not answer within a few tens of milliseconds leaves them narrow.
/// HXAMBIGUOUS is then set, so that a session asks once. With `own_screen`
/// (a run that draws no screen of its own) the full screen is taken for the
/// question and given back; without it the caller's cleared screen is used
/// and cleared again.
void DecideAmbiguousWidth(bool own_screen);

}  // namespace hx::viewer
