// Small helpers shared by the header readers: little-endian fields and
// forward moves that can never wrap the 32-bit file position.
#pragma once

#include <cstdint>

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

// File positions are 32-bit and unsigned: ZIP and ARJ archives address up to
// 4 GB - 1 bytes.  Positions are carried in 64 bits so that a sum of header
// fields can be tested before it wraps.
inline constexpr std::uint64_t kLargestPosition = 0xFFFFFFFFu;

// Moves to an absolute position.  Positions above the largest file offset
// end the walk (false) instead of wrapping round to an earlier position,
// which could make a damaged header loop forever.
inline bool SeekTo(HFILE file, std::uint64_t position) {
    if (position > kLargestPosition) return false;
    return static_cast<DWORD>(_llseek(file, static_cast<LONG>(static_cast<DWORD>(position)), SEEK_FROM_START)) ==
           static_cast<DWORD>(position);
}

// The current position, or -1 on failure.
inline std::int64_t Tell(HFILE file) {
    const LONG here = _llseek(file, 0, SEEK_FROM_CURRENT);
    return here == -1 ? -1 : static_cast<std::int64_t>(static_cast<DWORD>(here));
}

inline bool SkipForward(HFILE file, std::uint64_t count) {
    const std::int64_t here = Tell(file);
    if (here < 0) return false;
    return SeekTo(file, static_cast<std::uint64_t>(here) + count);
}

// Moves past the end of any member, so that the walk's next read finds
// nothing: used when a size points beyond every position.
inline void SeekPastEveryMember(HFILE file) { SeekTo(file, kLargestPosition); }

}  // namespace header_io
