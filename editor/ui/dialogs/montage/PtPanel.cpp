/*
 * Holds the default drawing attributes of the parts objects and moves them between memory, an
 * archive and section "face" of the host's profile. A panel without a host neither saves nor reads
 * a profile; loading then gives fixed defaults. With a host, loading prefers the live attributes
 * of another panel in the program's list and reads the profile texts when there is none. The
 * montage panel handles its face layout first and leaves the colours and styles to the base class,
 * except in an archive, where the layout stands alone.
 */
#include "editor/ui/dialogs/montage/PtPanel.h"

#include "editor/ui/dialogs/montage/PartsHost.h"
#include "editor/ui/dialogs/montage/PtProfile.h"

#include "platform/core/archive/Archive.h"

IMPLEMENT_DYNCREATE(CPtPanel, CObject)
IMPLEMENT_DYNCREATE(CMontagePanel, CPtPanel)

namespace {
constexpr int kPanelJapanese = 1041;
constexpr LPCTSTR kPanelSection = "face";
} // namespace

PtAttributes PtAttributes::Defaults(int languageId) {
    PtAttributes a;
    if (languageId == kPanelJapanese) {
        // Four colours differ here; the rest keep the member initialisers. A COLORREF has red in
        // its low byte, so 0xC8DCFF is red 255, green 220, blue 200.
        a.BrushColor = 0;
        a.BkColor = 0xC8DCFF;
        a.EyeColor = 0;
        a.BrowsColor = 0;
    }
    return a;
}

// The switch compares whole values, so a combined mask such as 3 copies nothing; a caller with
// several groups must call once for each bit. kPtRotation has no attribute here and also falls to
// the default.
void PtAttributes::CopyGroup(const PtAttributes& o, int group) {
    switch (group) {
    case kPtBrush:
        BrushStyle = o.BrushStyle;
        BrushHatch = o.BrushHatch;
        break;
    case kPtPen:
        PenStyle = o.PenStyle;
        PenWidth = o.PenWidth;
        PenWidth2 = o.PenWidth2;
        break;
    case kPtColours:
        PenColor = o.PenColor;
        BrushColor = o.BrushColor;
        BkColor = o.BkColor;
        EyeColor = o.EyeColor;
        MouColor = o.MouColor;
        BrowsColor = o.BrowsColor;
        TacheColor = o.TacheColor;
        break;
    case kPtMixMode:
        ROPMode = o.ROPMode;
        break;
    case kPtArrows:
        PenArrowBgn = o.PenArrowBgn;
        PenArrowEnd = o.PenArrowEnd;
        break;
    default:
        break;
    }
}

CPtPanel& CPtPanel::operator=(const CPtPanel& other) {
    if (&other != this)
        static_cast<PtAttributes&>(*this) = other;
    // m_pHost is left alone, so a panel keeps its own host after taking over another's attributes.
    return *this;
}

void CPtPanel::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The order and widths are the stored format: 16 bytes of pen, 12 of brush and 10 of
        // background, mix mode and arrows, 38 in all. The loading half below must change together
        // with it.
        ar << PenStyle << PenWidth << PenWidth2 << UINT(PenColor);
        ar << BrushStyle << UINT(BrushColor) << BrushHatch;
        ar << UINT(BkColor) << WORD(ROPMode) << WORD(PenArrowBgn) << WORD(PenArrowEnd);
        return;
    }
    // Starting from the current values lets the four feature colours, which the record lacks,
    // survive the assignment at the end.
    PtAttributes read = *this;
    UINT pen = 0, brush = 0, background = 0;
    WORD rop = 0, arrowBgn = 0, arrowEnd = 0;
    ar >> read.PenStyle >> read.PenWidth >> read.PenWidth2 >> pen;
    ar >> read.BrushStyle >> brush >> read.BrushHatch;
    ar >> background >> rop >> arrowBgn >> arrowEnd;
    read.PenColor = pen;
    read.BrushColor = brush;
    read.BkColor = background;
    read.ROPMode = rop;
    read.PenArrowBgn = BYTE(arrowBgn);
    read.PenArrowEnd = BYTE(arrowEnd);
    // Only a whole record replaces the attributes.
    static_cast<PtAttributes&>(*this) = read;
}

