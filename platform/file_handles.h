// The handles the file calls have handed out.  Internal to the platform.
//
// A handle is the host descriptor itself, but only descriptors opened through
// the file calls count as handles: closing or reading any other number fails
// instead of touching a descriptor that belongs to someone else.
#pragma once

#include "platform/types.h"

namespace dosfs {

void TrackHandle(HFILE file);
void ForgetHandle(HFILE file);
bool IsOpenHandle(HFILE file);

}  // namespace dosfs
