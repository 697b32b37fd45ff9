// CNameDropListDlgView: the small preview inside the name drop and template dialogs. It shows the
// whole design page fitted into its client area, with the hoop, the design's parts in a given
// sewing order and a dotted red mark on every name field. It renders into a kept picture only
// when asked (UpdatePreview); painting only copies that picture. A click is passed to the parent
// as command 9326.
#pragma once

#include "editor/model/services/SewOrderElement.h"

#include "platform/core/base/Rect.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/docview/View.h"

class CHoopdeskDoc;

class CNameDropListDlgView : public CView {
public:
    static constexpr UINT ControlId = 9306;
    static constexpr UINT ClickedCommand = 9326;

    // How the design is fitted: window extent and origin in design units, viewport in pixels.
    struct Mapping {
        CSize windowExt;
        CSize viewportExt;
        CPoint windowOrg;
    };
    // The fit of the objects' extent (or the page alone when there is none) united with the page,
    // with a margin of a twentieth of its longer side (at least 10 units), into a client area of
    // cw x ch pixels, centred across the direction that has room to spare.
    static Mapping ComputeMapping(const CRect* objects, const CRect& page, int cw, int ch);

    // A visible child of parent over rect; the design and its page come from document.
    CNameDropListDlgView(const CRect& rect, CWnd* parent, CHoopdeskDoc& document);
    ~CNameDropListDlgView() override;

    // Renders the parts of the list (object, part pairs in sewing order) into the kept picture
    // and repaints.
    void UpdatePreview(const CSewOrderList& list);

    BOOL HasPreview() const { return m_Preview.GetSafeHandle() != nullptr; }
    const CBitmap& GetPreview() const { return m_Preview; }

    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnDraw(CDC* dc) override;

protected:
    void PostNcDestroy() override {}
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    void RenderPreview(const CSewOrderList& list);
    void MarkNameFields(CDC* dc);

    CHoopdeskDoc& m_Doc;
    Mapping m_Mapping{};
    CBitmap m_Preview;
};
