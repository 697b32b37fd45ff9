// CTemplateOutputDlg: the third step of a design from a template. Shows the finished design and
// writes it, as often as asked, to a target offered at that moment: the card writer, the link
// program's folders, a removable drive or a machine mounted as a drive; the file takes the
// template's file name. OK (only after an output succeeded) goes on to the next design, Back (1182)
// returns to the text editing, Finish (9274) leaves the design in the editor.
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/image/controls/BitmapPickerCombo.h"
#include "editor/ui/text/templates/TemplateOutputHost.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/dialogs/Dialog.h"

#include <vector>

class CTemplateOutputDlg : public CDialog {
public:
    enum { IDD = 9273 };
    enum { TargetComboId = 9275, OutputId = 9276, BackId = 1182, FinishId = 9274, PreviewId = 9277 };
    enum : UINT { CardBitmap = 9278, LinkBitmap = 9279, MachineBitmap = 9281, DriveBitmap = 9282 };
    enum : UINT { CardText = 9313, LinkText = 9314, MachineText = 9315, NoLabelText = 9317 };

    CTemplateOutputDlg(CWnd* parent, ITemplateOutputHost& host);

    // Set before each DoModal: its file name names every file written.
    CString m_strTemplatePath;

    struct Target {
        UINT bitmap = 0;
        CString text;
    };
    // The card writer, the link program when one of its machines was found, then the removable
    // drives and machine drives in the order of the volume list.
    std::vector<Target> ListOutputTargets();
    void FillTargetCombo();
    // Called on device changes while the dialog is open.
    void RefreshTargets();
    void OnOutput();

    BOOL OnInitDialog() override;

    // Each target with its picture: the card writer, the link program, a machine drive, a
    // removable drive.
    CBitmapPickerCombo m_TargetCombo;
    // Each greyed button's tip says why.
    CGreyedTips m_Greyed;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnBack();
    afx_msg void OnFinish();
    afx_msg void OnPaint();
    // Drives that come and go while the dialog is open show up at once.
    afx_msg BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    DECLARE_MESSAGE_MAP()

private:
    const CBitmap* TargetBitmap(UINT id) const;
    void OutputToDrive(const CString& root, const CString& name);
    CRect PreviewRect();

    ITemplateOutputHost& m_Host;
    CBitmap m_CardBitmap, m_LinkBitmap, m_MachineBitmap, m_DriveBitmap;
};
