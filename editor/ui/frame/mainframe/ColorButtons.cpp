// The ribbon's thread colour buttons: the colour setters that store a chosen colour as a default
// of new objects and repaint the buttons, the buttons' refresh from the selection, the
// sewing-order window's parts or the defaults, and the dispatch of a colour from the colour pane.
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "charts/ColData.h"
#include "editor/ui/parts/EditorApplication.h"
#include "editor/ui/frame/mainframe/ContextRules.h"

#include <optional>

namespace {

constexpr UINT kLineColorButton = 313;
constexpr UINT kRegionColorButton = 315;
constexpr UINT kStitchColorButton = 8952;
constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

COLORREF CMainFrame::SwatchOf(int color) const {
    IEditorApplication* app = App();
    if (color == -1 || !app)
        return kWhite;
    return app->GetColData().GetRGBValue(UINT(color));
}

std::vector<IThreadColorButton*> CMainFrame::ColorButtons(UINT id) {
    std::vector<IThreadColorButton*> buttons;
    CMFCRibbonElementArray elements;
    m_wndRibbonBar.GetElementsByID(id, elements);
    // Elements of other classes under the id (the plain button before the colour panes land)
    // have no swatch.
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (auto* button = dynamic_cast<IThreadColorButton*>(elements[i]))
            buttons.push_back(button);
    return buttons;
}

void CMainFrame::PaintSwatches(UINT id, int color) {
    for (IThreadColorButton* button : ColorButtons(id))
        button->SetColor(SwatchOf(color));
}

void CMainFrame::SetLineColor(int color) {
    SetDefault(&CSewDefaults::lineColor, color);
    PaintSwatches(kLineColorButton, color);
}

void CMainFrame::SetTextLineColor(int color) {
    SetDefault(&CSewDefaults::textLineColor, color);
    PaintSwatches(kLineColorButton, color);
}

void CMainFrame::SetMonogramLineColor(int color) {
    SetDefault(&CSewDefaults::monogramLineColor, color);
    PaintSwatches(kLineColorButton, color);
}

void CMainFrame::SetTextRegionColor(int color) {
    SetDefault(&CSewDefaults::textRegionColor, color);
    PaintSwatches(kRegionColorButton, color);
}

void CMainFrame::SetSmallTextRegionColor(int color) {
    SetDefault(&CSewDefaults::smallTextRegionColor, color);
    PaintSwatches(kRegionColorButton, color);
}

void CMainFrame::SetMonogramRegionColor(int color) {
    SetDefault(&CSewDefaults::monogramRegionColor, color);
    PaintSwatches(kRegionColorButton, color);
}

void CMainFrame::SetPunchColor(int color) {
    SetDefault(&CSewDefaults::punchColor, color);
    PaintSwatches(kRegionColorButton, color);
}

void CMainFrame::SetStitchColor(int color) {
    PaintSwatches(kStitchColorButton, color);
}

void CMainFrame::SetRegionColor(int color) {
    SetDefault(&CSewDefaults::regionColor, color);
    const std::optional<CSewDefaults> d = Defaults();
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    for (IThreadColorButton* button : ColorButtons(kRegionColorButton)) {
        if (!view || !selection || view->GetSelectionCount() == 0) {
            if (d && d->regionGradation && d->regionUseColor2 && !PartsSelected())
                button->SetColors(SwatchOf(color), SwatchOf(d->regionColor2));
            else
                button->SetColor(SwatchOf(color));
            continue;
        }
        BOOL two = FALSE;
        if (selection->GetSelectionPathRegionTwoColor(two) && two) {
            int second = -1;
            if (!selection->GetSelectionPathRegionColor2(second))
                second = -1;
            button->SetColors(SwatchOf(color), SwatchOf(second));
        } else {
            button->SetColor(SwatchOf(color));
        }
    }
}

void CMainFrame::SetRegionColor2(int color) {
    SetDefault(&CSewDefaults::regionColor2, color);
    const std::optional<CSewDefaults> d = Defaults();
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    for (IThreadColorButton* button : ColorButtons(kRegionColorButton)) {
        if (PartsSelected()) {
            button->SetColor(SwatchOf(color));
            continue;
        }
        int first = -1;
        if (!view || !selection || view->GetSelectionCount() == 0)
            first = d ? d->regionColor : -1;
        else if (!selection->GetSelectionColor(EColorPart::Region, first))
            first = -1;
        button->SetColors(SwatchOf(first), SwatchOf(color));
    }
}

BOOL CMainFrame::UpdateColorButtons(UINT id, int& color, EColorPart part) {
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    const std::optional<CSewDefaults> d = Defaults();
    for (IThreadColorButton* button : ColorButtons(id)) {
        int second = -2; // none
        if (!GetSafeHwnd()) {
            button->SetColor(SwatchOf(color));
            continue;
        }
        if (ISewingOrderWindow* order = SewingOrder(); order && PartsSelected()) {
            if (!order->GetCommonColor(color))
                color = -1;
            button->SetColor(SwatchOf(color));
            continue;
        }
        if (!view || !selection || view->GetSelectionCount() == 0) {
            color = d ? DefaultColorOf(*d, part) : -1;
            if (part == EColorPart::Region && d && d->regionGradation && d->regionUseColor2)
                second = d->regionColor2;
        } else {
            BOOL two = FALSE;
            if (part == EColorPart::Region && selection->GetSelectionPathRegionTwoColor(two) && two) {
                if (!selection->GetSelectionColor(part, color))
                    color = -1;
                if (!selection->GetSelectionPathRegionColor2(second))
                    second = -1;
            } else if (!selection->GetSelectionColor(part, color)) {
                color = -1;
                button->SetColor(kWhite);
                continue;
            }
        }
        if (second != -2)
            button->SetColors(SwatchOf(color), SwatchOf(second));
        else
            button->SetColor(SwatchOf(color));
    }
    return TRUE;
}

int CMainFrame::DefaultColorOf(const CSewDefaults& d, EColorPart part) {
    switch (part) {
    case EColorPart::Line: return d.lineColor;
    case EColorPart::Region: return d.regionColor;
    case EColorPart::Punch: return d.punchColor;
    case EColorPart::TextRegion: return d.textRegionColor;
    case EColorPart::SmallTextRegion: return d.smallTextRegionColor;
    case EColorPart::MonogramRegion: return d.monogramRegionColor;
    case EColorPart::TextLine: return d.textLineColor;
    case EColorPart::MonogramLine: return d.monogramLineColor;
    default: return -1;
    }
}

void CMainFrame::UpdateStitchColorButton() {
    int color = -1;
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    if (ISewingOrderWindow* order = SewingOrder(); order && PartsSelected()) {
        if (!order->GetCommonColor(color))
            color = -1;
    } else if (view && selection && !selection->GetSelectionColor(EColorPart::Stitch, color)) {
        color = -1;
    }
    PaintSwatches(kStitchColorButton, color);
}

void CMainFrame::ApplyThreadColor(int part, int color) {
    IEditingSelection* selection = Selection();
    const UINT context = m_nCurrentContext;
    const bool outline = ContextRules::IsOutlineCategory(context);
    const bool text = context == ContextRules::ContextText;
    bool refreshPane = false;
    EColorPart target;
    BOOL second = FALSE;
    if (part == 0 && outline) {
        SetLineColor(color);
        target = EColorPart::Line;
    } else if (part == 0 && text && m_nTextSubKind == 0) {
        SetTextLineColor(color);
        target = EColorPart::TextLine;
        refreshPane = true;
    } else if (part == 0 && text && m_nTextSubKind == 2) {
        SetMonogramLineColor(color);
        target = EColorPart::MonogramLine;
        refreshPane = true;
    } else if (part == 1 && outline) {
        SetRegionColor(color);
        target = EColorPart::Region;
    } else if (part == 1 && context == ContextRules::ContextPunch) {
        SetPunchColor(color);
        target = EColorPart::Punch;
    } else if (part == 1 && text && m_nTextSubKind == 0) {
        SetTextRegionColor(color);
        target = EColorPart::TextRegion;
        refreshPane = true;
    } else if (part == 1 && text && m_nTextSubKind == 2) {
        SetMonogramRegionColor(color);
        target = EColorPart::MonogramRegion;
        refreshPane = true;
    } else if (part == 1 && text && m_nTextSubKind == 1) {
        SetSmallTextRegionColor(color);
        target = EColorPart::SmallTextRegion;
    } else if (part == 1 && context == ContextRules::ContextStitch) {
        SetStitchColor(color);
        target = EColorPart::Stitch;
    } else if (part == 2 && m_Flags.shapeRegion) {
        SetRegionColor2(color);
        target = EColorPart::Region;
        second = TRUE;
    } else {
        return;
    }
    if (selection) {
        selection->SetSelectionColor(target, color, second);
        selection->InvalidateSelection();
    }
    if (refreshPane)
        if (auto* sewAttr = dynamic_cast<ISewAttrPane*>(m_pSewAttrPane.get()); sewAttr && m_pSewAttrPane->GetSafeHwnd())
            sewAttr->UpdateFromSelection(FALSE, TRUE);
}
