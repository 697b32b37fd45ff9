// The text category's controls and the rectangle category's radius: the font combo's list and
// font, the text line and region kind combos, the text size and corner radius entries with their
// lists in millimetres or inches and their ranges.
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "geometry/Units.h"

#include "editor/ui/parts/EditorApplication.h"
#include "editor/ui/frame/mainframe/ContextRules.h"
#include "editor/ui/frame/mainframe/TextValueRules.h"

#include "geometry/EMath.h"

#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/ribbon/RibbonComboBox.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

constexpr UINT kFontCombo = 302;
constexpr UINT kTextLineKindCombo = 377;
constexpr UINT kTextRegionKindCombo = 1123;
constexpr UINT kTextSizeCombo = 1122;
constexpr UINT kCornerRadiusCombo = 1120;
constexpr const char* kAppSection = "Hoopdesk";

} // namespace

std::vector<IFontCombo*> CMainFrame::FontCombos() {
    std::vector<IFontCombo*> combos;
    CMFCRibbonElementArray elements;
    m_wndRibbonBar.GetElementsByID(kFontCombo, elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (auto* combo = dynamic_cast<IFontCombo*>(elements[i]))
            combos.push_back(combo);
    return combos;
}

BOOL CMainFrame::IsInches() const {
    IEditingView* view = View();
    return view && view->GetUnit() != 0;
}

// ---- the font combo ----

void CMainFrame::UpdateTextFontControls() {
    FontControls(TextValueRules::PlainText);
}

void CMainFrame::UpdateSmallTextFontControls() {
    FontControls(TextValueRules::SmallText);
}

void CMainFrame::UpdateMonogramFontControls() {
    FontControls(TextValueRules::Monogram);
}

void CMainFrame::FontControls(int subKind) {
    const std::optional<CSewDefaults> defaults = Defaults();
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    const bool selected = view && selection && view->GetSelectionCount() > 0;
    for (IFontCombo* combo : FontCombos()) {
        combo->SetFontKind(subKind);
        int font = -1;
        if (subKind == TextValueRules::SmallText) {
            if (selected) {
                if (!selection->GetSelectionSmallTextFont(font))
                    font = -1;
            } else if (defaults) {
                font = defaults->smallTextFont;
            }
            combo->SelectFontId(font);
            continue;
        }
        const BOOL monogram = subKind == TextValueRules::Monogram;
        // A TrueType font shows its face; a font that differs, nothing.
        const auto show = [&](BOOL common, const LOGFONT& face) {
            if (!common)
                combo->SelectFontId(-1);
            else if (font == -1)
                combo->SelectTrueTypeFace(face);
            else
                combo->SelectFontId(font);
        };
        if (selected) {
            m_bLineControlsApply = selection->SelectionUsesStandardFonts();
            LOGFONT face{};
            show(selection->GetSelectionTextFont(monogram, font, face), face);
        } else if (ISewingOrderWindow* order = SewingOrder(); order && PartsSelected()) {
            LOGFONT face{};
            show(order->GetCommonTextFont(font, face), face);
        } else if (defaults) {
            font = monogram ? defaults->monogramFont : defaults->textFont;
            m_bLineControlsApply = font == -1 || TextValueRules::IsStandardFont(font);
            combo->SelectFontId(font);
            // New texts in a TrueType face: the face last chosen for them.
            CWinApp* app = AfxGetApp();
            if (font == -1 && app) {
                const CString face =
                    app->GetProfileString(kAppSection, monogram ? "FontMonogramTTFName" : "FontTTFName", "");
                LOGFONT lf{};
                std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
                if (!face.IsEmpty())
                    combo->SelectTrueTypeFace(lf);
            }
        }
    }
    m_nTextSubKind = subKind;
    if (subKind == TextValueRules::SmallText) {
        m_bLineControlsApply = FALSE;
        m_bRegionControlsApply = FALSE;
        return;
    }
    m_bRegionControlsApply = m_bLineControlsApply;
    if (subKind == TextValueRules::PlainText)
        m_Flags.text = TRUE;
    else
        m_Flags.monogram = TRUE;
}

void CMainFrame::ApplyFontChoice(const LOGFONT* given) {
    IEditorDocument* document = EditorDocument();
    IEditingSelection* selection = Selection();
    CWinApp* app = AfxGetApp();
    if (!document || !selection || !app)
        return;
    // The document's face follows the font: the chosen TrueType face, or none for any other font.
    // A given face is the document's already.
    const auto storeFace = [&](int font, IFontCombo& combo, void (IEditorDocument::*set)(const LOGFONT*),
                               const char* faceKey) {
        if (given)
            return;
        LOGFONT face{};
        if (font != -1) {
            (document->*set)(nullptr);
        } else if (combo.GetTrueTypeLogFont(face)) {
            (document->*set)(&face);
            app->WriteProfileString(kAppSection, faceKey, face.lfFaceName);
        }
    };
    for (IFontCombo* combo : FontCombos()) {
        int font = 0;
        if (!combo->GetChosenFontId(font))
            continue;
        const CRect before = selection->GetSelectionDeviceRect();
        switch (combo->GetFontKind()) {
        case TextValueRules::SmallText:
            SetDefault(&CSewDefaults::smallTextFont, font);
            app->WriteProfileInt(kAppSection, "SmallFontType", font);
            if (!given)
                document->ResetSmallTextLogFont();
            break;
        case TextValueRules::Monogram:
            SetDefault(&CSewDefaults::monogramFont, font);
            app->WriteProfileInt(kAppSection, "MonogramFontType", font);
            storeFace(font, *combo, &IEditorDocument::SetMonogramLogFont, "FontMonogramTTFName");
            break;
        default:
            SetDefault(&CSewDefaults::textFont, font);
            app->WriteProfileInt(kAppSection, "FontType", font);
            storeFace(font, *combo, &IEditorDocument::SetTextLogFont, "FontTTFName");
            break;
        }
        // The choice heads the recent fonts of the text and monogram lists.
        if (!given && combo->GetFontKind() != TextValueRules::SmallText)
            combo->RememberChoice();
        selection->SetSelectionFont(combo->GetFontKind(), font);
        InvalidateAroundEdit(before);
    }
    UpdateRibbonContext(FALSE);
}

void CMainFrame::OnFontCombo() {
    ApplyFontChoice();
}

void CMainFrame::OnUpdateFontCombo(CCmdUI* cmdUI) {
    IEditingView* view = View();
    cmdUI->Enable(view && m_nCurrentContext == ContextRules::ContextText && !view->IsHighlightTimerRunning() &&
                  !view->IsTextInputOpen());
}

// ---- the text line and region kind combos ----

BOOL CMainFrame::UpdateTextRegionSewControls(BOOL off) {
    if (off) {
        m_bRegionColorDisabled = TRUE;
        return TRUE;
    }
    m_bRegionColorDisabled = FALSE;
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(m_wndRibbonBar.FindByID(kTextRegionKindCombo, TRUE));
    if (m_nCurrentContext != ContextRules::ContextText)
        return combo != nullptr;
    const std::optional<CSewDefaults> defaults = Defaults();
    if (m_nTextSubKind == TextValueRules::SmallText) {
        int color = defaults ? defaults->smallTextRegionColor : -1;
        UpdateColorButtons(315, color, EColorPart::SmallTextRegion);
        if (combo)
            combo->SelectItem(-1);
        return combo != nullptr;
    }
    const BOOL monogram = m_nTextSubKind == TextValueRules::Monogram;
    if (defaults) {
        int color = monogram ? defaults->monogramRegionColor : defaults->textRegionColor;
        UpdateColorButtons(315, color, monogram ? EColorPart::MonogramRegion : EColorPart::TextRegion);
    }
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    int item = -1;
    int kind = 0;
    BOOL on = FALSE;
    if (view && selection && view->GetSelectionCount() > 0) {
        const BOOL common = selection->GetSelectionTextKind(monogram, TRUE, kind);
        if (selection->SelectionUsesStandardFonts()) {
            if (selection->GetSelectionTextSew(monogram, TRUE, on) && on && common)
                item = ComboIndexFromRegionKind(kind);
        } else if (common) {
            item = ComboIndexFromRegionKind(kind);
        }
    } else if (ISewingOrderWindow* order = SewingOrder(); order && PartsSelected()) {
        if (order->GetCommonSewKind(TRUE, kind))
            item = ComboIndexFromRegionKind(kind);
    } else if (defaults) {
        const CSewDefaults& d = *defaults;
        const int font = monogram ? d.monogramFont : d.textFont;
        const BOOL sewn = monogram ? d.monogramRegionSew : d.textRegionSew;
        // Fonts made of regions only always show their region kind.
        if (sewn || font >= 600 || (font >= 300 && font <= 399) || font == 24 || font == 28)
            item = ComboIndexFromRegionKind(monogram ? d.monogramRegionKind : d.textRegionKind);
    }
    if (combo)
        combo->SelectItem(item);
    (monogram ? m_Flags.monogramRegion : m_Flags.textRegion) = TRUE;
    return combo != nullptr;
}

BOOL CMainFrame::UpdateTextLineSewControls(BOOL off) {
    if (off) {
        m_bLineColorDisabled = TRUE;
        return TRUE;
    }
    m_bLineColorDisabled = FALSE;
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(m_wndRibbonBar.FindByID(kTextLineKindCombo, TRUE));
    if (m_nCurrentContext != ContextRules::ContextText)
        return combo != nullptr;
    if (m_nTextSubKind == TextValueRules::SmallText) {
        if (combo)
            combo->SelectItem(-1);
        return combo != nullptr;
    }
    const BOOL monogram = m_nTextSubKind == TextValueRules::Monogram;
    const std::optional<CSewDefaults> defaults = Defaults();
    if (defaults) {
        int color = monogram ? defaults->monogramLineColor : defaults->textLineColor;
        UpdateColorButtons(313, color, monogram ? EColorPart::MonogramLine : EColorPart::TextLine);
    }
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    int item = -1;
    int kind = 0;
    BOOL on = FALSE;
    if (view && selection && view->GetSelectionCount() > 0) {
        if (selection->SelectionUsesStandardFonts() && selection->GetSelectionTextSew(monogram, FALSE, on) && on &&
            selection->GetSelectionTextKind(monogram, FALSE, kind))
            item = ComboIndexFromLineKind(kind);
    } else if (ISewingOrderWindow* order = SewingOrder(); order && PartsSelected()) {
        if (order->GetCommonSewKind(FALSE, kind))
            item = ComboIndexFromLineKind(kind);
    } else if (defaults) {
        const CSewDefaults& d = *defaults;
        const int font = monogram ? d.monogramFont : d.textFont;
        const BOOL sewn = monogram ? d.monogramLineSew : d.textLineSew;
        if (sewn && (font == -1 || TextValueRules::IsStandardFont(font)))
            item = ComboIndexFromLineKind(monogram ? d.monogramLineKind : d.textLineKind);
    }
    if (combo)
        combo->SelectItem(item);
    (monogram ? m_Flags.monogramLine : m_Flags.textLine) = TRUE;
    return combo != nullptr;
}

void CMainFrame::OnTextRegionKindCombo() {
    const int item = ChosenItem(kTextRegionKindCombo);
    IEditorDocument* document = EditorDocument();
    IEditingSelection* selection = Selection();
    if (item < 0 || m_nCurrentContext != ContextRules::ContextText || !document || !selection)
        return;
    // The text region list holds satin, fill and programmable fill in kind order.
    const int kind = RegionKindFromComboIndex(item);
    const CRect before = selection->GetSelectionDeviceRect();
    if (m_nTextSubKind == TextValueRules::PlainText) {
        SetDefault(&CSewDefaults::textRegionKind, kind);
        selection->SetSelectionTextKind(FALSE, TRUE, kind);
        InvalidateAroundEdit(before);
    } else if (m_nTextSubKind == TextValueRules::Monogram) {
        SetDefault(&CSewDefaults::monogramRegionKind, kind);
        selection->SetSelectionTextKind(TRUE, TRUE, kind);
        InvalidateAroundEdit(before);
    }
    if (auto* sewAttr = dynamic_cast<ISewAttrPane*>(m_pSewAttrPane.get()); sewAttr && m_pSewAttrPane->GetSafeHwnd())
        sewAttr->UpdateFromSelection(FALSE, TRUE);
}

void CMainFrame::OnTextLineKindCombo() {
    const int kind = LineKindFromComboIndex(ChosenItem(kTextLineKindCombo));
    IEditorDocument* document = EditorDocument();
    IEditingSelection* selection = Selection();
    if (kind == -1 || m_nCurrentContext != ContextRules::ContextText || !document || !selection)
        return;
    const BOOL monogram = m_nTextSubKind == TextValueRules::Monogram;
    if (m_nTextSubKind == TextValueRules::PlainText || monogram) {
        SetDefault(monogram ? &CSewDefaults::monogramLineKind : &CSewDefaults::textLineKind, kind);
        const CRect before = selection->GetSelectionDeviceRect();
        selection->SetSelectionTextKind(monogram, FALSE, kind);
        InvalidateAroundEdit(before);
    }
    if (auto* sewAttr = dynamic_cast<ISewAttrPane*>(m_pSewAttrPane.get()); sewAttr && m_pSewAttrPane->GetSafeHwnd())
        sewAttr->UpdateFromSelection(FALSE, TRUE);
}

void CMainFrame::OnUpdateTextRegionKindCombo(CCmdUI* cmdUI) {
    IEditingView* view = View();
    const BOOL enable = view && m_nCurrentContext == ContextRules::ContextText && !m_bRegionColorDisabled &&
                        m_nTextSubKind != TextValueRules::SmallText && !view->IsTextInputOpen() &&
                        (view->IsHighlightTimerRunning() || !m_bRegionControlsApply || RegionSewingState());
    EnableSewKindCombo(cmdUI, enable);
}

void CMainFrame::OnUpdateTextLineKindCombo(CCmdUI* cmdUI) {
    IEditingView* view = View();
    const BOOL enable = view && m_nCurrentContext == ContextRules::ContextText && !m_bLineColorDisabled &&
                        m_nTextSubKind != TextValueRules::SmallText && !view->IsTextInputOpen() &&
                        (view->IsHighlightTimerRunning() || (LineSewingState() && m_bLineControlsApply));
    EnableSewKindCombo(cmdUI, enable);
}

// ---- the size and radius entries ----

int CMainFrame::SmallTextFontForSize() {
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    int font = 300;
    if (view && selection && view->GetSelectionCount() > 0) {
        if (!selection->GetSelectionSmallTextFont(font))
            font = 300;
        return font;
    }
    for (IFontCombo* combo : FontCombos())
        if (combo->GetChosenFontId(font))
            return font;
    return 300;
}

void CMainFrame::FillTextSizeList() {
    if (FontCombos().empty())
        return;
    const bool inches = IsInches() != FALSE;
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    const bool selected = view && selection && view->GetSelectionCount() > 0;
    for (CMFCRibbonComboBox* combo : CombosOf(kTextSizeCombo)) {
        m_bSizeList = TRUE;
        combo->RemoveAllItems();
        int font = 0;
        bool fontsDiffer = false;
        if (m_nTextSubKind == TextValueRules::SmallText) {
            if (selected) {
                fontsDiffer = !selection->GetSelectionSmallTextFont(font);
                if (fontsDiffer) {
                    font = 300;
                    m_bSizeList = FALSE;
                }
            } else {
                font = SmallTextFontForSize();
            }
        }
        for (const CString& text : TextValueRules::TextSizeList(m_nTextSubKind, font, inches))
            combo->AddItem(text, 0);
        if (!selected) {
            const std::optional<CSewDefaults> d = Defaults();
            if (!d)
                continue;
            float size = float(m_nTextSubKind == TextValueRules::SmallText  ? d->smallTextSize
                               : m_nTextSubKind == TextValueRules::Monogram ? d->monogramSize
                                                                            : d->textSize) /
                         10.0f;
            if (m_nTextSubKind == TextValueRules::SmallText && !PartsSelected()) {
                int stored = d->smallTextSize;
                size = TextValueRules::SmallTextSize(size, font, &stored);
                if (stored != d->smallTextSize)
                    SetDefault(&CSewDefaults::smallTextSize, stored);
            }
            m_fTextSize = size;
            combo->SetEditText(TextValueRules::EntryText(size, inches));
            continue;
        }
        int tenths = 0;
        if (!selection->GetSelectionTextSize(tenths) || fontsDiffer) {
            combo->SelectItem(-1);
            combo->SetEditText("");
            continue;
        }
        m_fTextSize = float(tenths) / 10.0f;
        combo->SetEditText(TextValueRules::EntryText(m_fTextSize, inches));
    }
}

void CMainFrame::FillCornerRadiusList() {
    const bool inches = IsInches() != FALSE;
    const std::optional<CSewDefaults> defaults = Defaults();
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    for (CMFCRibbonComboBox* combo : CombosOf(kCornerRadiusCombo)) {
        combo->RemoveAllItems();
        for (const CString& text : TextValueRules::CornerRadiusList(inches))
            combo->AddItem(text, 0);
        if (view && selection && view->GetSelectionCount() > 0) {
            int radius = 0;
            if (!selection->GetSelectionCornerRadius(radius)) {
                combo->SelectItem(-1);
                combo->SetEditText("");
                continue;
            }
            m_fCornerRadius = float(radius) / 10.0f;
        } else {
            m_fCornerRadius =
                Tools().GetRectKind() == 0 || !defaults ? 0.0f : float(defaults->cornerRadius) / 10.0f;
        }
        combo->SetEditText(TextValueRules::EntryText(m_fCornerRadius, inches));
    }
}

CString CMainFrame::EntryTextOf(UINT id) {
    auto* combo = dynamic_cast<CMFCRibbonComboBox*>(m_wndRibbonBar.FindByID(id, TRUE));
    if (!combo)
        return CString();
    const int item = combo->GetCurSel();
    // A chosen item of the list, else what was typed.
    if (item >= 0 && combo->GetEditText() == CString(combo->GetItem(item)))
        return combo->GetItem(item);
    return combo->GetEditText();
}

void CMainFrame::DoDataExchange(CDataExchange* dx) {
    CFrameWndEx::DoDataExchange(dx);
    const bool inches = IsInches() != FALSE;
    const auto exchange = [&](UINT id, float& value, const TextValueRules::CRange& range) {
        auto* combo = dynamic_cast<CMFCRibbonComboBox*>(m_wndRibbonBar.FindByID(id, TRUE));
        // The typed number is in the unit shown; the value is kept in millimetres.
        const float typed = value;
        DDV_MinMaxFloat(dx, typed, range.min, range.max);
        if (inches)
            value = Units::InchesToMmSingle(typed);
        if (combo)
            combo->SetEditText(inches ? TextValueRules::EntryText(value, true) : TextValueRules::EntryText(value, false));
    };
    if (m_bSizeExchange && !FontCombos().empty() && m_wndRibbonBar.FindByID(kTextSizeCombo, TRUE)) {
        const int font = m_nTextSubKind == TextValueRules::SmallText ? SmallTextFontForSize() : 0;
        exchange(kTextSizeCombo, m_fTextSize, TextValueRules::TextSizeRange(m_nTextSubKind, font, inches));
    }
    if (m_bRadiusExchange)
        exchange(kCornerRadiusCombo, m_fCornerRadius, TextValueRules::CornerRadiusRange(inches));
}

void CMainFrame::OnTextSizeCombo() {
    IEditorDocument* document = EditorDocument();
    IEditingSelection* selection = Selection();
    if (!document || !selection)
        return;
    const float old = m_fTextSize;
    m_fTextSize = float(std::atof(EntryTextOf(kTextSizeCombo).GetString()));
    if (m_fTextSize == old)
        return;
    m_bSizeExchange = TRUE;
    const BOOL valid = UpdateData(TRUE);
    m_bSizeExchange = FALSE;
    if (!valid)
        return;
    const int size = int(m_fTextSize * 10.0f);
    SetDefault(m_nTextSubKind == TextValueRules::SmallText  ? &CSewDefaults::smallTextSize
               : m_nTextSubKind == TextValueRules::Monogram ? &CSewDefaults::monogramSize
                                                            : &CSewDefaults::textSize,
               size);
    const CRect before = selection->GetSelectionDeviceRect();
    selection->SetSelectionTextSize(size);
    InvalidateAroundEdit(before);
}

void CMainFrame::OnCornerRadiusCombo() {
    IEditorDocument* document = EditorDocument();
    IEditingSelection* selection = Selection();
    if (!document || !selection)
        return;
    const float old = m_fCornerRadius;
    m_fCornerRadius = float(std::atof(EntryTextOf(kCornerRadiusCombo).GetString()));
    if (m_fCornerRadius == old)
        return;
    m_bRadiusExchange = TRUE;
    const BOOL valid = UpdateData(TRUE);
    m_bRadiusExchange = FALSE;
    if (!valid)
        return;
    const int radius = CEMath::round(m_fCornerRadius * 10.0f);
    SetDefault(&CSewDefaults::cornerRadius, radius);
    const CRect before = selection->GetSelectionDeviceRect();
    selection->SetSelectionCornerRadius(radius);
    InvalidateAroundEdit(before);
    Tools().SetRectKind(radius != 0 ? 1 : 0);
}

void CMainFrame::OnUpdateTextSizeCombo(CCmdUI* cmdUI) {
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    cmdUI->Enable(m_nCurrentContext == ContextRules::ContextText && view && m_bSizeList &&
                  !view->IsHighlightTimerRunning() && !view->IsTextInputOpen() &&
                  !(selection && view->GetSelectionCount() > 0 && selection->SelectionHasEnvelopeText()));
}

void CMainFrame::OnUpdateCornerRadiusCombo(CCmdUI* cmdUI) {
    IEditingView* view = View();
    IEditingSelection* selection = Selection();
    BOOL enable = FALSE;
    if (m_nCurrentContext == ContextRules::ContextRect && view) {
        const IEditorTools& tools = Tools();
        enable = (m_nFrameMode == FrameModeRectangle && !tools.IsCurveDrawing() && !tools.IsPunchDrawing() &&
                  !tools.IsLayoutCopyRunning()) ||
                 (selection && view->GetSelectionCount() > 0 && selection->SelectionIsAllRects());
    }
    cmdUI->Enable(enable);
}
