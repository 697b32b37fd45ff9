// What the document template makes while the design document and the editing view have not
// landed: a plain document and a scroll view that shows an empty design page; and the document
// manager that tells whether the user cancelled its save prompt.
#pragma once

#include "platform/ui/docview/DocManager.h"
#include "platform/ui/docview/Document.h"
#include "platform/ui/docview/ScrollView.h"

class CPlainDesignDoc : public CDocument {
    DECLARE_DYNCREATE(CPlainDesignDoc)
public:
    CPlainDesignDoc() = default;
};

class CPageView : public CScrollView {
    DECLARE_DYNCREATE(CPageView)
public:
    // The page: 100 x 100 mm at 3.78 pixels a millimetre, in the middle of the view.
    static constexpr int PageWidth = 378;
    static constexpr int PageHeight = 378;

    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;

protected:
    CPageView() = default;
};

class CShellDocManager : public CDocManager {
    DECLARE_DYNAMIC(CShellDocManager)
public:
    void OnFileNew() override;
    // FALSE when the last new design was refused (the user cancelled the save prompt).
    BOOL IsNotCancelled() const { return m_bNotCancelled; }

private:
    BOOL m_bNotCancelled = TRUE;
};
