// UTF-8 as the program measures and checks it: names from archives must come
// out valid, and the dialogs' limits count characters, never bytes.
#include <gtest/gtest.h>

#include <string>

#include "platform/utf8.h"

TEST(Utf8, TellsWellFormedTextFromTheRest) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"plain ascii", true},
        {"caf\xC3\xA9", true},
        {"\xE2\x86\x92 \xF0\x9F\x98\x80", true},  // three and four bytes
        {"caf\xE9", false},                        // a Latin-1 byte
        {"\xC3", false},                           // cut short
        {"\xC0\xAF", false},                       // overlong '/'
        {"\xE0\x80\xAF", false},                   // overlong in three bytes
        {"\xED\xA0\x80", false},                   // a surrogate
        {"\xF4\x90\x80\x80", false},               // above U+10FFFF
        {"\x80", false},                           // a lone continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(utf8::IsValid(c.text), c.valid) << c.text;
}

TEST(Utf8, CountsAndCutsWholeCharacters) {
    const std::string text = "na\xC3\xAFve\xE2\x86\x92x";  // naïve→x
    EXPECT_EQ(utf8::Length(text), 7u);
    EXPECT_EQ(utf8::Offset(text, 3), 4u);
    EXPECT_EQ(utf8::Offset(text, 99), text.size());
    EXPECT_EQ(utf8::FitBytes(text, 3), "na");  // ï does not fit whole
    EXPECT_EQ(utf8::FitBytes(text, 4), "na\xC3\xAF");
    // A byte of another encoding counts as one character and is never lost.
    EXPECT_EQ(utf8::Length("caf\xE9!"), 5u);
    EXPECT_EQ(utf8::FitBytes("caf\xE9!", 4), "caf\xE9");
}

TEST(Utf8, DecodesAndEncodesCodePoints) {
    for (char32_t c : {U'A', U'\u00E9', U'\u2192', U'\U0001F600'}) {
        std::string text;
        utf8::Append(text, c);
        std::size_t at = 0;
        EXPECT_EQ(utf8::Next(text, &at), c);
        EXPECT_EQ(at, text.size());
    }
    std::size_t at = 0;
    EXPECT_EQ(utf8::Next("\xE9x", &at), U'\uFFFD');
    EXPECT_EQ(at, 1u);
}
