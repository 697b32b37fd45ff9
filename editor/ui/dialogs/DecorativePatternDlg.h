// CDecorativePatternDlg: picks a ready-made border or monogram decoration from the installation's
// design library by its thumbnail. The document's decorative pattern command fits the chosen file
// into the selection's bounds, keeping its proportions when the aspect box is ticked.
#pragma once

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "shared/controls/GreyedTips.h"
#include "editor/ui/io/DesignThumbnails.h"
#include "editor/ui/io/MyListCtrl.h"

#include "platform/ui/controls/ImageList.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <memory>
#include <vector>

class CColData;

class CDecorativePatternDlg : public CDialog, public IListPaintListener {
public:
    enum { IDD = 2712 };
    enum { ListId = 1958, CategoryLabelId = 4204, CategoryComboId = 4205, AspectCheckId = 1652 };
    static constexpr UINT FilterString = 1128;
    // The two categories offered: their folders on disk; display name i is string 2024 + 13 x i.
    static constexpr int CategoryCount = 2;
    static constexpr UINT CategoryFirstString = 2024;
    static const char* const CategoryFolders[CategoryCount];

    // installFolder: the program's installation folder, which holds the "Design Library";
    // colData gives the thumbnails' thread colours (the caller's, may be null).
    CDecorativePatternDlg(CWnd* parent, const CString& installFolder, const CColData* colData);
    ~CDecorativePatternDlg() override;

    // The folder on disk of a category text (a display name, letters of either case), else the
    // text itself.
    static CString CategoryFolderOf(const CString& category);
    // The library folder and the category's folder, spelt as on the disk.
    CString CategoryPath(const CString& category) const;

    CMyListCtrl m_List;
    CString m_strResultPath;
    int m_bAspectRatio = 1;
    CString m_strLibraryFolder;
    CString m_strCategory;
    // The filter resource with NULs for its bars.
    std::string m_strFilterList;
    int m_nMinWidth = 0;
    int m_nMinHeight = 0;
    std::vector<CString> m_FileNames;

    // One listed design; the dialog owns it until its list item is deleted.
    struct PatternItem {
        std::unique_ptr<CMorvSew> design;
        CString name;
        int insertion = 0;
    };
    PatternItem* ItemAt(int index) const;
    void OnListPainted() override;

    BOOL OnInitDialog() override;
    // Lists the current category again from the disk.
    void FillList();
    void OnCategoryChanged();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnAspectClicked();
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnListItemDeleted(NMHDR* header, LRESULT* result);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void FillCategories();
    void BuildFileNames();
    void LoadThumbnails();
    BOOL ReadLibraryDesign(const CString& path, CMorvSew& design);
    void PlaceWindow();

    CWnd* m_pOwner = nullptr;
    const CColData* m_pColData = nullptr;
    std::vector<std::unique_ptr<PatternItem>> m_Items;
    CDesignThumbnailLists m_Thumbs;
    int m_nFirstVisible = -1;
    CToolTipCtrl m_ToolTip;

public:
    // A greyed OK says why in the dialog's tip.
    CGreyedTips m_Greyed{m_ToolTip};
};
