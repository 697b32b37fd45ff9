/*
 * Fills the chooser's lists, keeps its recent fonts and paints its rows. A fill collects item
 * texts in m_arrItems and passes them on to the combo box's m_items, so after it an index means
 * the same entry in both and in the separators. Opening the list first paints the catalogue fonts
 * into strips, which the row painter then copies; other entries are painted directly. Choosing a
 * font rewrites the recent list and refills the chooser. The selected letters and the unit are
 * read from the source whenever they are needed.
 */
#include "editor/ui/text/chooser/FontRibbonComboBox.h"

#include "shared/letters/TTFontList.h"
#include "editor/ui/text/chooser/FontPreviewDrawing.h"

#include "platform/core/base/Exceptions.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>

namespace {

constexpr int kChooserMaxRecent = 5;
// Codes and icon names pair up by index and must stay in the same order.
constexpr WORD kChooserCategoryCodes[5] = {'A', 'a', '0', '&', 0xC4};
constexpr const char* kChooserCategoryIcons[5] = {"UPPERCASE_LETTER_S_BMP", "LOWERCASE_LETTER_S_BMP",
                                                  "NUMBER_LETTER_S_BMP", "SYMBOL_LETTER_S_BMP",
                                                  "ACCENT_LETTER_S_BMP"};

// User fonts from 600 up and TrueType faces with id -1 fall outside. They have their samples drawn
// from letters and get no cached strip; the faces share one id, so a strip could not be found by
// it.
bool ChooserIsCatalogueFont(int id) {
    return (id >= 0 && id <= 94) || (id >= 300 && id <= 599);
}

// The file part stays empty: a face "Arial" gives "-1,Arial,".
CString ChooserTrueTypeItem(const CString& face) {
    return "-1," + face + ",";
}

} // namespace

// Creation by runtime class uses the default constructor, which leaves the chooser without a
// source until CopyFrom brings one.
IMPLEMENT_DYNCREATE(CFontRibbonComboBox, CMFCRibbonComboBox)

CFontRibbonComboBox::CFontRibbonComboBox() : CMFCRibbonComboBox(0, FALSE, -1, nullptr, -1) {
    SetUp();
}

CFontRibbonComboBox::CFontRibbonComboBox(UINT id, int width, std::shared_ptr<IFontChooserSource> source)
    : CMFCRibbonComboBox(id, FALSE, width, nullptr, -1), m_pSource(std::move(source)) {
    SetUp();
}

CFontRibbonComboBox::~CFontRibbonComboBox() {
    ClearSampleCache();
}

// Kind -1 matches none of the lists, so the first SetFontKind with 0, 1 or 2 fills. The two recent
// lists are stored under separate names and hold up to five entries each.
void CFontRibbonComboBox::SetUp() {
    m_pRecentFonts = std::make_unique<CRecentUsedStringList>("Recent Font List", "Font%d", kChooserMaxRecent);
    m_pRecentMonogramFonts =
        std::make_unique<CRecentUsedStringList>("Recent Monogram Font List", "Font%d", kChooserMaxRecent);
    SetDropDownHeight(kDropDownHeight);
    m_nFontKind = -1;
    m_arrSeparators.clear();
}

const CFontCatalogue* CFontRibbonComboBox::Catalogue() const {
    return m_pSource ? m_pSource->Catalogue() : nullptr;
}

CTTFontList* CFontRibbonComboBox::Faces() const {
    return m_pSource ? m_pSource->Faces() : nullptr;
}

// The array is emptied first, so earlier contents are lost. With null the letters go to a local
// array and just their count is returned.
int CFontRibbonComboBox::SelectedLetterCount(CWordArray* codes) const {
    CWordArray local;
    CWordArray& out = codes ? *codes : local;
    out.RemoveAll();
    if (m_pSource)
        m_pSource->GetSelectedTextLetters(out);
    return int(out.GetSize());
}

int CFontRibbonComboBox::ViewUnit() const {
    return m_pSource ? m_pSource->GetViewUnit() : 0;
}

