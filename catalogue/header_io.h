// Small helpers shared by the header readers: little-endian fields and
// forward moves that can never wrap the 32-bit file position.
#pragma once

#include "platform/files.h"
#include "platform/types.h"

namespace header_io {

inline WORD Le16(const unsigned char* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline DWORD Le32(const unsigned char* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

// Reads exactly count bytes; false on a short read or an error.
inline bool ReadExact(HFILE file, void* buffer, UINT count) {
    return _lread(file, buffer, count) == count;
}

// Moves to an absolute position.  Positions above the largest file offset
// the file calls can express end the walk (false) instead of wrapping round
// to an earlier position, which could make a damaged header loop forever.
inline bool SeekTo(HFILE file, std::uint64_t position) {
    if (position > 0x7FFFFFFFu) return false;
    return _llseek(file, static_cast<LONG>(position), SEEK_FROM_START) == static_cast<LONG>(position);
}

inline bool SkipForward(HFILE file, std::uint64_t count) {
    LONG here = _llseek(file, 0, SEEK_FROM_CURRENT);
    if (here < 0) return false;
    return SeekTo(file, static_cast<std::uint64_t>(here) + count);
}

inline LONG Tell(HFILE file) { return _llseek(file, 0, SEEK_FROM_CURRENT); }

inline void LowerCase(char* text) {
    for (; *text; ++text)
        if (*text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text - 'A' + 'a');
}

}  // namespace header_io