void CPtPanel::SaveProfile() {
    if (!m_pHost)
        return;
    WriteProfileColor(*m_pHost, kPanelSection, "PenColor", PenColor);
    WriteProfileColor(*m_pHost, kPanelSection, "BrushColor", BrushColor);
    WriteProfileColor(*m_pHost, kPanelSection, "BkColor", BkColor);
    WriteProfileColor(*m_pHost, kPanelSection, "EyeColor", EyeColor);
    WriteProfileColor(*m_pHost, kPanelSection, "MouColor", MouColor);
    WriteProfileColor(*m_pHost, kPanelSection, "BrowsColor", BrowsColor);
    WriteProfileColor(*m_pHost, kPanelSection, "TacheColor", TacheColor);
}

void CPtPanel::LoadProfile() {
    if (!m_pHost) {
        static_cast<PtAttributes&>(*this) = PtAttributes::Defaults(0);
        // Replaces the struct's 13 with the same mix mode that the profile branch falls back to.
        ROPMode = 9;
        return;
    }
    // This panel may be in the list itself, so it is passed over. A montage panel also satisfies
    // the cast, being derived from CPtPanel.
    IFacePanel* known = m_pHost->FindPanel([this](IFacePanel& panel) {
        return &panel != this && dynamic_cast<CPtPanel*>(&panel) != nullptr;
    });
    if (known) {
        *this = *dynamic_cast<CPtPanel*>(known);
        return;
    }
    IPartsHost& h = *m_pHost;
    const PtAttributes d = PtAttributes::Defaults(h.LanguageId());
    PenStyle = h.ReadProfileNumber(kPanelSection, "PenStyle", 6);
    PenWidth = h.ReadProfileNumber(kPanelSection, "PenWidth", 5);
    // The second width has no key of its own and follows the first.
    PenWidth2 = PenWidth;
    PenColor = ReadProfileColor(h, kPanelSection, "PenColor", d.PenColor);
    BrushStyle = h.ReadProfileNumber(kPanelSection, "BrushStyle", 3);
    BrushColor = ReadProfileColor(h, kPanelSection, "BrushColor", d.BrushColor);
    BrushHatch = h.ReadProfileNumber(kPanelSection, "BrushHatch", 0);
    BkColor = ReadProfileColor(h, kPanelSection, "BkColor", d.BkColor);
    EyeColor = ReadProfileColor(h, kPanelSection, "EyeColor", d.EyeColor);
    MouColor = ReadProfileColor(h, kPanelSection, "MouColor", d.MouColor);
    BrowsColor = ReadProfileColor(h, kPanelSection, "BrowsColor", d.BrowsColor);
    TacheColor = ReadProfileColor(h, kPanelSection, "TacheColor", d.TacheColor);
    ROPMode = h.ReadProfileNumber(kPanelSection, "ROPMode", 9);
    PenArrowBgn = BYTE(h.ReadProfileNumber(kPanelSection, "PenArrowBgn", 0));
    PenArrowEnd = BYTE(h.ReadProfileNumber(kPanelSection, "PenArrowEnd", 0));
}

void CMontagePanel::Serialize(CArchive& ar) {
    m_layout.Serialize(ar);
}

void CMontagePanel::SaveProfile() {
    if (m_pHost)
        m_layout.SaveProfile(*m_pHost);
    CPtPanel::SaveProfile();
}

void CMontagePanel::LoadProfile() {
    // The layout is read here in any case, since the base may return early with another panel's
    // attributes, and that copy brings no layout.
    if (m_pHost)
        m_layout.LoadProfile(*m_pHost);
    CPtPanel::LoadProfile();
}
