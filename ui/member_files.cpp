/*
 * Runs the Choose Member Files dialog over the members of CurrentArchive. OnInit records the
 * dialog's full size, narrows it, and fills the two lists from each member's selected flag. The
 * move buttons then shift entry texts between the lists. Only OK and Go! write the choice back, by
 * matching the names in Not To Be Extracted against the member table. More Info collects the names
 * chosen in either list and walks the member table onward from the member shown last. All of this
 * shares g_state, which OnInit resets, so only one such dialog can be open at a time.
 */
#include "ui/member_files.h"

#include <cctype>
#include <string>
#include <strings.h>
#include <vector>

#include "catalogue/archive.h"
#include "extract/methods.h"
#include "platform/controls.h"
#include "resources/dialog_ids.h"
#include "state/settings.h"
#include "ui/center_window.h"
#include "ui/format.h"
#include "ui/member_text.h"
#include "ui/short_path.h"
#include "workflows/run.h"

namespace {


// The More Info panel.
constexpr int kPanelTextLimit = 22;

// One Add or Remove moves at most this many selected entries.
constexpr int kMaxMovedAtOnce = 99;

// Dialog state, for the one dialog open at a time.
struct MemberFilesState {
    // Captured in OnInit before the dialog is narrowed, so that More Info can widen it back to the
    // template's size.
    int fullWidth = 0;
    int fullHeight = 0;
    // Once true, the dialog stays wide with its labels filled in until the next OnInit.
    bool infoPanelOpen = false;
    // Set by MoreInfo. Every move resets it to -1, so the next More Info starts its search at the
    // first member.
    int lastInfoMember = -1;  // index into the member table, -1 for none
};
MemberFilesState g_state;

HWND List(HWND dialog, int id) { return GetDlgItem(dialog, id); }

void Append(HWND list, const std::string& text) {
    SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
}

// Asks the list box for its selection count, then for that many indices. It trims the result to
// the number actually returned (none on an error), then to the first most of them. An empty
// selection gives an empty vector.
std::vector<int> SelectedIndices(HWND list, int most) {
    const LRESULT count = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    if (count <= 0) return {};
    std::vector<int> indices(static_cast<std::size_t>(count));
    const LRESULT got = SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                    reinterpret_cast<LPARAM>(indices.data()));
    indices.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    if (static_cast<int>(indices.size()) > most) indices.resize(static_cast<std::size_t>(most));
    return indices;
}

// Names are matched without regard to ASCII case.
bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

void FillLists(HWND dialog) {
    // Tab stops, in dialog units, line up the sizes that FormatMemberEntry puts after the tab.
    const int stops[2] = {90, 100};
    for (int id : {kMemberFilesToExtract, kMemberFilesNotToExtract})
        SendDlgItemMessage(dialog, id, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
    for (int i = 0; i < CurrentArchive.memberCount; ++i) {
        const MemberHeader& m = CurrentArchive.members[i];
        // Chosen members get their sizes and the other list gets the bare name. Entries keep their
        // text when moved, so either list can hold both forms.
        if (m.selected)
            Append(List(dialog, kMemberFilesToExtract), FormatMemberEntry(m));
        else
            Append(List(dialog, kMemberFilesNotToExtract), m.name);
    }
}

// Every member is to be extracted unless Not To Be Extracted names it.
void TakeChoice(HWND dialog) {
    const HWND excluded = List(dialog, kMemberFilesNotToExtract);
    const int count = static_cast<int>(SendMessage(excluded, LB_GETCOUNT, 0, 0));
    std::vector<std::string> names;
    // EntryName strips the sizes from entries that came over from To Be Extracted.
    for (int i = 0; i < count; ++i) names.push_back(EntryName(ListEntryText(excluded, i)));
    for (int i = 0; i < CurrentArchive.memberCount; ++i) {
        MemberHeader& m = CurrentArchive.members[i];
        // Every member whose name is in the list is excluded, so members sharing a name are
        // excluded together.
        m.selected = 1;
        for (const std::string& name : names)
            if (SameName(name, m.name)) m.selected = 0;
    }
}

// Entries are taken from the last to the first and appended, so a block of
// entries arrives in reverse order.
void MoveSelected(HWND dialog, int from, int to) {
    const HWND source = List(dialog, from);
    const HWND target = List(dialog, to);
    const std::vector<int> indices = SelectedIndices(source, kMaxMovedAtOnce);
    // Deleting from the highest index down keeps the lower indices valid. With 2 and 5 selected, 5
    // is taken first, then 2.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        const std::string text = ListEntryText(source, *it);
        SendMessage(source, LB_DELETESTRING, static_cast<WPARAM>(*it), 0);
        Append(target, text);
    }
    g_state.lastInfoMember = -1;
}

void MoveAll(HWND dialog, int from, int to) {
    const HWND source = List(dialog, from);
    const HWND target = List(dialog, to);
    const int count = static_cast<int>(SendMessage(source, LB_GETCOUNT, 0, 0));
    // Copied last to first, as in MoveSelected, then the source is emptied in one step.
    for (int i = count - 1; i >= 0; --i) Append(target, ListEntryText(source, i));
    SendMessage(source, LB_RESETCONTENT, 0, 0);
    g_state.lastInfoMember = -1;
}

