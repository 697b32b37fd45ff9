#include "editor/ui/text/templates/TemplateEditTextDlg.h"

#include "geometry/Units.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/ui/text/templates/TemplatePreview.h"

#include "stitch/model/Sew.h"

#include "platform/core/strings/CodePage.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <algorithm>

namespace {

CString TextRowLabel(const std::u16string& text) {
    return CString(CodePage::FromUtf16Lossy(text).c_str());
}

// The one-line text a string re-letters into: its line breaks become blanks, and an empty string
// one blank.
std::u16string TextLetterString(std::u16string string) {
    std::replace(string.begin(), string.end(), u'\r', u' ');
    string.erase(std::remove(string.begin(), string.end(), u'\n'), string.end());
    return string.empty() ? std::u16string(u" ") : string;
}

// The plain copy on which a deformed text or a text on a path is re-lettered: it measures the
// letters undeformed and gives the text its fitted placement.
std::unique_ptr<CEmbNText> TextPlainCopy(const CEmbText& text) {
    auto plain = std::make_unique<CEmbNText>();
    if (const auto* ordinary = dynamic_cast<const CEmbNText*>(&text))
        *plain = *ordinary;
    else
        static_cast<CEmbText&>(*plain) = text;
    plain->RecalcLayout();
    return plain;
}

} // namespace

BEGIN_MESSAGE_MAP(CTemplateEditTextDlg, CDialog)
ON_BN_CLICKED(EditButtonId, &CTemplateEditTextDlg::OnEditButton)
ON_BN_CLICKED(BackId, &CTemplateEditTextDlg::OnBack)
ON_NOTIFY(NM_CLICK, ListId, &CTemplateEditTextDlg::OnClickTextList)
ON_NOTIFY(NM_DBLCLK, ListId, &CTemplateEditTextDlg::OnDblclkTextList)
ON_COMMAND(CNameDropListCtrl::ScrolledCommand, &CTemplateEditTextDlg::OnListScrolled)
ON_COMMAND(CNameDropListCtrl::CheckCellCommand, &CTemplateEditTextDlg::OnCheckRow)
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
END_MESSAGE_MAP()

CTemplateEditTextDlg::CTemplateEditTextDlg(CWnd* parent, CHoopdeskDoc& document, int unit, int language,
                                           CColData* colData)
    : CDialog(IDD, parent), m_Document(document), m_nUnit(unit), m_nLanguage(language), m_pColData(colData) {}

CTemplateEditTextDlg::~CTemplateEditTextDlg() {
    m_List.m_pEdit = nullptr;
}

void CTemplateEditTextDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, ListId, m_List);
}

// Only texts take part; a monogram or a small text keeps its letters (they take no part in name
// drop), and a text without the name-field flag has no frame to be fitted into.
std::vector<CEmbText*> CTemplateEditTextDlg::Texts() const {
    std::vector<CEmbText*> texts;
    CObList& list = m_Document.GetNameDropList();
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (auto* text = dynamic_cast<CEmbText*>(list.GetNext(pos)))
            texts.push_back(text);
    return texts;
}

std::u16string CTemplateEditTextDlg::TextString(const CEmbText& text) {
    if (text.GetNameCount() > 0 && !text.GetNames().empty()) {
        const int index = std::clamp(text.GetNameIndex(), 0, int(text.GetNames().size()) - 1);
        return text.GetNames()[size_t(index)];
    }
    std::u16string string;
    const CLineStarts& starts = text.GetLineStarts();
    for (int i = 0; i < text.GetLetterCount(); ++i) {
        if (std::find(starts.begin(), starts.end(), WORD(i)) != starts.end())
            string += u'\r';
        string += char16_t(text.GetLetter(i)->m_Code);
    }
    for (WORD start : starts)
        if (int(start) >= text.GetLetterCount())
            string += u'\r';
    return string;
}

int CTemplateEditTextDlg::ColorLimit(int hoopSizeClass) {
    if (hoopSizeClass == 5)
        return 127;
    if (hoopSizeClass >= 2 && hoopSizeClass <= 4)
        return 99;
    return 63;
}

