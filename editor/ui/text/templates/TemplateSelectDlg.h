// CTemplateSelectDlg: the first step of a design from a template. Lists the designs of one
// category of the template library with thumbnails and sizes; OK hands back the chosen design's
// path and stitch extent. The last category shown is kept in the profile (TP_ImportCategory).
#pragma once

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "shared/controls/GreyedTips.h"
#include "editor/ui/io/DesignThumbnails.h"
#include "editor/ui/io/ImportRules.h"
#include "editor/ui/io/MyListCtrl.h"

#include "platform/core/base/Rect.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <memory>
#include <string>
#include <vector>

class CColData;

class CTemplateSelectDlg : public CDialog, public IListPaintListener {
public:
    enum { IDD = 9270 };
    enum { ListId = 1958, CategoryLabelId = 4204, CategoryComboId = 4205 };
    static constexpr UINT FilterString = 1128;

    // installFolder holds the "Template Library"; colData gives the thumbnails' colours (may be
    // null).
    CTemplateSelectDlg(CWnd* parent, const CString& installFolder, const CColData* colData);
    ~CTemplateSelectDlg() override;

    // The chosen design's full path (empty when OK closed without a choice) and stitch extent.
    CString m_strResultPath;
    CRect m_rectResult;
    // 0 shows sizes in millimetres, else in inches; set before DoModal.
    int m_nUnit = 0;

    CMyListCtrl m_List;
    CString m_strLibraryFolder;
    CString m_strCategory;
    std::vector<CString> m_FileNames;

    // One listed design, owned by the dialog until its list item is deleted.
    struct TemplateItem {
        std::unique_ptr<CMorvSew> design;
        CRect extent;
        CString name;
        int insertion = 0;
    };
    TemplateItem* ItemAt(int index) const;
    // The category's folder, spelt as on the disk.
    CString CategoryPath(const CString& category) const;

    BOOL OnInitDialog() override;
    void OnSelchangeCategory();
    // After each paint of the list: the image list covering its first visible item.
    void OnListPainted() override;
    const CDesignThumbnailLists& Thumbnails() const { return m_Thumbs; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnDblclkTemplateList(NMHDR* header, LRESULT* result);
    afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnListItemDeleted(NMHDR* header, LRESULT* result);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FillCategoryCombo();
    void RefreshDesignList();
    void ListCategoryFiles();
    void LoadCategoryDesigns();
    BOOL ReadTemplateDesign(const CString& path, CMorvSew& design);
    void AddDesignItem(std::unique_ptr<TemplateItem> item);

    const CColData* m_pColData = nullptr;
    std::string m_strFilterList;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    std::vector<std::unique_ptr<TemplateItem>> m_Items;
    CDesignThumbnailLists m_Thumbs;
    int m_nFirstVisible = -1;
    CToolTipCtrl m_ToolTip;

public:
    // A greyed OK says why in the dialog's tip.
    CGreyedTips m_Greyed{m_ToolTip};
};
