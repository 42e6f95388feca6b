// Member selection.
//
// A pattern is compared with the last component of a member name
// only.  '*' and '?' are wildcards in the 8.3 manner: the extension (after
// the first '.') is compared over at most three characters, and a '*'
// matches the rest of the part it stands in.
#include "catalogue/select.h"

#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/memory.h"
#include "platform/window.h"
#include "state/error_box.h"
#include "state/lower_case.h"

namespace {

// Selects the members that match; true when at least one did.
bool SelectWith(const char* pattern, ArchiveRecord* archive) {
    bool any = false;
    for (int i = 0; i < archive->memberCount; ++i) {
        MemberHeader& m = archive->members[i];
        if (MatchesFilespec(pattern, m.name ? m.name : "")) {
            m.selected = 1;
            any = true;
        }
    }
    return any;
}

// The box names the pattern as it was compared: in lower case, also when
// it came from a list file as typed there.
void SelectOne(const char* pattern, bool reportUnmatched, ArchiveRecord* archive) {
    if (!SelectWith(pattern, archive) && reportUnmatched)
        MessageBox(GetActiveWindow(), "Filespec not found.", LowerAscii(pattern).c_str(), 0x10);
}

// A list-file name is a run of bytes from '!' to 'z'; everything else
// (control characters, space, '{' '|' '}' '~', bytes from 0x7F) separates.
bool IsNameByte(unsigned char c) { return c >= 0x21 && c <= 0x7A; }

void SelectFromList(const char* listName, bool reportUnmatched, ArchiveRecord* archive) {
    // A missing list file is asked for (Retry or Cancel) before it is
    // reported.
    OFSTRUCT opened;
    const HFILE file = OpenFile(listName, &opened, OF_READ | OF_PROMPT);
    if (file == HFILE_ERROR) {
        ErrorBox(std::string("Can't find file:  ") + listName);
        return;
    }
    // The list is read whole into one block of the global heap, which holds
    // at most one segment: a longer list does not fit.
    const LONG length = _llseek(file, 0, SEEK_FROM_END);
    HGLOBAL block = nullptr;
    if (length >= 0 && static_cast<DWORD>(length) + 1 <= kLargestSegment)
        block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, static_cast<DWORD>(length) + 1);
    auto* data = block ? static_cast<unsigned char*>(GlobalLock(block)) : nullptr;
    if (!data) {
        if (block) GlobalFree(block);
        ErrorBox("List file is too long.");
        _lclose(file);
        return;
    }
    UINT got = 0;
    if (_llseek(file, 0, SEEK_FROM_START) == 0) got = _lread(file, data, static_cast<UINT>(length));
    if (got == static_cast<UINT>(-1)) got = 0;
    _lclose(file);

    for (UINT p = 0; p < got;) {
        if (!IsNameByte(data[p])) {
            ++p;
            continue;
        }
        const UINT begin = p;
        while (p < got && IsNameByte(data[p])) ++p;
        const std::string name(reinterpret_cast<const char*>(data) + begin, p - begin);
        SelectOne(name.c_str(), reportUnmatched, archive);
    }
    GlobalUnlock(block);
    GlobalFree(block);
}

}  // namespace

void SelectMembers(const char* pattern, bool reportUnmatched, ArchiveRecord* archive) {
    for (int i = 0; i < archive->memberCount; ++i) archive->members[i].selected = 0;
    if (pattern[0] == '@')
        SelectFromList(pattern + 1, reportUnmatched, archive);
    else
        SelectOne(pattern, reportUnmatched, archive);
}

int MatchesFilespec(const char* filespec, const char* memberName) {
    const char* slash = std::strrchr(memberName, '\\');
    const std::string base = slash ? slash + 1 : memberName;
    const std::string pattern = LowerAscii(filespec);
    // Both texts are read as NUL-terminated strings: s[i] is 0 at the end.
    const char* s = pattern.c_str();
    const char* b = base.c_str();

    if (!std::strpbrk(s, "?*")) return pattern == base;

    // The extension: up to three characters after the first '.'.
    if (const char* ps = std::strchr(s, '.')) {
        const char* nb = std::strchr(b, '.');
        if (!nb) {
            if (!(ps[1] == 0 || ps[1] == '*')) return 0;
        } else {
            for (int i = 1; i <= 3; ++i) {
                if (ps[i] == 0 || nb[i] == 0) {
                    if (ps[i] != nb[i]) return 0;
                    break;
                }
                if (ps[i] == '*') break;
                if (ps[i] != '?' && ps[i] != nb[i]) return 0;
            }
        }
    }

    // The name part, which ends at the first '.' of the base; the
    // extension has been tested above.
    for (std::size_t i = 0;; ++i) {
        if (s[i] == '*') return 1;
        const bool same = s[i] == b[i] || (s[i] == '?' && b[i] != '.' && b[i] != 0);
        if (!same) return 0;
        if (b[i] == '.') return 1;
        if (s[i] == 0) return 1;
    }
}
