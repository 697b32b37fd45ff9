// CSketchEditListDlg (layout 1187): the threads the colour photo stitch may use, chosen by hand.
// The left list shows one chart's threads that are not usable, the right one every usable thread
// of all charts, both in the generator's colour order; the buttons move the selected rows across.
#pragma once

#include "editor/ui/attributes/colours/ThreadListCtrl.h"
#include "shared/controls/GreyedTips.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/dialogs/Dialog.h"

#include <vector>

class CColData;
class CPhotoWizard;
struct NMHDR;

class CSketchEditListDlg : public CDialog {
public:
    enum { IDD = 1187 };
    static constexpr UINT kChart = 1200, kAvailable = 1188, kUsable = 1189, kAdd = 1190, kRemove = 1191;
    static constexpr int kMostUsable = 50;

    explicit CSketchEditListDlg(CWnd* parent = nullptr);

    std::vector<int> m_Flags; // N entries
    int m_nThreadTotal = 0;
    CPhotoWizard* m_pWizard = nullptr;
    int m_nChart = 0;
    CColData* m_pColData = nullptr;
    int m_nLanguage = 0;

    BOOL OnInitDialog() override;

    void AddSelected();
    void RemoveSelected();
    void OnChartChanged();
    CThreadListCtrl& Available() { return m_Available; }
    CThreadListCtrl& Usable() { return m_Usable; }
    const std::vector<int>& AvailableRows() const { return m_AvailableMap; }
    const std::vector<int>& UsableRows() const { return m_UsableMap; }
    void UpdateButtons();
    // The greyed buttons' tips say what to select or move first.
    CGreyedTips m_Greyed;
    static constexpr UINT kAddNeedsSelection = 9809, kAddTooMany = 9810, kRemoveNeedsSelection = 9811,
                          kOkUnchanged = 9812, kOkNoneUsable = 9813;

protected:
    afx_msg void OnAdd() { AddSelected(); }
    afx_msg void OnRemove() { RemoveSelected(); }
    afx_msg void OnChart() { OnChartChanged(); }
    afx_msg void OnListChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillLists(bool usableToo);
    void MoveSelected(CThreadListCtrl& from, std::vector<int>& fromMap, CThreadListCtrl& to, std::vector<int>& toMap,
                      int flag);
    int SelectedCount(const CThreadListCtrl& list) const;
    void AddRow(CThreadListCtrl& list, std::vector<int>& map, int index);

    CThreadListCtrl m_Available;
    CThreadListCtrl m_Usable;
    std::vector<int> m_AvailableMap, m_UsableMap;
    CComboBox m_ChartCombo;
};
