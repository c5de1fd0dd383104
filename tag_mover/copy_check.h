// Whether a copy made by COPY can be found where it should have landed.
#pragma once

#include <string>
#include <string_view>

namespace hx::tag_mover {

/// Where COPY puts `name` for `destination`: in it under the name's own file
/// part when it is a directory (`destination_is_directory`, or a destination
/// ending in "\" or ":"), else the destination itself.
std::string CopyLandingPath(std::string_view name, std::string_view destination,
                            bool destination_is_directory);

enum class CopyCheck {
  kArrived,     // the copy is there
  kMissing,     // nothing at the destination
  kOwnSource,   // the destination is the source itself: deleting it would lose the file
};

/// Looks at the destination after a COPY of `name` (which may hold "*" and
/// "?") to `destination` reported success.
CopyCheck CheckCopy(const std::string& name, const std::string& destination);

}  // namespace hx::tag_mover
