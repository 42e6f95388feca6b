#include "ui/short_path.h"

#include <gtest/gtest.h>

TEST(ShortPathText, DropsWholeLeadingDirectories) {
    const struct {
        const char* text;
        int limit;
        const char* shown;
    } cases[] = {
        // Fits: shown whole, also at exactly the limit.
        {"c:\\download\\", 20, "c:\\download\\"},
        {"c:\\12345678901234567", 20, "c:\\12345678901234567"},
        // The drive stays, dots and a backslash replace what was dropped.
        {"c:\\windows\\system\\drivers\\x.dll", 20, "c:\\...\\drivers\\x.dll"},
        // A label stays with the drive after it; no backslash after the dots.
        {"Extract Path:  c:\\one\\two\\three\\four\\", 32,
         "Extract Path:  c:\\...three\\four\\"},
        // No drive and no label: dots from the start.
        {"abc\\defghij\\klm", 14, "...defghij\\klm"},
        {"abc\\defghij\\klm", 12, "...klm"},
        // Nothing left to drop: the front is cut instead.
        {"c:\\averyveryverylongname.txt", 10, "ame.txt"},
        // Characters are counted, not bytes: 22 characters in 25 bytes fit 22.
        {"c:\\caf\xC3\xA9s\\\xC3\xBC" "ber\\men\xC3\xBC.txt", 22, "c:\\caf\xC3\xA9s\\\xC3\xBC" "ber\\men\xC3\xBC.txt"},
        {"c:\\caf\xC3\xA9s\\\xC3\xBC" "ber\\men\xC3\xBC.txt", 20, "c:\\...\\\xC3\xBC" "ber\\men\xC3\xBC.txt"},
        {"c:\\\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.txt", 10, "\xC3\xA9\xC3\xA9\xC3\xA9.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortPathText(c.text, c.limit), c.shown) << c.text;
    }
}

TEST(ShortPathText, NeverReadsPastTheText) {
    // A label and a drive letter at the very end of the text.
    EXPECT_EQ(ShortPathText("X:  c:", 3), "");
    EXPECT_EQ(ShortPathText("", 0), "");
    EXPECT_EQ(ShortPathText("abc", 0), "");
}
