#include "extract/listing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "extract/extract.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "state/engine_user.h"
#include "state/output_sink.h"

namespace {

constexpr DWORD kLineBlock = 65534;

// The check column: OK or CRC for a member whose CRC-32 was compared, and
// for every other member (refused, never reached, or no check could run) a
// word of its own, so that a listing never vouches for what it did not test.
const char* CheckWord(const MemberHeader& member) {
    if (!member.crcChecked) return "UNCHECKED";
    return member.crcError ? "CRC" : "OK";
}

}  // namespace

bool ListMembers(const char* listingName, bool checkCrcs, bool listSizes, char separator,
                 ArchiveRecord* archive) {
    const HFILE out = _lcreat(listingName, 0);
    if (out == HFILE_ERROR) {
        ShowEngineError(std::string("Cannot create file: ") + listingName + ".");
        return false;
    }
    if (checkCrcs) {
        CheckOnly = 1;
        ExtractSelected(nullptr, archive);
        CheckOnly = 0;
    }

    HGLOBAL block = GlobalAlloc(GMEM_FIXED, kLineBlock);
    auto* line = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!line) {
        if (block) GlobalFree(block);
        ShowEngineError("Memory Allocation Error in ListMembers.");
        _lclose(out);
        return false;
    }
    bool written = true;
    for (int i = 0; i < archive->memberCount && written; ++i) {
        const MemberHeader& m = archive->members[i];
        if (m.selected != 1) continue;
        std::string text = m.name ? m.name : "";
        if (checkCrcs) (text += separator) += CheckWord(m);
        if (listSizes) (text += separator) += std::to_string(m.uncompressedSize);
        text += "\r\n";
        // One write per line; only a name near the 64 KB limit needs more.
        for (std::size_t done = 0; done < text.size() && written;) {
            const std::size_t n = std::min<std::size_t>(text.size() - done, kLineBlock);
            std::memcpy(line, text.data() + done, n);
            written = _lwrite(out, line, static_cast<UINT>(n)) == n;
            done += n;
        }
    }
    _lclose(out);
    GlobalUnlock(block);
    GlobalFree(block);
    // A listing cut short (a full disk) would pass for a listing of fewer
    // members; the failure is reported, which also fails the run.
    if (!written) ShowEngineError(std::string("Cannot write file:  ") + listingName + ".");
    return written;
}
