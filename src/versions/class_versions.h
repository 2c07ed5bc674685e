// The earlier versions of class files: the rule that prunes them, dated by the caller's clock,
// for the program and the companion command alike.
#pragma once

#include "platform/clock.h"
#include "platform/files.h"

namespace svnx {

// The version rule (the newest 20, and the newest of each of the 30 days before today) as of
// the given local date.
VersionPruning classVersionPruning(const DateTime& today);

}  // namespace svnx
