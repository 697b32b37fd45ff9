// The montage's thin dialog bases: the parts property sheet (no Apply, no Help), the chooser's
// dialog and the montage page; and the filling of a combo box from one string resource.
#pragma once

#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/sheets/PropertySheet.h"

class CComboBox;

class CPtPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CPtPropertySheet)
public:
    explicit CPtPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPtPropertySheet(LPCTSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
    // Without Apply and Help, on the sheet and on every page.
    INT_PTR DoModal() override;

protected:
    // No help topics exist: a help request is answered and shows nothing.
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    DECLARE_MESSAGE_MAP()
};

class CDialogHelp : public CDialog {
    DECLARE_DYNAMIC(CDialogHelp)
public:
    explicit CDialogHelp(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}
};

class CPropertyPageHelp : public CPropertyPage {
    DECLARE_DYNAMIC(CPropertyPageHelp)
public:
    explicit CPropertyPageHelp(UINT templateId) : CPropertyPage(templateId) {}
};

// Empties the combo box and adds the pieces of string `id` between separators (an empty piece
// too); a missing string leaves the box as it was.
void FillComboFromResource(CComboBox* combo, UINT id, char separator);
