// The status line a decoder driver shows while it works on a member.
#pragma once

inline constexpr int kStatusLineSize = 128;

// Composes verb + name into line (kStatusLineSize bytes).  A name too long
// for the line keeps its end, where the file name is, behind "...".
void ComposeMemberStatus(char* line, const char* verb, const char* name);
