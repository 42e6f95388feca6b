// PLACEHOLDER definitions, weak, for calls the extraction engine makes into
// parts of the program that are still being written: the decoder drivers
// and window placement.  Each real definition replaces its placeholder as soon as it exists (this file sits last in the
// library so the real objects are found first).  Remove the file once every
// symbol below has its real definition.
#include "catalogue/archive.h"
#include "decoders/member_input.h"
#include "ui/center_window.h"

#define PLACEHOLDER __attribute__((weak))

PLACEHOLDER void InflateMember(MemberHeader*, HWND) {}
PLACEHOLDER void UnshrinkMember(MemberHeader*, HWND) {}
PLACEHOLDER void ExplodeMember(MemberHeader*, HWND) {}
PLACEHOLDER void UnArjMember(MemberHeader*, HWND) {}
PLACEHOLDER HeaderCopy CurrentHeader{};
PLACEHOLDER MemberInputState MemberInput{};

PLACEHOLDER void CenterWindow(HWND) {}
