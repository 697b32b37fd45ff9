#include "editor/ui/frame/app/DocumentAdapter.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/document/WrkSheet.h"
#include "editor/model/objects/base/EmbObj.h"

#include "platform/gdi/objects/GdiTypes.h"

#include <algorithm>
#include <type_traits>

namespace {

// Where each of the ribbon's defaults lives in the document, one row read both ways.
struct DocDefaultHome {
    int CSewDefaults::*field;
    int (*get)(const CHoopdeskDoc&);
    void (*set)(CHoopdeskDoc&, int);
};

#define DOC_DEFAULT_HOME(field, member)                                                                      \
    {                                                                                                        \
        &CSewDefaults::field, [](const CHoopdeskDoc& doc) { return int(doc.member); },                       \
            [](CHoopdeskDoc& doc, int value) {                                                               \
                doc.member = static_cast<std::remove_cvref_t<decltype(doc.member)>>(value);                  \
            }                                                                                                \
    }

// The letters' unkeyed values keep the letter record's order: after the region density the pair
// of region kinds (the last two of the values the text dialogs read), after the pull compensation
// the pairs of region sewing, line sewing and line kind (text first, monogram second).
constexpr int kLetterRegionSew = 0;
constexpr int kLetterLineSew = 1;
constexpr int kLetterLineKind = 2;
constexpr int kLetterTextOf = 0;
constexpr int kLetterMonogramOf = 1;
// The triples of fonts and letter sizes: text, small text, monogram.
constexpr int kTripleText = 0;
constexpr int kTripleSmallText = 1;
constexpr int kTripleMonogram = 2;

const DocDefaultHome kDocDefaultHomes[] = {
    DOC_DEFAULT_HOME(lineSew, m_PathSewing.m_bLineSew),
    DOC_DEFAULT_HOME(lineKind, m_PathSewing.m_LineKind),
    DOC_DEFAULT_HOME(lineColor, m_PathSewing.m_nLineColor),
    DOC_DEFAULT_HOME(regionSew, m_PathSewing.m_bRegionSew),
    DOC_DEFAULT_HOME(regionKind, m_PathSewing.m_RegionKind),
    DOC_DEFAULT_HOME(regionColor, m_PathSewing.m_nRegionColor),
    DOC_DEFAULT_HOME(regionColor2, m_PathSewing.m_Attr.Get<PathAttr::RegionColor2>()),
    DOC_DEFAULT_HOME(regionGradation, m_PathSewing.m_Attr.Get<PathAttr::RegionGradation>()),
    DOC_DEFAULT_HOME(regionUseColor2, m_PathSewing.m_Attr.Get<PathAttr::RegionUseColor2>()),
    DOC_DEFAULT_HOME(punchKind, m_PunchSewing.m_BlockKind),
    DOC_DEFAULT_HOME(punchColor, m_PunchSewing.m_nColor),
    DOC_DEFAULT_HOME(textFont, m_TextDefaults.m_nFontType[kTripleText]),
    DOC_DEFAULT_HOME(smallTextFont, m_TextDefaults.m_nFontType[kTripleSmallText]),
    DOC_DEFAULT_HOME(monogramFont, m_TextDefaults.m_nFontType[kTripleMonogram]),
    DOC_DEFAULT_HOME(textSize, m_TextDefaults.m_nLetterSize[kTripleText]),
    DOC_DEFAULT_HOME(smallTextSize, m_TextDefaults.m_nLetterSize[kTripleSmallText]),
    DOC_DEFAULT_HOME(monogramSize, m_TextDefaults.m_nLetterSize[kTripleMonogram]),
    DOC_DEFAULT_HOME(textLineSew, m_TextDefaults.m_nPairs[kLetterLineSew][kLetterTextOf]),
    DOC_DEFAULT_HOME(monogramLineSew, m_TextDefaults.m_nPairs[kLetterLineSew][kLetterMonogramOf]),
    DOC_DEFAULT_HOME(textRegionSew, m_TextDefaults.m_nPairs[kLetterRegionSew][kLetterTextOf]),
    DOC_DEFAULT_HOME(monogramRegionSew, m_TextDefaults.m_nPairs[kLetterRegionSew][kLetterMonogramOf]),
    DOC_DEFAULT_HOME(textLineKind, m_TextDefaults.m_nPairs[kLetterLineKind][kLetterTextOf]),
    DOC_DEFAULT_HOME(monogramLineKind, m_TextDefaults.m_nPairs[kLetterLineKind][kLetterMonogramOf]),
    DOC_DEFAULT_HOME(textRegionKind, m_TextDefaults.m_nInputLast[kLetterTextOf]),
    DOC_DEFAULT_HOME(monogramRegionKind, m_TextDefaults.m_nInputLast[kLetterMonogramOf]),
    DOC_DEFAULT_HOME(textLineColor, m_nTextLineColor),
    DOC_DEFAULT_HOME(monogramLineColor, m_nMonogramLineColor),
    DOC_DEFAULT_HOME(textRegionColor, m_nTextRegionColor),
    DOC_DEFAULT_HOME(monogramRegionColor, m_nMonogramRegionColor),
    DOC_DEFAULT_HOME(smallTextRegionColor, m_nSmallTextRegionColor),
    DOC_DEFAULT_HOME(cornerRadius, m_nCornerRadius),
};
#undef DOC_DEFAULT_HOME

// The page's two palette indexes: around the hoop, and the hoop's own.
struct AdapterPageColorPair {
    int back = 0;
    int page = 0;
};
AdapterPageColorPair AdapterPageColors(const CWrkSheet& sheet) {
    AdapterPageColorPair colors;
    int custom = 0, id = 0, rotate = 0, partial = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0.0f;
    sheet.GetSheet(&custom, &id, &hoop, &rotate, &size, &partial, &overlap, &colors.back, &colors.page);
    return colors;
}

// The page drawn for a window that shows the area.
class CAreaPageView : public IPageView {
public:
    explicit CAreaPageView(const CRect& area) : m_Area(area) {}
    CRect GetClientRectInDesign() const override { return m_Area; }

private:
    CRect m_Area;
};

} // namespace

