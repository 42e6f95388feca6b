/*
 * Checks, measures, cuts, decodes and encodes UTF-8. SequenceAt decides whether a well-formed
 * sequence starts at a byte and how long it is. CharacterAt turns a failure there into a one-byte
 * character, so Length, Offset and FitBytes can step through any bytes without stalling. Next
 * decodes using the same check, and Append encodes.
 */
#include "platform/utf8.h"

namespace utf8 {
namespace {

// Continuation bytes have the form 10xxxxxx, that is 0x80..0xBF.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid sequence at text[i], or 0 when none starts there.
std::size_t SequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t size;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // Leads 0xC0 and 0xC1 could only encode values below 0x80, so they are refused as overlong;
    // 0xF5..0xFF and stray continuation bytes also end in the final branch and give 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end gives 0 before any byte past the end is read: E2 82 at the end
    // needs 3 bytes but has only 2.
    if (i + size > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    // The second byte's range lies within 0x80..0xBF, so only the later bytes still need the
    // continuation test.
    for (std::size_t k = 2; k < size; ++k)
        if (!IsContinuation(byte(i + k))) return 0;
    return size;
}

// Bytes of the character at text[i]: a valid sequence, else the one byte.
std::size_t CharacterAt(std::string_view text, std::size_t i) {
    const std::size_t size = SequenceAt(text, i);
    return size ? size : 1;
}

}  // namespace

bool IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t size = SequenceAt(text, i);
        if (size == 0) return false;
        i += size;
    }
    return true;
}

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    // For example, 61 FF C3 A9 counts 3: one byte, one stray byte, then a two-byte character.
    for (std::size_t i = 0; i < text.size(); i += CharacterAt(text, i)) ++count;
    return count;
}

std::size_t Offset(std::string_view text, std::size_t index) {
    std::size_t i = 0;
    // An index beyond the count stops at the text's size.
    for (; i < text.size() && index > 0; --index) i += CharacterAt(text, i);
    return i;
}

std::string_view FitBytes(std::string_view text, std::size_t bytes) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t next = i + CharacterAt(text, i);
        // For example, "a" followed by C3 A9 with bytes = 2 gives "a", because the second
        // character would end at byte 3.
        if (next > bytes) break;
        i = next;
    }
    return text.substr(0, i);
}

char32_t Next(std::string_view text, std::size_t* at) {
    const std::size_t i = *at;
    const std::size_t size = SequenceAt(text, i);
    // Moving one byte past an invalid byte makes every call advance, so a loop over Next always
    // ends.
    if (size == 0) {
        *at = i + 1;
        return 0xFFFD;
    }
    *at = i + size;
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[k])); };
    if (size == 1) return byte(i);
    // The lead keeps its low bits under the mask 0xFF >> (size + 1), and each continuation byte
    // adds 6 bits: C3 A9 gives (0xC3 & 0x1F) = 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t c = byte(i) & (0xFF >> (size + 1));
    for (std::size_t k = 1; k < size; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
    return c;
}

void Append(std::string& out, char32_t c) {
    // Replacing surrogates and values above U+10FFFF first means the output is always well-formed.
    if (c >= 0xD800 && (c <= 0xDFFF || c > 0x10FFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace utf8
