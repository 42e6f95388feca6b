/*
 * Turns SDL key events into the model's key messages and typed text. VirtualKey maps keycodes to
 * virtual keys. KeyDownMessage decides whether a key-down becomes WM_KEYDOWN, WM_SYSKEYDOWN or
 * nothing, and TextCharacters filters what a text event contributes. Together they deliver letters
 * and digits through text and other keys through key messages.
 */
#include "platform/display/keyboard.h"

#include <string_view>

#include "platform/utf8.h"

namespace {

constexpr UINT kVirtualF4 = 0x73;

}  // namespace

UINT VirtualKey(SDL_Keycode k) {
    // Letters map to their upper-case codes and digits to their character codes; any key not
    // listed gives 0.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<UINT>('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<UINT>('0' + (k - SDLK_0));
    switch (k) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_F4: return kVirtualF4;
    default: return 0;
    }
}

KeyMessage KeyDownMessage(SDL_Keycode key, Uint16 mod, bool textFollows) {
    UINT vk = VirtualKey(key);
    if (!vk) return {};
    bool leftAlt = (mod & KMOD_LALT) != 0;
    // A right Alt that produces text acts as AltGr rather than as a menu key.
    bool rightAlt = (mod & KMOD_RALT) != 0 && !textFollows;
    if (leftAlt || rightAlt) return {WM_SYSKEYDOWN, vk};
    bool character = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    if (key == SDLK_SPACE) return {WM_KEYDOWN, vk};
    // A letter or digit is typed through its text event; other printable
    // keys have no virtual key here at all.
    if (character || textFollows) return {};
    return {WM_KEYDOWN, vk};
}

std::string TextCharacters(const char* typed, Uint16 mod) {
    std::string out;
    // With Ctrl or left Alt held, the keystroke is a shortcut that travels as a key message, so
    // its text is dropped.
    if (!typed || (mod & (KMOD_CTRL | KMOD_LALT))) return out;
    const std::string_view text(typed);
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = utf8::Next(text, &at);
        // The space arrives as a key; control characters are keys too.
        if (code > 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0)) utf8::Append(out, code);
    }
    return out;
}
