#include "ui/short_path.h"

#include "platform/utf8.h"
#include "platform/window.h"

// Lengths and limits are counted in characters; positions in the text are
// byte offsets.  The separators, the colon and the spaces looked for are
// ASCII, which never occur inside a longer UTF-8 character, so finding them
// byte by byte is safe.
std::string ShortPathText(const char* text, int limit) {
    const std::string t = text;
    const std::size_t length = utf8::Length(t);
    if (limit < 0) limit = 0;
    const std::size_t m = static_cast<std::size_t>(limit);
    if (length <= m) return t;

    // k: how much of the front to keep.  After a "label:  " comes the path;
    // a drive letter there keeps its "x:\" as well.
    std::size_t k = 0;
    const std::size_t label = t.find(":  ");
    if (label != std::string::npos) k = label + 3;
    if (k + 1 < t.size() && t[k + 1] == ':') k += 3;
    if (k > t.size()) k = t.size();

    // n: the length the text would have with "..." in it; drop leading
    // directories after k until it fits.
    std::size_t n = length + 3;
    std::size_t c = k;
    while (n > m) {
        const std::size_t slash = t.find('\\', c);
        if (slash == std::string::npos) {
            // No whole directory left to drop: cut the front instead.
            const std::size_t cut = n - m;
            return cut >= length ? std::string() : t.substr(utf8::Offset(t, cut));
        }
        n -= utf8::Length(std::string_view(t).substr(c, slash - c)) + 1;
        c = slash + 1;
    }
    std::string shown = t.substr(0, k) + "...";
    if (t.size() > 1 && t[1] == ':') shown += '\\';
    shown += t.substr(c);
    return shown;
}

void SetShortPathText(HWND dialog, int id, const char* text, int limit) {
    SetDlgItemText(dialog, id, ShortPathText(text, limit).c_str());
}
