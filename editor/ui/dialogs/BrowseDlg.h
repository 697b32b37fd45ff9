// CBrowseDlg: the design files of one folder as thumbnails with their names; a design can be
// looked at larger, and the chosen one is returned. The Open dialog's browse button runs it.
#pragma once

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "shared/controls/GreyedTips.h"
#include "editor/ui/io/DesignThumbnails.h"
#include "editor/ui/io/MyListCtrl.h"

#include "platform/ui/dialogs/Dialog.h"

#include <memory>
#include <optional>
#include <vector>

class CColData;

class CBrowseDlg : public CDialog, public IListPaintListener {
public:
    enum { IDD = 2210 };
    static constexpr int MinWidth = 300, MinHeight = 200;

    CBrowseDlg(const CString& okText, CWnd* parent = nullptr);
    ~CBrowseDlg() override;

    // With its trailing separator.
    CString m_strFolder;
    // The opener's file (full path) comes up selected; after OK the chosen file's name.
    CString m_strCurrentPath;
    // The names shown, in order; those that cannot be read are removed.
    std::vector<CString> m_FileNames;
    const CColData* m_pColData = nullptr;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnListPainted() override;
    void OnPreview();

    // Only the native files are shown when the OK text is the Open dialog's own.
    BOOL IsNativeOnly() const;
    CListCtrl& List() { return m_List; }
    // The greyed OK and Preview say in their tips to select a design.
    CGreyedTips m_Greyed;
    static constexpr UINT kSelectFirst = 9818, kSelectToPreview = 9819;
    const CDesignThumbnailLists& Thumbnails() const { return m_Thumbs; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void LoadDesigns();
    void UpdateButtons();
    void Layout(int cx, int cy);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnListDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    CString m_strOkText;
    CMyListCtrl m_List;
    std::vector<std::unique_ptr<CMorvSew>> m_Designs;
    CDesignThumbnailLists m_Thumbs;
    int m_nFirstVisible = -1;
};

// "BrowseDlgRect": the stored window rectangle, nothing for a malformed text.
std::optional<CRect> ParseBrowseDlgRect(const CString& text);

// Runs the dialog over the names; the chosen path (folder and name), empty when cancelled.
CString RunDesignBrowser(CWnd* parent, const CString& okText, const CString& folder, const CString& selected,
                         const std::vector<CString>& names, const CColData* colData);
