// Window styles, the control classes and their messages.
//
// Control classes: "Button", "Static", "Edit", "ListBox", "ScrollBar" and the
// control library's "BorBtn" (picture push button), "BorCheck" (check box),
// "BorRadio" (radio button) and "BorShade" (frame or line).  The dialog class
// is "BorDlg".  Every control is a window procedure that keeps its own state.
#pragma once

#include <string>

#include "platform/window.h"

// Window styles.
inline constexpr DWORD WS_POPUP = 0x80000000u;
inline constexpr DWORD WS_CHILD = 0x40000000u;
inline constexpr DWORD WS_MINIMIZE = 0x20000000u;
inline constexpr DWORD WS_VISIBLE = 0x10000000u;
inline constexpr DWORD WS_DISABLED = 0x08000000u;
inline constexpr DWORD WS_BORDER = 0x00800000u;
inline constexpr DWORD WS_CAPTION = 0x00C00000u;
inline constexpr DWORD WS_VSCROLL = 0x00200000u;
inline constexpr DWORD WS_SYSMENU = 0x00080000u;
inline constexpr DWORD WS_GROUP = 0x00020000u;
inline constexpr DWORD WS_TABSTOP = 0x00010000u;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000u;  // on top-level windows
inline constexpr DWORD DS_MODALFRAME = 0x00000080u;

// Buttons (also "BorBtn", "BorCheck", "BorRadio": the low four bits).
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
inline constexpr DWORD BS_CHECKBOX = 0x2;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3;
inline constexpr DWORD BS_RADIOBUTTON = 0x4;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
inline constexpr DWORD BS_TYPEMASK = 0xF;
// "BorBtn": a picture only, not a command (it sends no notification).
inline constexpr DWORD BBS_BITMAP = 0x8000;

inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr WORD BN_CLICKED = 0;
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;

// "BorShade" styles.
inline constexpr DWORD BSS_GROUP = 1;  // a sunken frame, titled when it has text
inline constexpr DWORD BSS_HDIP = 2;   // a horizontal line
inline constexpr DWORD BSS_VDIP = 3;   // a vertical line

// Static text.
inline constexpr DWORD SS_LEFT = 0x0;
inline constexpr DWORD SS_CENTER = 0x1;
inline constexpr DWORD SS_RIGHT = 0x2;

// Edit boxes.  EM_SETSEL takes the selection packed in the long parameter:
// MAKELPARAM(start, end), an end of 0xFFFF (or any end past the text) meaning
// the end of the text, a start of 0xFFFF removing the selection.  EM_GETSEL
// returns MAKELONG(start, end) and stores them through non-null wParam/lParam
// pointers to DWORD.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;

// List boxes.  Texts are copied in and out; LB_GETTEXT's buffer must hold
// LB_GETTEXTLEN + 1 bytes.  LB_ADDSTRING keeps a sorted list sorted (letters
// compared without regard to case); LB_INSERTSTRING never sorts (-1 = at the
// end).  LB_GETSELITEMS fills an int array (wParam = its capacity).
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_MULTICOLUMN = 0x0200;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
inline constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_SELITEMRANGEEX = 0x0183;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETSEL = 0x0185;          // wParam TRUE/FALSE, lParam index or -1 (all)
inline constexpr UINT LB_SETCURSEL = 0x0186;       // single selection; -1 clears
inline constexpr UINT LB_GETSEL = 0x0187;
inline constexpr UINT LB_GETCURSEL = 0x0188;       // multiple selection: the caret entry
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_SELECTSTRING = 0x018C;
inline constexpr UINT LB_DIR = 0x018D;             // wParam attributes, lParam file pattern
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_FINDSTRING = 0x018F;      // prefix match after wParam (-1 = from the start)
inline constexpr UINT LB_GETSELCOUNT = 0x0190;
inline constexpr UINT LB_GETSELITEMS = 0x0191;
inline constexpr UINT LB_SETTABSTOPS = 0x0192;     // wParam count, lParam int array in dialog units
inline constexpr UINT LB_SETCOLUMNWIDTH = 0x0195;
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT LB_SELITEMRANGE = 0x019B;    // wParam TRUE/FALSE, lParam MAKELPARAM(first, last)
inline constexpr UINT LB_SETCARETINDEX = 0x019E;
inline constexpr UINT LB_GETCARETINDEX = 0x019F;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr LRESULT LB_OKAY = 0;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;

// Directory listing attributes (LB_DIR, DlgDirList).  Files are listed by
// name; a subdirectory as "[name]", the parent directory as "[..]" and a
// drive as "[-x-]".  DDL_EXCLUSIVE lists only the kinds asked for (with
// DDL_DIRECTORY | DDL_DRIVES: no files at all).
inline constexpr UINT DDL_READWRITE = 0x0000;
inline constexpr UINT DDL_READONLY = 0x0001;
inline constexpr UINT DDL_HIDDEN = 0x0002;
inline constexpr UINT DDL_SYSTEM = 0x0004;
inline constexpr UINT DDL_DIRECTORY = 0x0010;
inline constexpr UINT DDL_ARCHIVE = 0x0020;
inline constexpr UINT DDL_DRIVES = 0x4000;
inline constexpr UINT DDL_EXCLUSIVE = 0x8000;

// Entry `index` of a list box as text (LB_GETTEXTLEN, then LB_GETTEXT into a
// buffer of that size); "" when the list has no such entry.
std::string ListEntryText(HWND list, int index);

// Fills the list box with the entries matching pathSpec.  A directory part of
// pathSpec ("c:\dl\*.zip", "d:*.arj") is made the current drive and directory
// first, and pathSpec is left holding the file part alone; the static control
// (when its id is not 0) shows the current directory.  Returns 0, changing
// nothing, when the directory cannot be entered.
int DlgDirList(HWND dialog, char* pathSpec, int listBoxId, int staticPathId, UINT attributes);
// The selected entry of the list in the form a path is built from: "name\"
// for a subdirectory, "..\" for the parent, "x:" for a drive, the bare name
// for a file.  Returns nonzero for a directory or drive, 0 for a file (and
// an empty text when nothing is selected).  Writes at most 128 bytes.
BOOL DlgDirSelect(HWND dialog, char* buffer, int listBoxId);
BOOL DlgDirSelectEx(HWND dialog, char* buffer, int size, int listBoxId);

// Scroll bars (class "ScrollBar", style SBS_VERT): a click on an arrow sends
// WM_VSCROLL to the parent with SB_LINEUP or SB_LINEDOWN, then SB_ENDSCROLL.
inline constexpr DWORD SBS_VERT = 0x0001;
inline constexpr WORD SB_LINEUP = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_ENDSCROLL = 8;

// WM_GETDLGCODE answers: what keys a control wants from the dialog manager.
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// The picture resources of a "BorBtn": 1000 x k + its id for k = 1 to 6
// (normal, pressed and focused, each for high- and low-resolution displays);
// a picture-only button (BBS_BITMAP) has k = 1 and 2 only.  0 when there is no
// such picture.
int BorBtnPictureId(HWND button, int k);
// The text drawn on a button's picture: its caption, or for a button whose
// caption is the placeholder "Button" the face its template gives ("Exit").
// Mnemonics and headless answers use this text.
const char* ButtonFace(HWND button);
