// CEditUserHoopDlg (layout 1747): the user's list of hoops of free size, each with a name. It works
// on a copy of the page's list; OK rewrites the user hoop file whole and hands the new list back
// (the opener gives it to the page). Sizes are typed in the editor's unit.
#pragma once

#include "editor/model/document/WrkSheet.h"
#include "shared/controls/GreyedTips.h"

#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>
#include <string>
#include <vector>

class CEditUserHoopDlg : public CDialog {
public:
    enum { IDD = 1747 };
    static constexpr UINT WidthId = 7015, WidthSpinId = 7016, HeightId = 7012, HeightSpinId = 7013, CommentId = 1748,
                          ListId = 1405, AddId = 1415, UpId = 1410, DownId = 1411, DeleteId = 1413,
                          WidthUnitId = 1666, HeightUnitId = 1672;
    static constexpr const char* kWriteFailed = "Failed to open User Hoop Information File!";

    // hoops: the page's user hoops; filePath: the user hoop file.
    CEditUserHoopDlg(std::vector<UserHoopInfo> hoops, std::string filePath, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // The list as the dialog holds it (after OK: as written).
    const std::vector<UserHoopInfo>& Hoops() const { return m_Hoops; }

    int m_nInch = 0;
    int m_nLanguage = 0;
    float m_fWidth = 100.0f;
    float m_fHeight = 100.0f;
    CString m_strComment;
    int m_bSaved = 0;
    // For tests: a failure of a step of the file's writing.
    std::function<int(CWrkSheet::UserHoopWriteStep)> m_WriteFault;
    // Each greyed button's tip says why.
    CGreyedTips m_Greyed;

protected:
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnDelete();
    afx_msg void OnSelChange();
    afx_msg void OnWidthSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnHeightSpinDelta(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

    void UpdateButtons();
    void InsertLine(int index, const UserHoopInfo& hoop);
    void Move(int from, int to);
    void SpinDelta(CSpinButtonCtrl& spin, UINT editId, LRESULT* result);
    CString LineText(const UserHoopInfo& hoop) const;

    CListBox m_List;
    CSpinButtonCtrl m_WidthSpin;
    CSpinButtonCtrl m_HeightSpin;
    std::vector<UserHoopInfo> m_Hoops;
    std::string m_strFile;
    int m_nSpinning = 0;
};