// The GDI bitmaps are deleted explicitly before the map drops their owners.
void CFontRibbonComboBox::ClearSampleCache() {
    for (auto& entry : m_mapSampleCache)
        if (entry.second)
            entry.second->DeleteObject();
    m_mapSampleCache.clear();
}

// ---- the lists

void CFontRibbonComboBox::SetFontKind(int kind) {
    // Setting the same kind again does not refresh the list; after a change of fonts one of the
    // Fill methods has to be called directly.
    if (kind == 0 && m_nFontKind != 0)
        FillTextFonts();
    else if (kind == 1 && m_nFontKind != 1)
        FillSmallFonts();
    else if (kind == 2 && m_nFontKind != 2)
        FillMonogramFonts();
    // The Fill methods leave the kind alone, so it is set here. It decides how rows are painted
    // and which recent list a choice goes to.
    m_nFontKind = kind;
}

// These are cleared together so that no separator or item index outlives its list. The strips stay
// until the next opening rebuilds them.
void CFontRibbonComboBox::ClearFontItems() {
    RemoveAllItems();
    m_arrItems.RemoveAll();
    m_arrSeparators.clear();
}

// The member pointer names the catalogue list that follows the recent entries. It is read by index
// until it returns FALSE.
void CFontRibbonComboBox::FillWithRecent(CRecentUsedStringList& recent,
                                         BOOL (CFontCatalogue::*entry)(int, CString&) const) {
    ClearFontItems();
    recent.Load();
    const CFontCatalogue* catalogue = Catalogue();
    CTTFontList* faces = Faces();
    for (int i = 0; i < recent.GetSize(); ++i) {
        VeldFontInfo info;
        ParseFontInfoText(recent.GetAt(i), info);
        if (info.id >= 600) {
            // A user font is recognised by its file because its id may have changed since it was
            // saved: an entry saved with id 612 is listed as 605 if that is the file's id now. Id
            // 0 means not found, and the entry is left out, as it is without a catalogue.
            const int id = catalogue ? catalogue->FindUserFontId(info.file) : 0;
            if (id == 0)
                continue;
            info.id = id;
            CString text;
            FormatFontInfoText(info, text);
            // Two saved entries for one file can differ in their old ids and become equal once the
            // id is renewed, so the text is added just once.
            bool present = false;
            for (INT_PTR k = 0; k < m_arrItems.GetSize() && !present; ++k)
                present = m_arrItems[k] == text;
            if (!present)
                m_arrItems.Add(text);
        } else if (info.id == -1) {
            // A recent face that is no longer installed is left out of the list.
            if (faces && faces->FindFace(info.name))
                m_arrItems.Add(recent.GetAt(i));
        } else {
            m_arrItems.Add(recent.GetAt(i));
        }
    }
    // This must come before the other fonts are added. Three recent entries give index 2, a line
    // under the third row; none give -1, which no painted row has.
    m_arrSeparators.push_back(int(m_arrItems.GetSize()) - 1);
    if (catalogue) {
        CString text;
        for (int i = 0; (catalogue->*entry)(i, text); ++i)
            m_arrItems.Add(text);
        for (int i = 0; catalogue->GetUserFontEntry(i, text); ++i)
            m_arrItems.Add(text);
    }
    if (faces)
        for (const LOGFONTA& face : faces->FaceList()) {
            const CString name(face.lfFaceName);
            // The compared prefix includes the space after "Face", so a name starting with "MV
            // Faces" is still listed.
            if (name.Left(8) == "MV Face " && name.GetLength() >= 8)
                continue;
            m_arrItems.Add(ChooserTrueTypeItem(name));
        }
    AddAllItems();
}

void CFontRibbonComboBox::FillTextFonts() {
    FillWithRecent(*m_pRecentFonts, &CFontCatalogue::GetTextFontEntry);
}

void CFontRibbonComboBox::FillMonogramFonts() {
    FillWithRecent(*m_pRecentMonogramFonts, &CFontCatalogue::GetMonogramFontEntry);
}

