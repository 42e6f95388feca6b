// Scalar and handle types of the platform layer.
//
// The program was designed around a 16-bit windowing system; these names keep
// its vocabulary while every type is sized for a 64-bit host.  Widths that the
// archive formats or the settings depend on are fixed explicitly.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using BOOL = int;

// Message parameters carry pointers, so they are pointer-sized here.
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A file handle as the file calls hand it out; HFILE_ERROR marks failure.
using HFILE = int;
inline constexpr HFILE HFILE_ERROR = -1;

struct WindowRecord;
using HWND = WindowRecord*;

struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

// Instances, icons, cursors and libraries are plain tokens: nothing is loaded
// from a module file, but callers keep and compare them as the design expects.
using HINSTANCE = std::uintptr_t;
using HICON = std::uintptr_t;
using HCURSOR = std::uintptr_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
