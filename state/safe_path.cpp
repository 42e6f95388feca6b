/*
 * Turns an archive member's name into a relative path. It drops a drive prefix, splits the name on
 * either separator, cleans and folds each component through the finish lambda, and joins what
 * remains with '\'.
 */
#include "state/safe_path.h"

#include <cstring>
#include <string>
#include <vector>

std::size_t SafeMemberPath(const char* name, char* out, std::size_t size, bool* isDirectory) {
    if (size) out[0] = 0;
    std::string text(name ? name : "");
    if (isDirectory)
        *isDirectory = !text.empty() && (text.back() == '\\' || text.back() == '/');
    // A drive prefix ("c:") is dropped; so is a leading root separator, below.
    if (text.size() >= 2 && text[1] == ':' &&
        ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z')))
        text.erase(0, 2);

    std::vector<std::string> parts;
    std::string component;
    auto finish = [&] {
        bool allDots = !component.empty() && component.find_first_not_of('.') == std::string::npos;
        // ".." is tested before the dots-only rule, so it pops instead of being dropped:
        // "a\..\..\b" pushes a, pops it, ignores the second ".." on the empty list and gives "b".
        if (component == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!component.empty() && !allDots) {
            parts.push_back(component);
        }
        component.clear();
    };
    for (char c : text) {
        if (c == '\\' || c == '/') {
            finish();
            continue;
        }
        unsigned char u = static_cast<unsigned char>(c);
        component += (u < 0x20 || c == ':' || u == 0x7F) ? '_' : c;
    }
    finish();

    std::string joined;
    for (const auto& p : parts) {
        if (!joined.empty()) joined += '\\';
        joined += p;
    }
    // An empty result, or one that does not fit with its terminator, returns 0; out then stays ""
    // from the first step whenever size is not zero.
    if (joined.empty() || joined.size() + 1 > size) return 0;
    std::memcpy(out, joined.c_str(), joined.size() + 1);
    return joined.size();
}
