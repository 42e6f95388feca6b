/*
 * Keeps each drop's file names in one static table keyed by a counter handle. NewDrop converts the
 * host paths to program names once, DragQueryFile answers from that stored list, and DragFinish
 * erases the entry, after which queries on that handle return 0.
 */
#include "platform/drop_files.h"

#include <cstring>
#include <map>

#include "platform/dos.h"
#include "platform/window_model.h"

namespace {

struct DropState {
    std::map<HDROP, std::vector<std::string>> drops;  // the names, as the program takes them
    // Handles start at 1 and only count up, so a finished drop's handle is not handed out again.
    HDROP next = 1;
};

DropState& State() {
    static DropState state;
    return state;
}

}  // namespace

void DragAcceptFiles(HWND window, BOOL accept) {
    if (IsWindow(window)) window->acceptsFiles = accept != FALSE;
}

bool AcceptsDroppedFiles(HWND window) { return IsWindow(window) && window->acceptsFiles; }

HDROP NewDrop(const std::vector<std::string>& hostPaths) {
    DropState& s = State();
    std::vector<std::string> names;
    for (const std::string& path : hostPaths) names.push_back(HostNameForProgram(path));
    HDROP drop = s.next++;
    s.drops[drop] = names;
    return drop;
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
    auto it = State().drops.find(drop);
    if (it == State().drops.end()) return 0;
    const std::vector<std::string>& names = it->second;
    if (index == 0xFFFFFFFFu) return static_cast<UINT>(names.size());
    if (index >= names.size()) return 0;
    const std::string& name = names[index];
    // With no buffer or a size of 0 nothing is copied but the full length is still returned, so a
    // caller can size its buffer first.
    if (buffer && size > 0) {
        // The name is cut to fit with its terminator: "c:\a.txt" (8 characters) into size 5 copies
        // "c:\a" plus 0 and returns 8, showing it was cut.
        size_t n = std::min<size_t>(name.size(), size - 1);
        std::memcpy(buffer, name.data(), n);
        buffer[n] = 0;
    }
    return static_cast<UINT>(name.size());
}

void DragFinish(HDROP drop) { State().drops.erase(drop); }