// This list has no recent entries, separator, user fonts or TrueType faces, and is empty without a
// catalogue.
void CFontRibbonComboBox::FillSmallFonts() {
    ClearFontItems();
    if (const CFontCatalogue* catalogue = Catalogue()) {
        CString text;
        for (int i = 0; catalogue->GetSmallFontEntry(i, text); ++i)
            m_arrItems.Add(text);
    }
    AddAllItems();
}

void CFontRibbonComboBox::AddAllItems() {
    m_arrItems.FreeExtra();
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        AddItem(m_arrItems[i], 0);
}

INT_PTR CFontRibbonComboBox::AddItem(LPCTSTR text, DWORD_PTR data) {
    if (!text)
        AfxThrowInvalidArgException();
    m_items.push_back({CString(text), data});
    return INT_PTR(m_items.size()) - 1;
}

const LOGFONTA* CFontRibbonComboBox::GetSelectedTrueTypeFace() {
    const int selected = GetCurSel();
    if (selected < 0 || selected >= int(m_items.size()))
        AfxThrowInvalidArgException();
    VeldFontInfo info;
    ParseFontInfoText(m_items[size_t(selected)].text, info);
    CTTFontList* faces = Faces();
    return faces ? faces->FindFace(info.name) : nullptr;
}

void CFontRibbonComboBox::SelectTrueTypeFace(const LOGFONTA* face) {
    if (!face)
        return;
    CString name(face->lfFaceName);
    if (name.Left(1) == "@")
        name = name.Mid(1);
    // The search runs from the top, so a face that is also among the recent entries is selected
    // there. The test for id -1 keeps a catalogue font of the same name from matching.
    for (size_t i = 0; i < m_items.size(); ++i) {
        VeldFontInfo info;
        ParseFontInfoText(m_items[i].text, info);
        if (info.id == -1 && info.name == name) {
            SelectItem(int(i));
            return;
        }
    }
}

void CFontRibbonComboBox::RememberSelectedFont() {
    const int selected = GetCurSel();
    if (selected < 0 || selected >= int(m_items.size()) || (m_nFontKind != 0 && m_nFontKind != 2))
        return;
    // A copy, because the refill below empties m_items.
    const CString chosen = m_items[size_t(selected)].text;
    CRecentUsedStringList& recent = m_nFontKind == 0 ? *m_pRecentFonts : *m_pRecentMonogramFonts;
    recent.Add(chosen);
    // Saving has to precede the refill, which loads the recent list again and would otherwise miss
    // the new entry.
    recent.Save();
    if (m_nFontKind == 0)
        FillTextFonts();
    else
        FillMonogramFonts();
    // Selected by text, since the entry's index has changed with the refill.
    SelectItem(chosen.GetString());
}

// ---- opening the list

int CFontRibbonComboBox::DropListMinWidth(int kind, int unit, BOOL withLetters) {
    // Only the small-text list depends on the unit, as its rows end with a size range that is
    // longer in inches: with letters selected it needs 360 instead of 320.
    if (kind == 2)
        return 220;
    if (kind == 1)
        return unit == 1 ? (withLetters ? 360 : 245) : (withLetters ? 320 : 220);
    return withLetters ? 300 : 220;
}

void CFontRibbonComboBox::DropDownList() {
    if (IsDisabled())
        return;
    // A list of another element that is open closes, and this one does not open.
    if (m_pRibbonBar) {
        if (CMFCRibbonPanelMenuBar* open = m_pRibbonBar->GetActivePopup()) {
            CMFCRibbonBaseElement* owner = open->GetOwnerElement();
            // Owners are compared by id rather than by address, so a copy of this element counts
            // as the same chooser.
            if (!owner || owner->GetID() != GetID()) {
                if (open->GetSafeHwnd())
                    open->PostMessage(WM_CLOSE);
                return;
            }
        }
    }
    if (!GetParentWnd())
        return;
    const BOOL withLetters = SelectedLetterCount(nullptr) > 0;
    // The strips contain the selected letters, which may have changed since the last opening, so
    // they are repainted each time and before the list shows its rows.
    BuildSampleCache();
    OpenDropDownList(DropListMinWidth(m_nFontKind, ViewUnit(), withLetters));
}