BOOL CTemplateEditTextDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Strings.clear();
    for (CEmbText* text : Texts())
        m_Strings.push_back(TextString(*text));
    if (m_List.GetSafeHwnd() && !m_Strings.empty()) {
        m_List.InitList(int(m_Strings.size()), 0, 1);
        for (size_t i = 0; i < m_Strings.size(); ++i)
            m_List.SetItemText(int(i), 0, TextRowLabel(m_Strings[i]));
    }
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->EnableWindow(TRUE);
    m_Greyed.Enable(GetDlgItem(EditButtonId), FALSE, m_Strings.empty() ? 9789 : 9788);
    UpdateDesignInfo();
    return TRUE;
}

void CTemplateEditTextDlg::UpdateDesignInfo() {
    CString name = m_strTemplatePath;
    const int slash = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    if (slash >= 0)
        name = name.Mid(slash + 1);
    SetDlgItemText(FileNameId, name);
    const bool inches = m_nUnit == 1;
    const double width = Units::MmToUnit(Units::TenthsToMm(m_rectTemplate.right - m_rectTemplate.left), inches);
    const double height = Units::MmToUnit(Units::TenthsToMm(m_rectTemplate.bottom - m_rectTemplate.top), inches);
    const CString unit = AfxLoadString(inches ? 842 : 841);
    CString text;
    text.Format("%3.2f   %s", width, unit.GetString());
    SetDlgItemText(WidthId, text);
    text.Format("%3.2f   %s", height, unit.GetString());
    SetDlgItemText(HeightId, text);
    UpdateStitchCount();
}

void CTemplateEditTextDlg::UpdateStitchCount() {
    m_Document.InvalidateStitchData();
    CEmbObj* outside = nullptr;
    m_Document.BuildHoopStitchData(&outside);
    CSew work;
    long stitches = 0;
    if (m_Document.m_HoopSewArray.GetSize() > 0) {
        work.AppendWithDecision(m_Document.m_HoopSewArray[0], 1);
        // The count every program shows: records that move nothing are no stitches.
        stitches = work.GetShownStitchCount();
    }
    CString text;
    text.Format("%ld", stitches);
    SetDlgItemText(StitchCountId, text);
    const int colors = work.GetColorCount();
    const int limit = ColorLimit(m_Document.m_WrkSheet.GetHoopSizeClass());
    if (colors <= limit)
        text.Format("%d", colors);
    else if (m_nLanguage == 1041)
        text.Format("%d%s", limit, AfxLoadString(1632).GetString());
    else
        text.Format("%s %d", AfxLoadString(1632).GetString(), limit);
    SetDlgItemText(ColorCountId, text);
}

// ---- editing a cell

void CTemplateEditTextDlg::SelectRow(int row) {
    if (!m_List.GetSafeHwnd() || row < 0 || row >= m_List.GetItemCount())
        return;
    m_List.m_nCurRow = row;
    m_List.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CTemplateEditTextDlg::BeginCellEdit() {
    if (m_pEditor || m_nCurrentRow < 0 || m_nCurrentRow >= int(m_Strings.size()))
        return;
    m_pEditor = std::make_unique<CRichEditCtrl>();
    CRect cell(0, 0, 100, 20);
    if (m_List.GetSafeHwnd()) {
        m_List.GetItemRect(m_nCurrentRow, &cell, LVIR_LABEL);
        m_List.ClientToScreen(&cell);
        ScreenToClient(&cell);
    }
    if (!m_pEditor->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell, this, EditorId)) {
        m_pEditor.reset();
        return;
    }
    m_pEditor->LimitText(kMaxTextLength);
    m_List.m_pEdit = m_pEditor.get();
    m_nEditRow = m_nCurrentRow;
    PlaceCellEditor();
}

void CTemplateEditTextDlg::PlaceCellEditor() {
    if (!m_pEditor || m_nEditRow < 0 || m_nEditRow >= int(m_Strings.size()))
        return;
    CRect cell(0, 0, 100, 20);
    if (m_List.GetSafeHwnd()) {
        m_List.EnsureVisible(m_nEditRow, FALSE);
        m_List.GetItemRect(m_nEditRow, &cell, LVIR_LABEL);
        m_List.ClientToScreen(&cell);
        ScreenToClient(&cell);
    }
    // A multi-line string is edited on one line; its breaks come back as blanks.
    m_pEditor->SetWindowText(TextRowLabel(m_Strings[size_t(m_nEditRow)]));
    m_pEditor->MoveWindow(cell.left, cell.top, cell.Width(), cell.Height());
    m_pEditor->ShowWindow(SW_SHOW);
    m_pEditor->SetSel(0, -1);
    m_pEditor->SetFocus();
}

