// Lower case as the program folds member names, switches, patterns and DOS
// paths: the ASCII letters A to Z become a to z and every other byte stays,
// so the characters of UTF-8 text beyond ASCII are kept as they are.
#pragma once

#include <string>

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string LowerAscii(std::string text) {
    for (char& c : text) c = LowerAscii(c);
    return text;
}

inline void LowerAsciiInPlace(char* text) {
    for (; *text; ++text) *text = LowerAscii(*text);
}
