// CCommonDialog: the base of the common dialogs (files, folders, colours, fonts). These are the
// window layer's own dialogs, laid out from the layer's resources with the control ids the
// programs use; a program's template (the ..._ENABLETEMPLATE flags) adds its own controls to a
// file dialog or replaces the layout of a colour or font dialog. Names the user chooses in them
// reach the program in its code page: a name the code page cannot hold is refused with a message
// and the dialog stays open.
#pragma once

#include "platform/ui/dialogs/Dialog.h"

// The standard controls of the common dialogs, by the ids the programs use.
constexpr int chx1 = 0x0410;    // file dialog: read-only; font dialog: strike-out
constexpr int chx2 = 0x0411;    // font dialog: underline
constexpr int psh3 = 0x0402;    // font dialog: Apply (with CF_APPLY)
constexpr int pshHelp = 0x040e; // Help (with the ..._SHOWHELP flags)
constexpr int grp1 = 0x0430;    // font dialog: the effects
constexpr int grp2 = 0x0431;    // font dialog: the sample
constexpr int stc5 = 0x0444;    // font dialog: the sample text
constexpr int stc6 = 0x0445;    // font dialog: the description of the font
constexpr int stc32 = 0x045f;   // a program's file dialog template: where the standard controls go
constexpr int lst1 = 0x0460;    // file dialog: the files
constexpr int cmb1 = 0x0470;    // file dialog: the types; font dialog: the face
constexpr int cmb2 = 0x0471;    // file dialog: the folder and its parents; font dialog: the style
constexpr int cmb3 = 0x0472;    // font dialog: the size
constexpr int cmb4 = 0x0473;    // font dialog: the colour
constexpr int cmb5 = 0x0474;    // font dialog: the script
constexpr int cmb13 = 0x047c;   // file dialog: the name
constexpr int edt1 = 0x0480;    // file dialog: the name, as older programs call it

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* parent = nullptr);
    ~CCommonDialog() override = default;

protected:
    DECLARE_MESSAGE_MAP()
};
