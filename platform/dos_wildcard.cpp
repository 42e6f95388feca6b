// DOS wildcard matching.  DOS compares a name with a pattern field by field:
// the part before the last '.' and the extension after it.  Within a field,
// '?' matches one character or nothing at the field's end, '*' matches the
// rest of the field (anything after a '*' in the same field is ignored), and
// letters compare ignoring case.  A name or pattern without a '.' has an
// empty extension, so "*.*" matches every name while "*" and "*." match only
// names without an extension.
#include <string_view>

#include "platform/dos.h"
#include "platform/dos_path.h"

namespace {

bool FieldMatches(std::string_view pattern, std::string_view field) {
    std::size_t i = 0;
    for (char p : pattern) {
        if (p == '*') return true;
        if (i == field.size()) {
            if (p != '?') return false;
            continue;  // '?' past the end of the field matches nothing
        }
        if (p != '?' && dosfs::LowerAscii(p) != dosfs::LowerAscii(field[i])) return false;
        ++i;
    }
    return i == field.size();
}

void Split(std::string_view s, std::string_view* base, std::string_view* ext) {
    std::size_t dot = s.rfind('.');
    if (dot == std::string_view::npos) {
        *base = s;
        *ext = {};
    } else {
        *base = s.substr(0, dot);
        *ext = s.substr(dot + 1);
    }
}

}  // namespace

bool DosWildcardMatch(const char* pattern, const char* name) {
    if (!pattern || !name) return false;
    std::string_view pb, pe, nb, ne;
    Split(pattern, &pb, &pe);
    Split(name, &nb, &ne);
    return FieldMatches(pb, nb) && FieldMatches(pe, ne);
}
