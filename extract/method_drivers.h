// Method drivers called by the decoding dispatch, one member at a time.
#pragma once

#include "platform/types.h"
#include "state/archive_record.h"

void InflateMember(MemberHeader* member, HWND owner);   // ZIP method 8
void UnshrinkMember(MemberHeader* member, HWND owner);  // ZIP method 1
void ExplodeMember(MemberHeader* member, HWND owner);   // ZIP method 6
void UnArjMember(MemberHeader* member, HWND owner);     // ARJ methods 1 to 4