void CFontRibbonComboBox::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonComboBox::CopyFrom(source);
    const auto* other = dynamic_cast<const CFontRibbonComboBox*>(&source);
    // An element of another class passes on just its base part.
    if (!other)
        return;
    // The source is shared with the other chooser, while the lists are copied and then change
    // independently. The strips are not copied; each chooser builds its own on opening.
    m_pSource = other->m_pSource;
    m_arrItems.RemoveAll();
    for (INT_PTR i = 0; i < other->m_arrItems.GetSize(); ++i)
        m_arrItems.Add(other->m_arrItems[i]);
    m_arrSeparators = other->m_arrSeparators;
    m_nFontKind = other->m_nFontKind;
    *m_pRecentFonts = *other->m_pRecentFonts;
    *m_pRecentMonogramFonts = *other->m_pRecentMonogramFonts;
}

// ---- painting

void CFontRibbonComboBox::OnDraw(CDC* dc) {
    const CString text = m_strEdit;
    // The edit text is emptied while the base class paints, so that the raw "id,name,file" text
    // does not show under the painted entry, and is put back afterwards.
    m_strEdit.Empty();
    CMFCRibbonComboBox::OnDraw(dc);
    m_strEdit = text;
    if (m_rectCommand.IsRectEmpty())
        return;
    const int saved = dc->SaveDC();
    // A long sample or name would otherwise run over the neighbouring ribbon elements.
    dc->IntersectClipRect(&m_rectCommand);
    DrawFontItem(dc, GetCurSel(), m_rectCommand, FALSE);
    dc->RestoreDC(saved);
}

BOOL CFontRibbonComboBox::OnDrawDropListItem(CDC* dc, int index, CMFCToolBarMenuButton* item, BOOL) {
    return DrawFontItem(dc, index, item ? item->Rect() : CRect(), TRUE);
}

CSize CFontRibbonComboBox::OnGetDropListItemSize(CDC*, int, CMFCToolBarMenuButton*, CSize defaultSize) {
    // A row as high as the strip painted for it, so that neighbouring rows do not overlap.
    return CSize(defaultSize.cx, std::max<int>(defaultSize.cy, kStripHeight));
}

BOOL CFontRibbonComboBox::DrawFontItem(CDC* dc, int index, CRect rect, BOOL list) {
    if (index < 0 || index >= int(m_items.size()) || !dc)
        return TRUE;
    rect.left += kItemInset;
    VeldFontInfo info;
    ParseFontInfoText(m_items[size_t(index)].text, info);
    if (!list) {
        DrawFontRow(dc, info.id, info.name, rect, FALSE);
    } else {
        // White is transparent when a strip is copied, so the row's own background shows through.
        // Fonts without a strip, such as TrueType faces, are painted directly at the same left
        // edge.
        const auto cached = m_mapSampleCache.find(info.id);
        if (cached != m_mapSampleCache.end() && cached->second)
            fontpreview::DrawBitmapInCell(dc, cached->second.get(), rect.Height(), rect.left, rect.top, TRUE);
        else
            DrawFontRow(dc, info.id, info.name, rect, TRUE);
        // Drawn after the entry so that the line lies on top of it.
        if (std::find(m_arrSeparators.begin(), m_arrSeparators.end(), index) != m_arrSeparators.end()) {
            dc->MoveTo(rect.left + 3, rect.bottom - 1);
            dc->LineTo(rect.right - 3, rect.bottom - 1);
        }
    }
    return TRUE;
}

