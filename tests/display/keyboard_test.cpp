// Key sequences as SDL reports them (key-downs, each followed by the text it
// typed, if any) on a US layout and with AltGr and dead keys of others,
// translated as the display translates them and typed into an edit box:
// every character arrives exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/keyboard.h"
#include "tests/support/test_driver.h"
#include "platform/window_model.h"

namespace {

struct Stroke {
    SDL_Keycode key;
    Uint16 mod;
    const char* text;  // the text event SDL queues after the key, or null
};

// Posts what the display posts for the strokes, and delivers it.
void Type(HWND edit, const std::vector<Stroke>& strokes) {
    for (const Stroke& s : strokes) {
        KeyMessage m = KeyDownMessage(s.key, s.mod, s.text != nullptr);
        if (m.message) {
            window_model::SetModifiers((s.mod & KMOD_SHIFT) != 0, (s.mod & KMOD_CTRL) != 0,
                                       m.message == WM_SYSKEYDOWN);
            PostMessage(edit, m.message, m.key, 0);
        }
        if (s.text) {
            window_model::SetModifiers(false, false, false);
            for (char c : TextCharacters(s.text, s.mod)) PostMessage(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
        }
        test_driver::Pump();
    }
}

TEST(DisplayKeyboard, EveryCharacterIsTypedOnce) {
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
        std::string typed;
    } cases[] = {
        {"letters and digits", {{SDLK_c, 0, "c"}, {SDLK_1, 0, "1"}}, "c1"},
        {"shifted digits", {{SDLK_5, KMOD_LSHIFT, "%"}, {SDLK_2, KMOD_LSHIFT, "@"}, {SDLK_8, KMOD_RSHIFT, "*"}}, "%@*"},
        {"a path with a variable",
         {{SDLK_c, 0, "c"}, {SDLK_SEMICOLON, KMOD_LSHIFT, ":"}, {SDLK_BACKSLASH, 0, "\\"},
          {SDLK_5, KMOD_LSHIFT, "%"}, {SDLK_a, 0, "a"}, {SDLK_BACKSLASH, 0, "\\"}},
         "c:\\%a\\"},
        {"punctuation", {{SDLK_MINUS, KMOD_LSHIFT, "_"}, {SDLK_PERIOD, 0, "."}, {SDLK_BACKQUOTE, KMOD_LSHIFT, "~"}}, "_.~"},
        {"capitals and the space", {{SDLK_a, KMOD_LSHIFT, "A"}, {SDLK_SPACE, 0, " "}, {SDLK_b, KMOD_CAPS, "B"}}, "A B"},
        // A German layout: AltGr is the right Alt.  Texts are UTF-8: the
        // euro sign is three bytes, the e with its acute two.
        {"AltGr", {{SDLK_q, KMOD_RALT, "@"}, {SDLK_e, KMOD_RALT, "\xE2\x82\xAC"}}, "@\xE2\x82\xAC"},
        {"a dead acute, then e", {{SDLK_UNKNOWN, 0, nullptr}, {SDLK_e, 0, "\xC3\xA9"}}, "\xC3\xA9"},
        {"editing keys", {{SDLK_a, 0, "a"}, {SDLK_b, 0, "b"}, {SDLK_LEFT, 0, nullptr}, {SDLK_BACKSPACE, 0, nullptr}}, "b"},
        {"editing keys over characters of two bytes",
         {{SDLK_e, 0, "\xC3\xA9"}, {SDLK_u, 0, "\xC3\xBC"}, {SDLK_LEFT, 0, nullptr}, {SDLK_BACKSPACE, 0, nullptr}},
         "\xC3\xBC"},
        {"Ctrl and Alt type nothing", {{SDLK_x, KMOD_LCTRL, "x"}, {SDLK_z, KMOD_LALT, "z"}}, ""},
    };
    test_driver::Reset();
    HWND dialog = CreateDialog(1, "#909", nullptr, nullptr);
    ShowWindow(dialog, SW_SHOW);
    HWND edit = GetDlgItem(dialog, 100);
    ASSERT_NE(edit, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowText(edit, "");
        SetFocus(edit);
        Type(edit, c.strokes);
        EXPECT_EQ(test_driver::Text(dialog, 100), c.typed);
    }
    test_driver::Reset();
}

}  // namespace
