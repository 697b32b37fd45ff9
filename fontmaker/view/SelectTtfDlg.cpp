/*
 * Lets the user pick a face and a style in a modal dialog and draws the face list by hand.
 * OnInitDialog copies the names of the font list into the picker's vector, and each list item
 * carries a pointer to one of those strings, which drawing and reading back the selection both
 * follow. The change handlers copy the choice into m_strFace and m_nStyle, which the caller fills
 * before DoModal and reads after it.
 */
#include "fontmaker/view/SelectTtfDlg.h"

#include "shared/letters/TTFontList.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/resources/ResourceStrings.h"
#include "platform/ui/messages/MessageMap.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CSelectTtfDlg, CDialog)
    ON_CBN_SELCHANGE(CSelectTtfDlg::kFacePicker, &CSelectTtfDlg::OnFaceChanged)
    ON_CBN_SELCHANGE(CSelectTtfDlg::kStyleBox, &CSelectTtfDlg::OnStyleChanged)
END_MESSAGE_MAP()

CFontBmpComboBox::CFontBmpComboBox() {
    // When the bitmap cannot be loaded both sizes stay 0, and DrawItem then leaves the mark out.
    if (m_Mark.LoadBitmap("TRUE_TYPE_BMP")) {
        BITMAP info{};
        m_Mark.GetBitmap(&info);
        m_nMarkWidth = info.bmWidth;
        m_nMarkHeight = info.bmHeight;
    }
    m_FaceNames.reserve(50);
}

CFontBmpComboBox::~CFontBmpComboBox() {
    m_Mark.DeleteObject();
}

// The items hold addresses into m_FaceNames, so the vector must not be resized or reordered once
// this has run.
void CFontBmpComboBox::FillFaces() {
    for (CString& name : m_FaceNames)
        SetItemDataPtr(AddString(""), &name);
}

void CFontBmpComboBox::SelectFace(const CString& face) {
    for (int i = 0; i < GetCount(); ++i)
        if (const auto* name = static_cast<const CString*>(GetItemDataPtr(i)); name && *name == face) {
            SetCurSel(i);
            return;
        }
    SetCurSel(GetCount() > 0 ? 0 : -1);
}

CString CFontBmpComboBox::GetSelectedFace() const {
    const int index = GetCurSel();
    const auto* name = index >= 0 ? static_cast<const CString*>(GetItemDataPtr(index)) : nullptr;
    return name ? *name : CString();
}

CStringW CFontBmpComboBox::SampleOf(BYTE charset) {
    return charset == SHIFTJIS_CHARSET ? CStringW(u"Aaあぁアァ亜宇") : CStringW(u"AaBbYyZz");
}

void CFontBmpComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    // An itemID of -1 means no item: name is null and only the frame is drawn.
    const CString* name = item->itemID != UINT(-1) ? reinterpret_cast<const CString*>(item->itemData) : nullptr;
    if (name && name->IsEmpty())
        return;
    if ((item->itemAction & ODA_DRAWENTIRE) && name) {
        const LOGFONTA* entry = m_pFaces ? m_pFaces->FindFace(*name) : nullptr;
        const RECT& r = item->rcItem;
        LOGFONTA gui{};
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
        gui.lfHeight = 15;
        CFont nameFont;
        // Stays 0 if the font cannot be made, and the sample then starts at 30; a name 80 wide
        // puts it at 110.
        int width = 0;
        if (nameFont.CreateFontIndirect(&gui)) {
            CFont* old = dc->SelectObject(&nameFont);
            dc->TextOut(r.left + 20, r.top + 3, *name);
            width = int(dc->GetTextExtent(*name).cx);
            // The old font goes back in before nameFont is destroyed, as a font must not be
            // deleted while a DC holds it.
            dc->SelectObject(old);
        }
        LOGFONTA face{};
        face.lfHeight = 18;
        face.lfCharSet = DEFAULT_CHARSET;
        // The structure starts zeroed and the copy stops one byte short, so a name that is too
        // long is cut but still terminated.
        std::strncpy(face.lfFaceName, name->GetString(), sizeof(face.lfFaceName) - 1);
        CFont sampleFont;
        if (sampleFont.CreateFontIndirect(&face)) {
            CFont* old = dc->SelectObject(&sampleFont);
            const CStringW sample = SampleOf(entry ? entry->lfCharSet : BYTE(DEFAULT_CHARSET));
            dc->TextOut(r.left + width + 30, r.top + 1, sample.GetString(), sample.GetLength());
            dc->SelectObject(old);
        }
        CDC memory;
        if (m_nMarkWidth > 0 && memory.CreateCompatibleDC(dc)) {
            CBitmap* old = memory.SelectObject(&m_Mark);
            dc->BitBlt(r.left, r.top + 1, m_nMarkWidth, m_nMarkHeight, &memory, 0, 0, SRCCOPY);
            memory.SelectObject(old);
        }
    }
    DrawSelectionFrame(dc, item->rcItem, item->itemAction, item->itemState);
}

CSelectTtfDlg::CSelectTtfDlg(CTTFontList& faces, BOOL templateSet, CWnd* parent)
    : CDialog(kTemplate, parent), m_Faces(faces), m_bTemplateSet(templateSet) {
    m_FontPicker.SetFaceList(&faces);
}

BOOL CSelectTtfDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_FontPicker.SubclassDlgItem(kFacePicker, this);
    m_StyleBox.SubclassDlgItem(kStyleBox, this);
    for (const LOGFONTA& lf : m_Faces.FaceList())
        m_FontPicker.FaceNames().emplace_back(lf.lfFaceName);
    // Shrinking may move the strings, so it has to come before FillFaces takes their addresses.
    m_FontPicker.FaceNames().shrink_to_fit();
    m_FontPicker.FillFaces();
    m_FontPicker.SelectFace(m_strFace);
    m_FontPicker.SetItemHeight(-1, 20);
    m_FontPicker.SetItemHeight(0, 20);
    // SelectFace falls back to item 0 for a face that is not listed, so the name is read back to
    // match what is shown.
    m_strFace = m_FontPicker.GetSelectedFace();
    for (UINT id = 343; id <= 346; ++id)
        m_StyleBox.AddString(AfxLoadString(id));
    m_StyleBox.SetCurSel(m_nStyle >= 0 && m_nStyle <= 3 ? m_nStyle : 0);
    // With no face installed there is nothing to choose; with a template set OK waits for a change.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!m_bTemplateSet && !m_strFace.IsEmpty());
    return TRUE;
}

// The comparison is with the last choice, not the first, so OK stays enabled after the user goes
// back to the initial face.
void CSelectTtfDlg::OnFaceChanged() {
    const CString face = m_FontPicker.GetSelectedFace();
    if (face != m_strFace && !face.IsEmpty())
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->EnableWindow(TRUE);
    m_strFace = face;
}

void CSelectTtfDlg::OnStyleChanged() {
    const int style = m_StyleBox.GetCurSel();
    if (style != m_nStyle && !m_strFace.IsEmpty())
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->EnableWindow(TRUE);
    m_nStyle = style;
}
