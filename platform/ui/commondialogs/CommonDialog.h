// CCommonDialog: the base of the common dialogs (files, folders, colours, fonts). These are the
// window layer's own dialogs, laid out from the layer's resources with the control ids the
// programs use; a program's template (the ..._ENABLETEMPLATE flags) adds its own controls to a
// file dialog or replaces the layout of a colour or font dialog. Names the user chooses in them
// reach the program in its code page: a name the code page cannot hold is refused with a message
// and the dialog stays open.
#pragma once

#include "platform/ui/dialogs/Dialog.h"

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* parent = nullptr);
    ~CCommonDialog() override = default;

protected:
    DECLARE_MESSAGE_MAP()
};
