/*
 * Writes a listing file with one line per member whose selected flag is 1, after an optional
 * check-only decode that fills each crcError. The output file is created first, so a name that
 * cannot be created stops everything before any decoding. Each line is built as a std::string and
 * copied through one fixed global block to _lwrite.
 */
#include "catalogue/listing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "extract/extract.h"
#include "extract/output_sink.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/window.h"

namespace {

constexpr DWORD kLineBlock = 65534;

void ErrorBox(const std::string& text) { MessageBox(GetActiveWindow(), text.c_str(), "ERROR", 0x30); }

}  // namespace

void ListMembers(const char* listingName, bool checkCrcs, bool listSizes, char separator,
                 ArchiveRecord* archive) {
    const HFILE out = _lcreat(listingName, 0);
    if (out == HFILE_ERROR) {
        ErrorBox(std::string("Cannot create file: ") + listingName + ".");
        return;
    }
    if (checkCrcs) {
        // CheckOnly is set only around this call and is cleared straight after, so later
        // extractions write files again.
        CheckOnly = 1;
        ExtractSelected(nullptr, archive);
        CheckOnly = 0;
    }

    HGLOBAL block = GlobalAlloc(GMEM_FIXED, kLineBlock);
    auto* line = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!line) {
        if (block) GlobalFree(block);
        ErrorBox("Memory Allocation Error in ListMembers.");
        _lclose(out);
        return;
    }
    for (int i = 0; i < archive->memberCount; ++i) {
        const MemberHeader& m = archive->members[i];
        // Members with any selected value other than 1 are left out.
        if (m.selected != 1) continue;
        std::string text = m.name ? m.name : "";
        if (checkCrcs) (text += separator) += m.crcError ? "CRC" : "OK";
        if (listSizes) (text += separator) += std::to_string(m.uncompressedSize);
        text += "\r\n";
        // One write per line; only a name near the 64 KB limit needs more.
        for (std::size_t done = 0; done < text.size();) {
            // The block is 65,534 bytes, so a 70,000-byte line goes out in two writes: 65,534
            // bytes, then 4,466.
            const std::size_t n = std::min<std::size_t>(text.size() - done, kLineBlock);
            std::memcpy(line, text.data() + done, n);
            _lwrite(out, line, static_cast<UINT>(n));
            done += n;
        }
    }
    _lclose(out);
    GlobalUnlock(block);
    GlobalFree(block);
}