// Paints one row from left to right. x is the running position, and most steps add the width they
// took, so changing one step moves those after it up to the icon column. The box (list FALSE) and
// the open list differ in sample, gaps and columns.
void CFontRibbonComboBox::DrawFontRow(CDC* dc, int id, const CString& name, const CRect& rect, BOOL list) {
    using namespace fontpreview;
    const int h = rect.Height();
    const int top = rect.top;
    const int kind = m_nFontKind;
    int x = rect.left;
    CWordArray selected;
    const int m = SelectedLetterCount(&selected);
    const bool small = id >= 300 && id <= 399;
    const bool monogramFont = id >= 400 && id <= 499;
    const bool japanese = id >= 500 && id <= 599;

    // 1. The badge.
    const char* badge = nullptr;
    if (id == -1)
        badge = "TRUE_TYPE_S_BMP";
    else if ((kind == 0 || kind == 2) && id >= 600)
        badge = "USER_DEFINED_S_BMP";
    else if (kind == 2 && monogramFont)
        badge = "MONOGRAM_FONT_S_BMP";
    else if (kind == 1 && small)
        badge = "SMALL_FONT_S_BMP";
    if (badge)
        x += DrawNamedBitmapInCell(dc, badge, h, x, top, TRUE);

    // 2. The number.
    int n = id + 1;
    // Text font 0 shows "001". In the small-text list 300 gives "01", while 310 and 311 give "06"
    // and "07".
    if (kind == 2)
        n = monogramFont ? id - 399 : id + 1;
    else if (kind == 1)
        n = (id == 310 || id == 311) ? id - 304 : id - 299;
    CString number;
    number.Format(small ? "%02d" : "%03d", n);
    // Without a number the label is empty and takes no room, except that Japanese fonts in the
    // text list get a fixed gap of 21 pixels instead.
    const bool noNumber = (kind == 2 && monogramFont) || id >= 600 || id == -1 || (japanese && kind == 0);
    if (japanese && kind == 0)
        x += 21;
    else
        x += DrawLabelText(dc, noNumber ? CString() : number, h, x, top);

    // 3 - 5. The sample: a picture, or letters in the font itself.
    if (ChooserIsCatalogueFont(id) && (!list || m == 0)) {
        // Catalogue fonts show their picture in the box at all times, and in the list while no
        // letters are selected. Without a picture the width stays 0 and the name follows directly.
        if (kind == 0 || kind == 2)
            x += 5;
        CRect picture = rect;
        picture.left = x;
        int width = 0;
        DrawSamplePicture(dc, Catalogue(), id, picture, width);
        x += width;
    } else {
        CWordArray codes;
        if (m > 0) {
            for (int i = 0; i < std::min(m, 6); ++i)
                codes.Add(selected[i]);
            // Monogram fonts keep the middle letters 32 codes and the right ones 64 codes above
            // the left ones. Selected A, B, C (65, 66, 67) become 65, 98, 131; a single letter is
            // shown as a middle one and two as left and right. Letters after the third are
            // unchanged.
            if (kind == 2 && monogramFont) {
                if (codes.GetSize() == 1)
                    codes[0] = WORD(codes[0] + 32);
                else if (codes.GetSize() == 2)
                    codes[1] = WORD(codes[1] + 64);
                else {
                    codes[1] = WORD(codes[1] + 32);
                    codes[2] = WORD(codes[2] + 64);
                }
            }
        }
        // A face that is not installed gives null, and the default character set is used for it
        // below.
        const LOGFONTA* face = id == -1 && Faces() ? Faces()->FindFace(name) : nullptr;
        if (m == 0) {
            // Without a selection a Japanese face shows a hiragana, a katakana and a kanji
            // character in place of A, B, C.
            if ((kind == 0 || kind == 1) && face && face->lfCharSet == SHIFTJIS_CHARSET) {
                codes.Add(0x3042);
                codes.Add(0x30A2);
                codes.Add(0x4E9C);
            } else {
                codes.Add('A');
                codes.Add('B');
                codes.Add('C');
            }
        }
        x += 4;
        // The monogram sizes need exactly three letters and the open list; the box draws them as a
        // plain row.
        const bool three = kind == 2 && codes.GetSize() == 3 && list;
        if (id == -1) {
            const BYTE charSet = face ? face->lfCharSet : BYTE(DEFAULT_CHARSET);
            x += three ? DrawTrueTypeMonogramSample(dc, codes, charSet, name, h, x, top)
                       : DrawTrueTypeSample(dc, codes, charSet, name, h, x, top);
        } else {
            x += three ? DrawMonogramLetterSample(dc, Catalogue(), codes, id, h, x, top)
                       : DrawLetterSample(dc, Catalogue(), codes, id, h, x, top);
        }
    }

    // 6. The name.
    x += list ? 10 : 5;
    // A Japanese font's name is left out where its picture is shown.
    x += DrawLabelText(dc, japanese && (!list || m == 0) ? CString() : name, h, x, top);

    // 7. The icon column.
    if (small) {
        // In a list with selected letters the column starts at 190 or later: x 150 moves to 190, x
        // 205 stays, so icons do not cover a wide sample. Otherwise it is fixed at 72, whatever
        // came before.
        x = list && m > 0 ? std::max(x, int(rect.left) + 190) : int(rect.left) + 72;
    } else {
        x += 3;
        x = list && m > 0 ? std::max(x, int(rect.left) + 220) : std::max(x, int(rect.left) + 130);
    }

    // 8. The category icons; an icon missing for the font keeps its place.
    if (kind == 0 && japanese) {
        x += DrawNamedBitmapInCell(dc, "JAPNORM_LETTER_S_BMP", h, x, top, TRUE) - 1;
    } else if (kind == 1 && (id == 310 || id == 311)) {
        x += DrawNamedBitmapInCell(dc, "JAPSMALL_LETTER_S_BMP", h, x, top, TRUE) - 1;
    } else if ((kind == 0 && id >= 0 && id <= 94) || (kind == 1 && small)) {
        for (int i = 0; i < 5; ++i) {
            const BOOL has = FontHasLetterCategory(kChooserCategoryCodes[i], id);
            const int width = DrawNamedBitmapInCell(dc, kChooserCategoryIcons[i], h, x, top, has);
            // Icons overlap by one pixel. A bitmap that did not load has width 0 and must not pull
            // x back.
            if (width > 0)
                x += width - 1;
        }
    }

    // 9. The size range of small-text fonts in the list.
    if (list && small) {
        const bool inches = ViewUnit() == 1;
        // Font 303 in millimetres gives "(3-4 ", the unit from the string resources and ")"; font
        // 300 gives "(5-6 " in the same way.
        const bool tiny = id == 303 || id == 304 || id == 311;
        CString range = tiny ? (inches ? "(0.12-0.16 " : "(3-4 ") : (inches ? "(0.20-0.24 " : "(5-6 ");
        range += AfxLoadString(inches ? 842 : 841) + ")";
        x += 5;
        DrawLabelText(dc, range, h, x, top);
    }
}