void ShowMemberInfo(HWND dialog, const MemberHeader& m) {
    std::string name = m.name;
    // The name is shown upper-cased; the association keeps its own case.
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    SetShortPathText(dialog, kMemberFilesInfoName, name.c_str(), kPanelTextLimit);

    const std::string association = AssociationText(m.name);
    // Bracketed texts such as <None> are short and are written as they are; a command may be
    // shortened to the panel's limit.
    if (!association.empty() && association[0] == '<')
        SetDlgItemText(dialog, kMemberFilesInfoAssociation, association.c_str());
    else
        SetShortPathText(dialog, kMemberFilesInfoAssociation, association.c_str(), kPanelTextLimit);

    char number[kDecimalBufferSize];
    SetDlgItemText(dialog, kMemberFilesInfoUncompressed, FormatDecimal(m.uncompressedSize, number));
    SetDlgItemText(dialog, kMemberFilesInfoCompressed, FormatDecimal(m.compressedSize, number));
    SetDlgItemText(dialog, kMemberFilesInfoRatio, FormatRatio(m.compressedSize, m.uncompressedSize).c_str());
    SetDlgItemText(dialog, kMemberFilesInfoMethod, MethodName(m));
    SetDlgItemText(dialog, kMemberFilesInfoDate, FormatDosDate(m.modDate).c_str());
    SetDlgItemText(dialog, kMemberFilesInfoTime, FormatDosTime(m.modTime).c_str());
}

// Each click shows the next chosen member in table order after the one shown
// last, wrapping around to the first.
void MoreInfo(HWND dialog) {
    std::vector<std::string> chosen;
    for (int id : {kMemberFilesToExtract, kMemberFilesNotToExtract}) {
        const HWND list = List(dialog, id);
        // 1 << 30 sets no practical limit, unlike the cap that Add and Remove use.
        for (int index : SelectedIndices(list, 1 << 30)) chosen.push_back(EntryName(ListEntryText(list, index)));
    }
    if (chosen.empty()) return;

    // The first use widens the dialog and fills in the labels of the panel.
    if (!g_state.infoPanelOpen) {
        g_state.infoPanelOpen = true;
        SetWindowPos(dialog, nullptr, 0, 0, g_state.fullWidth, g_state.fullHeight,
                     SWP_NOMOVE | SWP_NOZORDER);
        SetDlgItemText(dialog, kMemberFilesInfoMethodLabel, "Compression Method:");
        SetDlgItemText(dialog, kMemberFilesInfoRatioLabel, "Compression Ratio:");
        SetDlgItemText(dialog, kMemberFilesInfoUncompressedLabel, "Uncompressed Size:");
        SetDlgItemText(dialog, kMemberFilesInfoCompressedLabel, "Compressed Size:");
    }

    auto isChosen = [&](int i) {
        for (const std::string& name : chosen)
            if (SameName(name, CurrentArchive.members[i].name)) return true;
        return false;
    };
    int found = -1;
    // Searches onward from the member after the last one shown. With -1 this covers the whole
    // table.
    for (int i = g_state.lastInfoMember + 1; i < CurrentArchive.memberCount && found < 0; ++i)
        if (isChosen(i)) found = i;
    // The wrap scans only the members before the last one shown. So when that member is the only
    // chosen one, nothing is found and the panel keeps showing it.
    if (found < 0 && g_state.lastInfoMember != -1)
        for (int i = 0; i < g_state.lastInfoMember && found < 0; ++i)
            if (isChosen(i)) found = i;
    // No chosen name matches a member, so the panel stays as it was.
    if (found < 0) return;
    ShowMemberInfo(dialog, CurrentArchive.members[found]);
    g_state.lastInfoMember = found;
}

void OnInit(HWND dialog) {
    g_state = MemberFilesState{};
    RECT r{};
    GetWindowRect(dialog, &r);
    // The full size is taken before the dialog is centred and narrowed.
    g_state.fullWidth = r.right - r.left;
    g_state.fullHeight = r.bottom - r.top;
    CenterWindow(dialog);
    // The panel on the right stays hidden until More Info is first used.
    const int narrow = static_cast<std::int16_t>(g_state.fullWidth * 61 / 100);
    // For example, a template 500 pixels wide becomes 500 * 61 / 100 = 305 pixels.
    SetWindowPos(dialog, nullptr, 0, 0, narrow, g_state.fullHeight, SWP_NOMOVE | SWP_NOZORDER);
    FillLists(dialog);
}

}  // namespace

BOOL CHOOSEMEMBERFILESPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            OnInit(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                // OK writes the choice into the members' selected flags; Cancel leaves the flags
                // as they were.
                case IDOK:
                    TakeChoice(dialog);
                    EndDialog(dialog, 1);
                    break;
                case kMemberFilesGo:
                    TakeChoice(dialog);
                    // Posted rather than sent, so the main window acts on Go! only after this
                    // dialog has ended and the flags are set.
                    PostMessage(MainWindow, WM_COMMAND, kMemberFilesGo, 0);
                    EndDialog(dialog, 1);
                    break;
                case IDCANCEL:
                    EndDialog(dialog, 1);
                    break;
                case kMemberFilesAdd:
                    MoveSelected(dialog, kMemberFilesNotToExtract, kMemberFilesToExtract);
                    break;
                case kMemberFilesRemove:
                    MoveSelected(dialog, kMemberFilesToExtract, kMemberFilesNotToExtract);
                    break;
                case kMemberFilesAddAll:
                    MoveAll(dialog, kMemberFilesNotToExtract, kMemberFilesToExtract);
                    break;
                case kMemberFilesRemoveAll:
                    MoveAll(dialog, kMemberFilesToExtract, kMemberFilesNotToExtract);
                    break;
                case kMemberFilesMoreInfo:
                    MoreInfo(dialog);
                    break;
                case kMemberFilesRun:
                    RunMember(dialog, List(dialog, kMemberFilesToExtract), List(dialog, kMemberFilesNotToExtract),
                              &CurrentArchive);
                    break;
                default:
                    break;
            }
            // Every command is reported as handled.
            return TRUE;
        default:
            return FALSE;
    }
}
