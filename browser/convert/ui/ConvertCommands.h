// The conversion command (32777) with its output dialog (144), and the DST settings command
// (32792) with its dialog (32792).
#pragma once

#include "browser/convert/ConvertDesigns.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/messages/CmdTarget.h"

#include <functional>

class CCmdUI;
class CDataExchange;
class CDesignListView;
class CLeftView;

class CConvertDlg : public CDialog {
public:
    enum { IDD = 144 };
    explicit CConvertDlg(CWnd* parent = nullptr);

    int folderType = 0;
    CString folder;
    int format = 0;
    CString formatText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void UpdateFolderControls();
    void Browse();

    CComboBox m_Formats;
};

class CDSTSetDlg : public CDialog {
public:
    enum { IDD = 32792 };
    explicit CDSTSetDlg(CWnd* parent = nullptr);
    int importJumps = 3;
    int exportJumps = 3;
    // The design list reads its DST designs again after a change of the import setting.
    std::function<void(int importJumps)> m_ImportChanged;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    CSpinButtonCtrl m_ImportSpin, m_ExportSpin;
};

class CConvertCommands : public CCmdTarget {
public:
    CConvertCommands(CWnd& frame, CLeftView& tree, CDesignListView& list);
    std::function<BOOL()> m_ListFocused;
    // The documents folder the output folder starts at.
    std::function<CString()> m_DocumentsFolder;
    // Where the output folder starts when the stored one is not there.
    std::function<CString()> m_SaveFolder;

    // The run over the selection with the dialog's choices; the number of files written. The
    // run's end is said in the status bar ("47 of 50 designs converted to JEF in <folder>") and
    // the designs not converted are listed with their reasons.
    int ConvertSelection(int folderType, const CString& folder, const CString& format);
    // What the last run said at its end (the status line, the list of designs not converted).
    const CString& LastStatus() const { return m_strLastStatus; }
    const CString& LastSummary() const { return m_strLastSummary; }

protected:
    afx_msg void OnConvert();
    afx_msg void OnUpdateConvert(CCmdUI* ui);
    afx_msg void OnDstSettings();
    DECLARE_MESSAGE_MAP()

private:
    CWnd& m_Frame;
    CLeftView& m_Tree;
    CDesignListView& m_List;
    CString m_strLastStatus;
    CString m_strLastSummary;
};
