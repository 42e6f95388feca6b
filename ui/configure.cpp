/*
 * Dialog procedure for the Configure box, which edits g_settings in place. Four radio buttons
 * choose which path setting is edited, and RefreshPathChoice points PathTarget at it, shows it and
 * lists its subdirectories. Entries from the path box (on Enter) or from a double-clicked list
 * item go through ApplyPathEntry before the choice is refreshed. Check boxes and cleaning radios
 * write their settings at once; the typed factor is clamped into the settings when OK or Save
 * Opts. ends the dialog. Cancel only raises ConfigureCancelled.
 */
#include "ui/configure.h"

#include <cstring>
#include <string>

#include "platform/controls.h"
#include "resources/dialog_ids.h"
#include "state/error_box.h"
#include "state/settings.h"
#include "ui/center_window.h"
#include "ui/directory_list.h"
#include "ui/path_entry.h"
#include "ui/short_path.h"


namespace {


// Length limit handed to SetShortPathText for each path radio's caption.
constexpr int kRadioTextLimit = 40;
constexpr UINT kMaxFactor = kMaxMultitaskingFactor;

// The path radio in force. It lives across openings of the dialog, and OnInit resets it to
// Extract.
int g_chosenRadio = kConfigureExtractRadio;

// A caption prefix and the g_settings buffer it names; writing through setting changes the setting
// itself.
struct PathChoice {
    const char* prefix;
    char* setting;
};

PathChoice ChoiceOf(int radio) {
    switch (radio) {
        case kConfigureWorkRadio: return {"Work Path:  ", g_settings.WorkPath};
        case kConfigureTryOutRadio: return {"TryOut Path:  ", g_settings.TryOutPath};
        case kConfigureArchiveRadio: return {"Archive Path:  ", g_settings.ArchivePath};
        default: return {"Extract Path:  ", g_settings.ExtractPath};
    }
}

// Points PathTarget at the chosen setting and shows it; with the list, also
// lists its subdirectories (not for a path with variables, which names no
// directory yet) and readies the edit box for a new entry.
void RefreshPathChoice(HWND dialog, bool withList) {
    const PathChoice choice = ChoiceOf(g_chosenRadio);
    PathTarget = choice.setting;
    CheckRadioButton(dialog, kConfigureExtractRadio, kConfigureArchiveRadio, g_chosenRadio);
    const std::string text = std::string(choice.prefix) + choice.setting;
    // The chosen radio's own caption carries the prefix and the path, so each radio shows its
    // current value.
    SetShortPathText(dialog, g_chosenRadio, text.c_str(), kRadioTextLimit);
    if (!withList) return;
    const HWND list = GetDlgItem(dialog, kConfigureDirectoryList);
    if (std::strchr(choice.setting, '%') != nullptr) {
        EnableWindow(list, FALSE);
    } else {
        EnableWindow(list, TRUE);
        FillDirectoryList(dialog, kConfigureDirectoryList, choice.setting);
    }
    SetDlgItemText(dialog, kConfigurePathEdit, "");
    SetFocus(GetDlgItem(dialog, kConfigurePathEdit));
}

void Check(HWND dialog, int id, int on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void EnableFactorControls(HWND dialog, BOOL enable) {
    for (int id : {kConfigureFactorLabel, kConfigureFactorScroll, kConfigureFactorEdit}) EnableWindow(GetDlgItem(dialog, id), enable);
}

// The number in the factor box; 0 when it holds none.
UINT TypedFactor(HWND dialog) {
    BOOL translated = FALSE;
    // Passing FALSE reads the box as unsigned. An empty box, or one holding no number, leaves
    // translated false and reads as 0, the same as a typed 0.
    const UINT value = GetDlgItemInt(dialog, kConfigureFactorEdit, &translated, FALSE);
    return translated ? value : 0;
}

// The typed factor kept within 1 to 999.
std::uint16_t TypedFactorInRange(HWND dialog) {
    // For example, an empty box or 0 gives 1, 250 stays 250, and anything above kMaxFactor gives
    // kMaxFactor.
    const UINT value = TypedFactor(dialog);
    if (value < 1) return 1;
    return static_cast<std::uint16_t>(value > kMaxFactor ? kMaxFactor : value);
}

void ShowFactor(HWND dialog) { SetDlgItemInt(dialog, kConfigureFactorEdit, g_settings.MultitaskingFactor, FALSE); }

void StepFactor(HWND dialog, WORD code) {
    UINT factor = TypedFactor(dialog);
    if (factor == 0) factor = 1;
    if (factor > 0xFFFF) factor = 0xFFFF;  // the factor is a 16-bit value
    // SB_LINEUP steps up by 10, to at most kMaxFactor, and SB_LINEDOWN steps down by 10, to no
    // less than 1: from 5, up gives 15 and down gives 1. Any other code stores the typed number (0
    // read as 1) without redisplaying it.
    if (code == SB_LINEUP) {
        factor = factor + 10 > kMaxFactor ? kMaxFactor : factor + 10;
        g_settings.MultitaskingFactor = static_cast<std::uint16_t>(factor);
        ShowFactor(dialog);
    } else if (code == SB_LINEDOWN) {
        factor = factor > 10 ? factor - 10 : 1;
        g_settings.MultitaskingFactor = static_cast<std::uint16_t>(factor);
        ShowFactor(dialog);
    } else {
        g_settings.MultitaskingFactor = static_cast<std::uint16_t>(factor);
    }
}

// Switching multitasking off keeps the factor for when it comes back on.
void ToggleMultitasking(HWND dialog) {
    // The enable state comes from the value before the change, so the controls switch on exactly
    // when the factor was 0.
    EnableFactorControls(dialog, g_settings.MultitaskingFactor == 0);
    if (g_settings.MultitaskingFactor != 0) {
        // The clamped typed value is kept so that turning multitasking back on shows it again.
        g_settings.LastMultitaskingFactor = TypedFactorInRange(dialog);
        g_settings.MultitaskingFactor = 0;
    } else {
        g_settings.MultitaskingFactor = g_settings.LastMultitaskingFactor;
        ShowFactor(dialog);
    }
    Check(dialog, kConfigureMultitask, g_settings.MultitaskingFactor != 0);
}

// Toggles a 0/1 setting; any nonzero value counts as on and becomes 0.
void Flip(HWND dialog, int id, std::int16_t* setting) {
    *setting = *setting ? 0 : 1;
    Check(dialog, id, *setting);
}

void OnInit(HWND dialog) {
    // The three other radios get their captions without touching the list. Extract comes last,
    // with the list, so it ends as the chosen radio and PathTarget points at the extract path.
    for (int radio : {kConfigureArchiveRadio, kConfigureTryOutRadio, kConfigureWorkRadio}) {
        g_chosenRadio = radio;
        RefreshPathChoice(dialog, false);
    }
    g_chosenRadio = kConfigureExtractRadio;
    RefreshPathChoice(dialog, true);
    Check(dialog, kConfigureCreateDirs, g_settings.CreateDirs);
    Check(dialog, kConfigureExitAfter, g_settings.ExitAfterUnziping);
    Check(dialog, kConfigureQuiet, g_settings.Quiet);
    Check(dialog, kConfigureOverwrite, g_settings.OverwriteFiles);
    Check(dialog, kConfigureMultitask, g_settings.MultitaskingFactor != 0);
    // The cleaning setting holds the id of the chosen button (OnCommand stores it so), which lets
    // it check that button directly.
    CheckRadioButton(dialog, kCleanOnStartup, kCleanNever, g_settings.CleanWorkDirectory);
    const bool multitasking = g_settings.MultitaskingFactor != 0;
    EnableFactorControls(dialog, multitasking);
    // With multitasking off, the factor box stays disabled and no number is shown in it.
    if (multitasking) ShowFactor(dialog);
    CenterWindow(dialog);
}

BOOL OnCommand(HWND dialog, int id, WORD code) {
    switch (id) {
        case kConfigureExtractRadio:
        case kConfigureWorkRadio:
        case kConfigureTryOutRadio:
        case kConfigureArchiveRadio:
            g_chosenRadio = id;
            RefreshPathChoice(dialog, true);
            return FALSE;
        case IDOK: {  // Enter: apply the typed path
            char entry[kPathText];
            GetDlgItemText(dialog, kConfigurePathEdit, entry, sizeof entry);
            ApplyPathEntry(entry);
            RefreshPathChoice(dialog, true);
            return FALSE;
        }
        case kConfigureDirectoryList:
            if (code == LBN_DBLCLK) {
                char selection[128] = "";
                // DlgDirSelect returns nonzero only for a directory or drive entry. The list is
                // redrawn either way.
                if (DlgDirSelect(dialog, selection, kConfigureDirectoryList)) ApplyPathEntry(selection);
                RefreshPathChoice(dialog, true);
            }
            return FALSE;
        case kConfigureExitAfter: Flip(dialog, id, &g_settings.ExitAfterUnziping); return FALSE;
        case kConfigureCreateDirs: Flip(dialog, id, &g_settings.CreateDirs); return FALSE;
        case kConfigureOverwrite: Flip(dialog, id, &g_settings.OverwriteFiles); return FALSE;
        case kConfigureQuiet: Flip(dialog, id, &g_settings.Quiet); return FALSE;
        case kCleanOnStartup:
        case kCleanOnExit:
        case kCleanNever:
            g_settings.CleanWorkDirectory = static_cast<std::int16_t>(id);
            CheckRadioButton(dialog, kCleanOnStartup, kCleanNever, id);
            return FALSE;
        case kConfigureMultitask:
            ToggleMultitasking(dialog);
            return FALSE;
        case kConfigureSaveOpts:
            // The factor in force before this press is saved.
            if (!SaveSettings())
                ErrorBox(dialog, "Cannot save the options in kelp.ini.");
            // After saving, Save Opts. goes on as OK does: the factor is clamped and the dialog
            // closes.
            [[fallthrough]];
        case kConfigureOk:
            // A factor of 0 (off) stays 0; otherwise the typed number, clamped to 1..kMaxFactor,
            // becomes the factor.
            if (g_settings.MultitaskingFactor != 0) g_settings.MultitaskingFactor = TypedFactorInRange(dialog);
            EndDialog(dialog, 1);
            return TRUE;
        case IDCANCEL:
            // Settings were already changed in place; the caller checks this flag and puts back
            // its saved copy.
            ConfigureCancelled = 1;
            EndDialog(dialog, 1);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

BOOL CHOOSEEXTRACTPATHPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInit(dialog);
            return FALSE;  // the focus is in the path box
        case WM_VSCROLL:
            // Only the factor's scroll bar, whose handle arrives in lParam, is handled here.
            if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) != kConfigureFactorScroll) return FALSE;
            StepFactor(dialog, LOWORD(wParam));
            return TRUE;
        case WM_COMMAND:
            return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        default:
            return FALSE;
    }
}