void CTemplateEditTextDlg::EndCellEdit() {
    if (!m_pEditor || m_nEditRow < 0 || m_nEditRow >= int(m_Strings.size()))
        return;
    CString typed;
    m_pEditor->GetWindowText(typed);
    m_Strings[size_t(m_nEditRow)] = CodePage::ToUtf16Lossy(typed.GetString());
    if (m_List.GetSafeHwnd())
        m_List.SetItemText(m_nEditRow, 0, typed);
}

void CTemplateEditTextDlg::MoveEditorTo(int row) {
    EndCellEdit();
    m_nCurrentRow = row;
    ApplyTexts(TRUE);
    m_nEditRow = row;
    SelectRow(row);
    PlaceCellEditor();
}

void CTemplateEditTextDlg::EndEditFromOutside() {
    if (!m_pEditor)
        return;
    EndCellEdit();
    ApplyTexts(FALSE);
    SelectRow(m_nCurrentRow);
    if (m_List.GetSafeHwnd())
        m_List.SetFocus();
}

// ---- re-lettering

void CTemplateEditTextDlg::ReletterText(CEmbText& text, const std::u16string& string) {
    // Only name fields are re-lettered: their parts stand together in the sewing order and they
    // have a frame to fit into. Monograms and small texts take no part in name drop.
    if (text.GetLetterCount() == 0 || !text.IsFrame() || text.IsMonogram() || dynamic_cast<CEmbSText*>(&text))
        return;
    text.SetNames({TextLetterString(string)});
    text.SetNameIndex(0);
    // A deformed text and a text on a path are measured undeformed on a plain copy.
    if (text.IsDeformedText() || dynamic_cast<CFittedText*>(&text)) {
        std::unique_ptr<CEmbNText> plain = TextPlainCopy(text);
        plain->SetNameDropText(plain.get(), 0);
        text.SetNameDropText(&text, 0);
        if (!plain->GetFrameLetters().empty())
            plain->UpdateFrame(&text);
        text.SetTransform(*plain->GetTransform());
        text.CopyNameDropData(*plain);
        text.RecalcLayout();
        return;
    }
    text.SetNameDropText(&text, 0);
    if (!text.GetFrameLetters().empty())
        text.UpdateFrame(nullptr);
}

void CTemplateEditTextDlg::ApplyTexts(BOOL keepEditor) {
    const std::vector<CEmbText*> texts = Texts();
    for (size_t i = 0; i < texts.size() && i < m_Strings.size(); ++i)
        ReletterText(*texts[i], m_Strings[i]);
    UpdateStitchCount();
    if (GetSafeHwnd())
        Invalidate(FALSE);
    if (m_pEditor && !keepEditor) {
        m_pEditor->ShowWindow(SW_HIDE);
        EndCellEdit();
        DestroyEditor();
    }
}

void CTemplateEditTextDlg::DestroyEditor() {
    m_List.m_pEdit = nullptr;
    if (m_pEditor) {
        m_pEditor->DestroyWindow();
        m_pEditor.reset();
    }
    m_nEditRow = -1;
}

// ---- messages

void CTemplateEditTextDlg::OnClickTextList(NMHDR*, LRESULT* result) {
    *result = 0;
    EndEditFromOutside();
    POSITION pos = m_List.GetFirstSelectedItemPosition();
    const int row = pos ? m_List.GetNextSelectedItem(pos) : -1;
    if (row >= 0)
        m_nCurrentRow = row;
    SelectRow(m_nCurrentRow);
    m_Greyed.Enable(GetDlgItem(EditButtonId), !m_Strings.empty(), 9789);
    m_List.SetFocus();
}

void CTemplateEditTextDlg::OnDblclkTextList(NMHDR* header, LRESULT* result) {
    OnClickTextList(header, result);
    if (!m_Strings.empty())
        BeginCellEdit();
}

