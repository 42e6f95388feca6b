// UTF-8, the one encoding of every text inside the program.
//
// Names enter from archives in whatever encoding the archiver used and are
// turned into UTF-8 where they are read; host names already are UTF-8 on a
// Linux host.  Limits that the dialogs count in characters (a name column,
// a label's width) count code points, so they are measured here.  A byte
// that is no part of a valid sequence counts as one character of its own,
// so a host name that is not UTF-8 can still be measured and cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

// True when the bytes are well-formed UTF-8: no overlong forms, no
// surrogates, nothing above U+10FFFF, no sequence cut short.
bool IsValid(std::string_view text);

// Characters in the text.
std::size_t Length(std::string_view text);

// Byte offset of character `index` (the text's size when there are fewer).
std::size_t Offset(std::string_view text, std::size_t index);

// The longest front of the text that fits `bytes` bytes without cutting a
// character in two.
std::string_view FitBytes(std::string_view text, std::size_t bytes);

// The character at *at, which moves past it; a byte that starts no valid
// sequence gives U+FFFD and moves one byte.
char32_t Next(std::string_view text, std::size_t* at);

// Appends the UTF-8 form of a code point (U+FFFD for one that has none).
void Append(std::string& out, char32_t codePoint);

}  // namespace utf8