void CFontRibbonComboBox::BuildSampleCache() {
    ClearSampleCache();
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        VeldFontInfo info;
        ParseFontInfoText(m_arrItems[i], info);
        // A recent font occurs twice in the list, and its second entry uses the strip already
        // made.
        if (!ChooserIsCatalogueFont(info.id) || m_mapSampleCache.count(info.id))
            continue;
        auto strip = std::make_unique<CBitmap>();
        CDC memory;
        // A colour strip of the screen's depth.
        if (!memory.CreateCompatibleDC(nullptr) ||
            !strip->CreateBitmap(kStripWidth, kStripHeight, 1, 32, nullptr))
            continue;
        CBitmap* old = memory.SelectObject(strip.get());
        const CRect all(0, 0, kStripWidth, kStripHeight);
        // The strip starts out white, the colour that is left out when it is copied into a row.
        memory.FillSolidRect(&all, RGB(255, 255, 255));
        // Painted from left edge 0, because DrawFontItem adds the inset when it places the strip.
        DrawFontRow(&memory, info.id, info.name, all, TRUE);
        // The strip has to leave this context before it can be selected into another one for
        // painting.
        memory.SelectObject(old);
        memory.DeleteDC();
        m_mapSampleCache[info.id] = std::move(strip);
    }
}
