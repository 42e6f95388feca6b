// The handles the file calls have handed out.  Internal to the platform.
//
// A handle is the host descriptor itself, but only descriptors opened through
// the file calls count as handles: closing or reading any other number fails
// instead of touching a descriptor that belongs to someone else.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace dosfs {

// Makes a descriptor a handle.  The file calls keep each handle's position
// themselves (reads and writes go to that position, so the descriptor's own
// offset is never asked for or moved): a descriptor opened by the file calls
// starts at 0; any other starts where its offset stands now.  Tracking a
// handle again starts it afresh, forgetting what was read ahead, for a
// caller that changed the file or its offset behind the file calls' back.
// drive (0 = a:) is the drive the file lies on, -1 when unknown: what is
// written through the handle counts against that drive's free space.
void TrackHandle(HFILE file);
void TrackHandle(HFILE file, std::uint64_t position, int drive = -1);
void ForgetHandle(HFILE file);
bool IsOpenHandle(HFILE file);

}  // namespace dosfs
