// The one way from an archive member's name to a path on disk.
//
// Member names come from outside and may try to climb out of the directory
// the user chose ("..\..\x", "\abs", "c:x").  Every place that writes or
// deletes a member's file builds its path from SafeMemberPath, so nothing is
// ever written or deleted outside the target directory.
#pragma once

#include <cstddef>

// Writes into out (size bytes) a relative path made of the name's usable
// components joined by '\': no drive prefix, no root, no empty, "." or
// all-dots components; ".." removes the component before it and never climbs
// above the start; ':' and control characters inside a component become '_'.
// Returns the number of characters written, 0 when nothing usable remains
// (or it does not fit), in which case out is "".
// *isDirectory (when given) is set when the name ends in '\' or '/'.
std::size_t SafeMemberPath(const char* name, char* out, std::size_t size, bool* isDirectory = nullptr);