CSewDefaults SewDefaultsOf(const CHoopdeskDoc& document) {
    CSewDefaults defaults;
    for (const DocDefaultHome& home : kDocDefaultHomes)
        defaults.*home.field = home.get(document);
    return defaults;
}

void StoreSewDefaults(CHoopdeskDoc& document, const CSewDefaults& defaults) {
    for (const DocDefaultHome& home : kDocDefaultHomes)
        home.set(document, defaults.*home.field);
}

BOOL CDocumentAdapter::Attach(CDocument* document) {
    m_pDoc = dynamic_cast<CHoopdeskDoc*>(document);
    return m_pDoc != nullptr;
}

void CDocumentAdapter::InvalidateStitchData() {
    m_pDoc->InvalidateStitchData();
}

void CDocumentAdapter::ResetDesignProperties() {
    m_pDoc->ResetDesignProperties();
}

void CDocumentAdapter::UpdateStatusText(CString& out) {
    out = m_pDoc->UpdateStatusText();
}

int CDocumentAdapter::GetDisplayMode() const {
    // The document keeps no display mode of its own: a new design leaves the realistic display
    // for the stitches.
    return 1;
}

CRect CDocumentAdapter::GetPageRect() const {
    return m_pDoc->m_WrkSheet.GetSheetRect();
}

void CDocumentAdapter::SetTextLogFont(const LOGFONT* font) {
    m_pDoc->SetTextLogFont(font);
}

void CDocumentAdapter::SetMonogramLogFont(const LOGFONT* font) {
    m_pDoc->SetMonogramLogFont(font);
}

void CDocumentAdapter::ResetSmallTextLogFont() {
    m_pDoc->ResetSmallTextLogFont();
}

CSize CDocumentAdapter::GetSheetSize() const {
    return m_pDoc->m_WrkSheet.GetSheetSize();
}

