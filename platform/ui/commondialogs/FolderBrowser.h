// The folder browser: SHBrowseForFolder shows the file system's folders as a tree (from
// BROWSEINFO::pidlRoot, else from the user's home folder and the root) and answers the chosen
// folder as an item list, which SHGetPathFromIDList turns into a path and CoTaskMemFree (or
// ILFree) frees. The program's callback hears BFFM_INITIALIZED when the browser is up (and may
// send it BFFM_SETSELECTION with a path to open it on a folder) and BFFM_SELCHANGED whenever the
// user moves to another folder. A folder whose path the program's code page cannot hold, or that
// is longer than MAX_PATH, is refused with a message and the browser stays open.
#pragma once

#include "platform/ui/windows/UiTypes.h"

constexpr int MAX_PATH = 260;

// A folder of the file system, made by the layer; free it with CoTaskMemFree or ILFree.
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;

using BFFCALLBACK = int (*)(HWND window, UINT message, LPARAM lParam, LPARAM data);

struct BROWSEINFO {
    HWND hwndOwner = nullptr;
    PCIDLIST_ABSOLUTE pidlRoot = nullptr; // the tree's only root; null: home and the root folder
    LPTSTR pszDisplayName = nullptr;      // out: the chosen folder's name (MAX_PATH bytes)
    LPCTSTR lpszTitle = nullptr;          // the text above the tree
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0; // handed to the callback
    int iImage = 0;
};
using LPBROWSEINFO = BROWSEINFO*;

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x0002;
constexpr UINT BIF_STATUSTEXT = 0x0004;
constexpr UINT BIF_RETURNFSANCESTORS = 0x0008;
constexpr UINT BIF_EDITBOX = 0x0010;
constexpr UINT BIF_VALIDATE = 0x0020;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;
constexpr UINT BIF_USENEWUI = BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
constexpr UINT BIF_NONEWFOLDERBUTTON = 0x0200;

// To the callback.
constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SELCHANGED = 2; // lParam: the folder (valid during the call)
// To the browser's window.
constexpr UINT BFFM_SETSTATUSTEXT = 0x0400 + 100; // lParam: the text (with BIF_STATUSTEXT)
constexpr UINT BFFM_ENABLEOK = 0x0400 + 101;      // lParam: enable
constexpr UINT BFFM_SETSELECTION = 0x0400 + 102;  // wParam TRUE: lParam a path; FALSE: an item list
constexpr UINT BFFM_SETOKTEXT = 0x0400 + 105;     // lParam: the text
constexpr UINT BFFM_SETEXPANDED = 0x0400 + 106;   // as BFFM_SETSELECTION, and opens the folder

// The chosen folder, or null when the user cancelled.
PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFO info);
// The folder's path in the code page into path (MAX_PATH bytes); FALSE when there is none.
BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE item, LPTSTR path);
// An item list of a folder's path (code page, / or \ between names); null when it is not one.
PIDLIST_ABSOLUTE ILCreateFromPath(LPCTSTR path);
void ILFree(ITEMIDLIST* item);
void CoTaskMemFree(void* memory);
