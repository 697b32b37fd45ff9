// The catalogue commands of the design browser's document: the CSV list (32787) and the HTML
// catalogue (32786) of the listed designs (the selected ones when any are), each with its save
// dialog, its stored folder and its reports. The frame passes its commands here first.
#pragma once

#include "browser/catalogues/HtmlCatalogue.h"

#include "platform/framework/CmdTarget.h"

#include <functional>

class CCmdUI;
class ICatalogueHost;
class CDesignListView;
class CLeftView;
class CWnd;

class CCatalogueCommands : public CCmdTarget {
public:
    static constexpr UINT kHtmlCatalogue = 32786;
    static constexpr UINT kCsvList = 32787;
    static constexpr UINT kProgressDialog = 2240;
    static constexpr UINT kProgressBar = 2241;
    static constexpr UINT kProgressText = 2242;

    CCatalogueCommands() = default;
    ~CCatalogueCommands() override = default;

    // The host gives the folders and the language (none: the documents folder stays empty, the
    // language is "1033").
    void Attach(CWnd* frame, CLeftView* tree, CDesignListView* list, const CColData* colData, BOOL japanese,
                std::function<BOOL()> metric, ICatalogueHost* host);
    // Folder mode, the focus on the tree or the list (or its grid), designs listed.
    BOOL CanWriteCatalogue() const;
    // The designs the catalogues list: the selected rows in list order, else every row.
    std::vector<HtmlCatalogueRow> CatalogueRows() const;
    DesignFieldContext FieldContext() const;

    afx_msg void OnCsvList();
    afx_msg void OnHtmlCatalogue();

protected:
    afx_msg void OnUpdateCatalogue(CCmdUI* ui);
    DECLARE_MESSAGE_MAP()

private:
    // The folder the save dialog opens in, from the setting (the documents folder when empty).
    CString StartFolder(const char* setting) const;
    void ReportOpenFailure(const CString& path, int error) const;
    // With the system's error number, when it gave one (0: none).
    void ReportWriteFailure(const CString& path, int error) const;

    CWnd* m_pFrame = nullptr;
    CLeftView* m_pTree = nullptr;
    CDesignListView* m_pList = nullptr;
    const CColData* m_pColData = nullptr;
    BOOL m_bJapanese = FALSE;
    std::function<BOOL()> m_IsMetric;
    ICatalogueHost* m_pHost = nullptr;
};