BOOL CDocumentAdapter::IsHoop2() const {
    return m_pDoc->m_WrkSheet.IsHoop2();
}

BOOL CDocumentAdapter::IsMultiNeedleHoop() const {
    return m_pDoc->IsMultiNeedleHoop();
}

CSewDefaults CDocumentAdapter::GetSewDefaults() const {
    return SewDefaultsOf(*m_pDoc);
}

void CDocumentAdapter::SetSewDefaults(const CSewDefaults& defaults) {
    StoreSewDefaults(*m_pDoc, defaults);
}

BOOL CDocumentAdapter::GetObjectsBoundRect(CRect& bounds) const {
    bool any = false;
    for (POSITION pos = m_pDoc->m_ObjList.GetHeadPosition(); pos;) {
        auto* object = dynamic_cast<CEmbObj*>(m_pDoc->m_ObjList.GetNext(pos));
        if (!object)
            continue;
        CRect rect = *object->GetBoundRect();
        rect.NormalizeRect();
        // A straight line's flat rectangle still widens the extent, so no union that skips
        // empty rectangles.
        if (!any) {
            bounds = rect;
            any = true;
            continue;
        }
        bounds.SetRect(std::min(bounds.left, rect.left), std::min(bounds.top, rect.top),
                       std::max(bounds.right, rect.right), std::max(bounds.bottom, rect.bottom));
    }
    return any ? TRUE : FALSE;
}

COLORREF CDocumentAdapter::GetPageBackColor() const {
    return PALETTEINDEX(WORD(AdapterPageColors(m_pDoc->m_WrkSheet).back));
}

COLORREF CDocumentAdapter::GetHoopColor() const {
    return PALETTEINDEX(WORD(AdapterPageColors(m_pDoc->m_WrkSheet).page));
}

void CDocumentAdapter::DrawHoop(CDC* dc, const CRect& windowArea) {
    const CAreaPageView view(windowArea);
    m_pDoc->m_WrkSheet.DrawHoop(dc, &view);
}

void CDocumentAdapter::DrawStitches(CDC* dc, CView*, BOOL objects) {
    // The document reads the editing view through its own services.
    m_pDoc->DrawStitches(dc, objects);
}

void CDocumentAdapter::OnImportFromTraceforge() {
    m_pDoc->OnImportFromTraceforge();
}

HWND CDocumentAdapter::GetAwaitedSender() const {
    return m_pDoc->GetAwaitedSender();
}

void CDocumentAdapter::SetSharedMemorySize(int width, int height) {
    m_pDoc->SetSharedMemorySize(width, height);
}

void CDocumentAdapter::SetSharedMemoryData(const BYTE* bytes, size_t size) {
    m_pDoc->SetSharedMemoryData(bytes, size);
}

BOOL CDocumentAdapter::ImportFileFromPath(LPCTSTR path) {
    return m_pDoc->ImportFileFromPath(path);
}

BOOL CDocumentAdapter::ReadStitchFileAsDesign(LPCTSTR path) {
    return m_pDoc->ReadStitchFileAsDesign(path);
}

void CDocumentAdapter::ImportCardDesign(CMExeEmb* design) {
    m_pDoc->ImportCardDesign(design);
}

CString CDocumentAdapter::GetDesignTitle() const {
    return m_pDoc->GetTitle();
}

BOOL CDocumentAdapter::SaveCopyAs(LPCTSTR path) {
    return m_pDoc->SaveCopyAs(path);
}

BOOL CDocumentAdapter::HasCutworkLines() const {
    return m_pDoc->HasCutworkLines();
}

BOOL CDocumentAdapter::IsCustomPage() const {
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, back = 0, page = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0;
    m_pDoc->m_WrkSheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &back, &page);
    return custom != 0;
}

BOOL CDocumentAdapter::IsLinkRefusedHoop() const {
    const CWrkSheet& sheet = m_pDoc->m_WrkSheet;
    return sheet.IsHoop12() || sheet.IsHoop13() || sheet.IsHoop19();
}