void CTemplateEditTextDlg::OnEditButton() {
    BeginCellEdit();
}

void CTemplateEditTextDlg::OnLButtonDown(UINT flags, CPoint point) {
    EndEditFromOutside();
    CDialog::OnLButtonDown(flags, point);
}

void CTemplateEditTextDlg::OnListScrolled() {
    EndEditFromOutside();
}

void CTemplateEditTextDlg::OnCheckRow() {
    m_List.m_bCheckFailed = 0;
    const int row = m_List.m_nCheckRow;
    const std::vector<CEmbText*> texts = Texts();
    if (!m_HasUnsewableChar || row < 0 || size_t(row) >= m_Strings.size() || size_t(row) >= texts.size())
        return;
    m_List.m_bCheckFailed = m_HasUnsewableChar(*texts[size_t(row)], m_Strings[size_t(row)]) ? 1 : 0;
}

BOOL CTemplateEditTextDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(msg);
    const UINT key = UINT(msg->wParam);
    const int last = int(m_Strings.size()) - 1;
    if (m_pEditor) {
        if (key == VK_RETURN) {
            if (m_nEditRow < last) {
                MoveEditorTo(m_nEditRow + 1);
            } else {
                EndEditFromOutside();
            }
            return TRUE;
        }
        if (key == VK_TAB)
            return TRUE;
        // Escape gives up the typing in the cell, which keeps its text; only a second Escape
        // cancels the dialog with everything typed into the other rows.
        if (key == VK_ESCAPE) {
            DestroyEditor();
            SelectRow(m_nCurrentRow);
            if (m_List.GetSafeHwnd())
                m_List.SetFocus();
            return TRUE;
        }
        if (key == VK_UP || key == VK_DOWN) {
            const int row = m_nEditRow + (key == VK_UP ? -1 : 1);
            if (row >= 0 && row <= last)
                MoveEditorTo(row);
            return TRUE;
        }
        return CDialog::PreTranslateMessage(msg);
    }
    CWnd* editButton = GetDlgItem(EditButtonId);
    const bool rowChosen = editButton && editButton->IsWindowEnabled();
    if (key == VK_UP || key == VK_DOWN) {
        if (!rowChosen)
            return TRUE;
        m_nCurrentRow = std::clamp(m_nCurrentRow + (key == VK_UP ? -1 : 1), 0, std::max(last, 0));
        SelectRow(m_nCurrentRow);
        return CDialog::PreTranslateMessage(msg);
    }
    if (key == VK_LEFT || key == VK_RIGHT)
        return TRUE;
    // Keys that do not type go on to the dialog; any other key starts typing into the chosen row.
    const bool passes = (key >= 1 && key <= 6) || key == 9 || key == 12 || (key >= 16 && key <= 25) ||
                        (key >= 27 && key <= 31) || (key >= 33 && key <= 47) || (key >= 91 && key <= 93) ||
                        key == 95 || (key >= 112 && key <= 135) || (key >= 144 && key <= 150) ||
                        (key >= 160 && key <= 183) || (key >= 186 && key <= 192) ||
                        (key >= 219 && key <= 223) || (key >= 225 && key <= 228) || key == 230 ||
                        key == 231 || (key >= 233 && key <= 254) || (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (!passes && rowChosen && m_nCurrentRow >= 0 && m_nCurrentRow <= last) {
        BeginCellEdit();
        return key == VK_RETURN ? TRUE : CDialog::PreTranslateMessage(msg);
    }
    return CDialog::PreTranslateMessage(msg);
}

void CTemplateEditTextDlg::OnOK() {
    EndCellEdit();
    ApplyTexts(FALSE);
    EndDialog(IDOK);
}

void CTemplateEditTextDlg::OnBack() {
    DestroyEditor();
    EndDialog(BackId);
}

void CTemplateEditTextDlg::OnPaint() {
    CPaintDC dc(this);
    CWnd* frame = GetDlgItem(PreviewId);
    if (!frame)
        return;
    CRect preview;
    frame->GetWindowRect(&preview);
    ScreenToClient(&preview);
    preview.DeflateRect(6, 12, 6, 6);
    templatepreview::DrawDesign(&dc, preview, m_Document, m_pColData);
}
