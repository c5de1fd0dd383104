// Whether a copy made by COPY can be found where it should have landed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hx::tag_mover {

/// Where COPY puts `name` for `destination`: in it under the name's own file
/// part when it is a directory (`destination_is_directory`, or a destination
/// ending in "\" or ":"), else the destination itself.
std::string CopyLandingPath(std::string_view name, std::string_view destination,
                            bool destination_is_directory);

enum class CopyCheck {
  kArrived,    // the copy is there
  kMissing,    // nothing at the destination
  kOwnSource,  // the destination is the source itself: deleting it would lose the file
};

/// Looks at the destination after a COPY of `name` (which may hold "*" and
/// "?") to `destination` reported success.
CopyCheck CheckCopy(const std::string& name, const std::string& destination);

/// The files a tag name stands for: the name itself, or for a name with "*"
/// or "?" each file that matches it now, under the name's directory part.
std::vector<std::string> TaggedFiles(const std::string& name);

/// True when `landing` is another file than `source` and holds exactly its
/// bytes: the source's own content is at the destination.
bool LandingHoldsSource(const std::string& source, const std::string& landing);

}  // namespace hx::tag_mover
