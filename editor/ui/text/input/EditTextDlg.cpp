/*
 * Keeps an edit box, a list of letter objects and a preview text in step while the user types,
 * then turns the letters into a new text or puts them into the selected one. The view's tool and
 * selection choose the mode, which decides between the two. Focus entering the box opens an input
 * phase, each accepted change goes through m_Typed and rebuilds the preview, and focus leaving the
 * box commits. A character matrix follows the letter at the caret, and its clicks enter the box as
 * text, so typed and clicked characters take the same path. Code that writes to the box itself
 * holds m_bSuspendChange, or its own text would come back as typing.
 */
#include "editor/ui/text/input/EditTextDlg.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/fonts/FontServices.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/FontServices.h"
#include "editor/ui/text/input/TextInputText.h"
#include "editor/model/services/TextInputView.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/resources/ResourceModules.h"
#include "platform/resources/ResourceStrings.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CEditTextDlg, CDialog)

BEGIN_MESSAGE_MAP(CEditTextDlg, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_VSCROLL()
ON_EN_CHANGE(CEditTextDlg::IDC_TEXT, &CEditTextDlg::OnChangeText)
ON_COMMAND(ID_EDIT_CUT, &CEditTextDlg::OnEditCut)
ON_COMMAND(ID_EDIT_COPY, &CEditTextDlg::OnEditCopy)
ON_COMMAND(ID_EDIT_PASTE, &CEditTextDlg::OnEditPaste)
ON_COMMAND(CEditTextDlg::kCommandDelete, &CEditTextDlg::OnEditDelete)
ON_COMMAND(ID_EDIT_SELECT_ALL, &CEditTextDlg::OnEditSelectAll)
ON_EN_SETFOCUS(CEditTextDlg::IDC_TEXT, &CEditTextDlg::OnSetFocusText)
ON_EN_KILLFOCUS(CEditTextDlg::IDC_TEXT, &CEditTextDlg::OnKillFocusText)
ON_BN_CLICKED(CEditTextDlg::IDC_TOGGLE_MATRIX, &CEditTextDlg::OnToggleMatrix)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Pixel size of the visible cells alone. OnInitDialog makes the grid control one pixel larger each
// way, which leaves room for the closing grid lines.
constexpr int kEditTextMatrixWidth = CTextCharMatrix::kColumns * CTextCharMatrix::kCellSize;
constexpr int kEditTextMatrixHeight = CTextCharMatrix::kVisibleRows * CTextCharMatrix::kCellSize;

// Only the face name is set, the other fields stay zero. It names the box's standard font and is
// the matrix's starting face until a letter or the template supplies another.
LOGFONTA EditTextDefaultFace() {
    LOGFONTA face{};
    std::strcpy(face.lfFaceName, "Arial");
    return face;
}

} // namespace

// Every callback may be empty, as each is tested before it is called. The settings are asked for
// anew at each use, so a change made between two inputs is seen. The host is used again in the
// destructor and must outlive the dialog.
CEditTextDlg::CEditTextDlg(CWnd* parent, ITextInputHost& host, std::function<NewTextSettings()> settings,
                           std::function<void()> relayout, std::function<void()> altPressed)
    : m_Host(host), m_Settings(std::move(settings)), m_Relayout(std::move(relayout)),
      m_AltPressed(std::move(altPressed)) {
    // Read before Create, because OnInitDialog runs inside Create and already needs the flag for
    // the button's text and the tips.
    m_bShowMatrix = m_Host.GetProfileInt("ShowMatrix", 0) != 0;
    // The table's rows in the library's own text, whatever the program's code page.
    m_Matrix.SetJapaneseRows([](int row) {
        const std::string* text = ResourceModules::String(UINT(kJapaneseTableRow0 + row));
        return text ? *text : std::string();
    });
    // The view, document and font catalogue are looked up at each call instead of being kept, so
    // no pointer to a closed document is held here. FALSE tells the matrix that no list could be
    // had.
    m_Matrix.SetCodeLister([this](int font, std::vector<WORD>& codes) {
        ITextInputView* view = m_Host.View();
        CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
        auto* fonts = document ? dynamic_cast<CFontServices*>(document->GetDesignServices().pFonts) : nullptr;
        CWordArray list;
        if (!fonts || !fonts->Catalogue().ListFontLetterCodes(font, list))
            return FALSE;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            codes.push_back(list[i]);
        return TRUE;
    });
    // The template must be filled before Create: OnInitDialog lets the matrix follow the caret,
    // and with no letters it takes the template's font.
    LoadDefaultAttributes();
    Create(IDD, parent);
}

CEditTextDlg::~CEditTextDlg() {
    // The view draws the preview of a running input only: then it must let go of this dialog.
    if (ITextInputView* view = m_bInputPhase ? m_Host.View() : nullptr; view && view->GetActiveTextDialog() == this)
        view->SetActiveTextDialog(nullptr);
    // The matrix state is written once, when the dialog goes, and not at each toggle.
    m_Host.WriteProfileInt("ShowMatrix", m_bShowMatrix ? 1 : 0);
    if (GetSafeHwnd())
        DestroyWindow();
}

// Stacks the box, the toggle button and the grid with gaps of 5 and derives the dialog's two
// heights from that. With a box 40 high and a button 20 high, the button lands at y = 50 and the
// grid at y = 75. So m_nShortHeight is 75, and m_nTallHeight is 75 plus the matrix height plus 8.
BOOL CEditTextDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Edit.SubclassDlgItem(IDC_TEXT, this);
    CWnd* button = GetDlgItem(IDC_TOGGLE_MATRIX);
    CWnd* grid = GetDlgItem(IDC_MATRIX);
    CWnd* scroll = GetDlgItem(IDC_MATRIX_SCROLL);
    if (m_Edit.GetSafeHwnd() && button && grid && scroll) {
        constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        CRect edit, toggle, bar;
        m_Edit.GetWindowRect(&edit);
        button->GetWindowRect(&toggle);
        scroll->GetWindowRect(&bar);
        m_Edit.SetWindowPos(nullptr, 5, 5, 0, 0, flags | SWP_NOSIZE);
        int y = 5 + edit.Height() + 5;
        button->SetWindowPos(nullptr, 5 + edit.Width() - toggle.Width(), y, 0, 0, flags | SWP_NOSIZE);
        y += toggle.Height() + 5;
        m_nShortHeight = y;
        grid->SetWindowPos(nullptr, 5, y, kEditTextMatrixWidth + 1, kEditTextMatrixHeight + 1, flags);
        scroll->SetWindowPos(nullptr, kEditTextMatrixWidth + 6, y, bar.Width(), kEditTextMatrixHeight + 1, flags);
        m_nTallHeight = y + kEditTextMatrixHeight + 8;
    }
    UpdateToggleText();
    if (m_Edit.GetSafeHwnd()) {
        // A rich edit control sends EN_CHANGE only when its event mask asks for it. Without this
        // line OnChangeText would not hear of any typing.
        m_Edit.SetEventMask(ENM_CHANGE);
        // The box starts greyed. UpdateFromSelection enables it for a selected text,
        // ActivateTextInput for a new one.
        m_Edit.EnableWindow(FALSE);
    }
    if (m_toolTip.Create(this)) {
        m_toolTip.SetDelayTime(TTDT_INITIAL, 100);
        m_toolTip.SetOwner(0, this);
    }
    // UpdateMatrixForCaret sets up the tips only when the matrix changed its font, so they are set
    // up once more here whatever it found.
    UpdateMatrixForCaret(0, 0);
    UpdateMatrixToolTips();
    return TRUE;
}

// ---- the program's side ----

CEmbText* CEditTextDlg::SelectedText() {
    // Looks at the head of the selection only and gives null for an empty selection or another
    // kind of object. Whether the selection is exactly one text is for SelectionIsOneEditableText,
    // which the callers ask first.
    ITextInputView* view = m_Host.View();
    if (!view || view->GetSelection().IsEmpty())
        return nullptr;
    return dynamic_cast<CEmbText*>(view->GetSelection().GetHead());
}

// Holds only under the select tool. A single monogram is refused before the text tests, so it
// never puts this dialog into edit mode.
BOOL CEditTextDlg::SelectionIsOneEditableText() {
    ITextInputView* view = m_Host.View();
    if (!view || view->GetCurrentToolId() != TOOL_SELECT || view->SelectionIsOneMonogram())
        return FALSE;
    return view->SelectionIsOneTextWithoutEnvelope() || view->SelectionIsOneShapeText();
}

// Without a view or document the template keeps what it had. The small text attributes are used
// for the small text tool and also while a single shape text is selected.
void CEditTextDlg::LoadDefaultAttributes() {
    ITextInputView* view = m_Host.View();
    CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
    if (!document)
        return;
    m_Typed.SetFonts(document->GetDesignServices().pFonts);
    const bool small =
        view->GetCurrentToolId() == TOOL_SMALL_TEXT || view->SelectionIsOneShapeText();
    m_Typed.Template().LoadFromDocument(*document, m_Settings ? m_Settings() : NewTextSettings{},
                                        small ? CLetterTemplate::Kind::SmallText : CLetterTemplate::Kind::Text);
}

// Makes a copy of the object's own class, so that typing changes the preview and leaves the
// document's object alone until the commit. A null text, or a class not tested here, leaves
// m_pWorking empty.
void CEditTextDlg::SetWorkingText(const CEmbText* text) {
    m_pWorking.reset();
    if (!text)
        return;
    if (const auto* a = dynamic_cast<const CEmbAText*>(text))
        m_pWorking = std::make_unique<CEmbAText>(*a);
    else if (const auto* s = dynamic_cast<const CEmbSText*>(text))
        m_pWorking = std::make_unique<CEmbSText>(*s);
    else if (const auto* d = dynamic_cast<const CEmbDText*>(text))
        m_pWorking = std::make_unique<CEmbDText>(*d);
    else if (const auto* n = dynamic_cast<const CEmbNText*>(text))
        m_pWorking = std::make_unique<CEmbNText>(*n);
}

// Builds a text at m_ptBase from the letters handed over, and the caller owns the result. It
// serves both the preview and the commit, so the two get their attributes in the same way. The
// maintain value matters for normal text only, since small text sets no frame mode.
std::unique_ptr<CEmbText> CEditTextDlg::MakeNewText(CLetterList letters, int maintain) {
    ITextInputView* view = m_Host.View();
    CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
    if (!document)
        return nullptr;
    const NewTextSettings settings = m_Settings ? m_Settings() : NewTextSettings{};
    const CDesignServices& services = document->GetDesignServices();
    // Noted before the letters are moved into the text, because the list can't be asked
    // afterwards.
    const bool any = !letters.empty();
    std::unique_ptr<CEmbText> text;
    if (m_nMode == TEXT_MODE_SMALL_TEXT) {
        text = std::make_unique<CEmbSText>(services, std::move(letters), m_Typed.LineStarts(), m_ptBase.x, m_ptBase.y,
                                           settings.spacing, settings.lineSpacing, settings.alignment, m_bVertical);
    } else {
        // A name field passes alignment 0, whatever the settings hold. Its place in the field
        // comes from the two field alignments instead.
        auto plain = std::make_unique<CEmbNText>(
            services, std::move(letters), m_Typed.LineStarts(), m_ptBase.x, m_ptBase.y, settings.spacing,
            settings.lineSpacing, settings.nameField ? 0 : settings.alignment, m_bVertical,
            document->m_TextSewing.m_nLineConnectionPointType, document->m_TextSewing.m_nRegionConnectionPointType,
            settings.nameField, FALSE, settings.fieldVAlign, settings.fieldHAlign);
        // The deformed text is made from the finished plain one, which is then dropped. The frame
        // mode below is set on whichever of the two is kept.
        if (settings.deformed)
            text = std::make_unique<CEmbDText>(*plain, settings.deformKind, settings.deformRate);
        else
            text = std::move(plain);
        text->SetFrameMode(maintain, settings.fieldVAlign, settings.fieldHAlign);
    }
    if (any)
        text->RecalcLayout();
    return text;
}

// New texts are built afresh at each change, so they pick up the current settings. In edit mode
// only the letters of the working copy are exchanged, and its other attributes stay. Both cases
// take copies, so m_Typed keeps its own letters for the next change.
void CEditTextDlg::RebuildWorkingText() {
    CLetterList copies = m_Typed.CopyLetters();
    if (m_nMode == TEXT_MODE_TEXT || m_nMode == TEXT_MODE_SMALL_TEXT) {
        m_pWorking = MakeNewText(std::move(copies), m_Settings ? m_Settings().maintain : 0);
    } else if (m_nMode == TEXT_MODE_EDIT && m_pWorking) {
        m_pWorking->SetLetters(std::move(copies), m_Typed.LineStarts(), TRUE);
    }
    // Remembered while there is a letter. When the last one is deleted the old value stays, and
    // DrawPreview uses it for the height of the insertion line.
    if (m_pWorking && m_Typed.Count() > 0 && m_pWorking->GetLetterCount() > 0)
        m_fFirstLetterHeight = m_pWorking->GetLetter(0)->GetHeight();
}

// ---- the control ----

std::u16string CEditTextDlg::ControlText() {
    return m_Edit.GetSafeHwnd() ? m_Edit.GetWideText().Std() : std::u16string();
}

// Writes only when the text differs, so an unchanged box isn't reset.
void CEditTextDlg::SetControlText(const std::u16string& text) {
    if (!m_Edit.GetSafeHwnd() || ControlText() == text)
        return;
    // The old flag is put back instead of plain FALSE, because callers such as UpdateFromSelection
    // already hold it and still need it after this returns.
    const BOOL suspended = m_bSuspendChange;
    m_bSuspendChange = TRUE;
    m_Edit.SetWideText(CStringW(text));
    m_bSuspendChange = suspended;
}

// The text goes in first, since FormatLetters addresses characters by their positions in
// m_strText.
void CEditTextDlg::LoadControl() {
    SetControlText(m_strText);
    FormatLetters();
}

// The mask says which fields the control is to take. The height is in twips, a twentieth of a
// point, so 300 is 15 points.
CHARFORMAT2A CEditTextDlg::DefaultCharFormat() const {
    CHARFORMAT2A format;
    format.dwMask = CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_WEIGHT | CFM_ITALIC;
    format.yHeight = 300;
    format.wWeight = 400;
    std::snprintf(format.szFaceName, sizeof format.szFaceName, "%s", EditTextDefaultFace().lfFaceName);
    return format;
}

// Formatting moves the box's selection over every letter. The flags keep the matrix from following
// it and keep change notifications away from the letters; both return to their former values
// because calls nest.
void CEditTextDlg::FormatLetters() {
    if (!m_Edit.GetSafeHwnd())
        return;
    const BOOL suspendMatrix = m_bSuspendMatrix, suspendChange = m_bSuspendChange;
    m_bSuspendMatrix = m_bSuspendChange = TRUE;
    FormatBoxLetters(m_Edit, m_strText, m_Typed, DefaultCharFormat());
    m_bSuspendMatrix = suspendMatrix;
    m_bSuspendChange = suspendChange;
}

// Uses nothing of this dialog, only its arguments, so it works for another box as well. The caller
// must hold back the box's change notifications while it runs.
void CEditTextDlg::FormatBoxLetters(CRichEditCtrl& box, const std::u16string& text, const CTypedLetters& typed,
                                    CHARFORMAT2A standard) {
    CHARRANGE kept{0, 0};
    box.GetSel(kept);
    box.SetDefaultCharFormat(standard);
    // The letters stand for the characters that are no line breaks, in order.
    size_t letter = 0;
    const auto& letters = typed.Letters();
    // Positions and letters are counted apart. In "AB\rC" the positions 0, 1 and 3 belong to
    // letters 0, 1 and 2, and the break at 2 is passed over. The loop ends with whichever runs out
    // first, so a shorter letter list does no harm.
    for (size_t p = 0; p < text.size() && letter < letters.size(); ++p) {
        if (text[p] == u'\r' || text[p] == u'\n')
            continue;
        CHARFORMAT2A format = standard;
        LOGFONTA face{};
        // A letter without a TrueType face keeps the standard format and shows its character in
        // the box's own font.
        if (letters[letter++]->GetTrueTypeFace(&face)) {
            // A TrueType letter in its face (a vertical face by its horizontal name), keeping the
            // box's size.
            const char* name = face.lfFaceName[0] == '@' ? face.lfFaceName + 1 : face.lfFaceName;
            std::snprintf(format.szFaceName, sizeof format.szFaceName, "%s", name);
            format.dwMask = CFM_FACE | CFM_CHARSET | CFM_WEIGHT | CFM_ITALIC;
            format.bCharSet = face.lfCharSet;
            format.bPitchAndFamily = face.lfPitchAndFamily;
            format.wWeight = WORD(face.lfWeight);
            // Italic is in the mask, so a zero here switches it off instead of leaving the earlier
            // state.
            format.dwEffects = face.lfItalic ? CFE_ITALIC : 0;
        }
        CHARRANGE one{LONG(p), LONG(p + 1)};
        box.SetSel(one);
        box.SetSelectionCharFormat(format);
    }
    // Puts the user's caret or selection back where it was before the loop moved it.
    box.SetSel(kept);
}

// Equal values mean a bare caret. Before the box exists both are 0.
void CEditTextDlg::GetSelection(int& start, int& end) {
    CHARRANGE range{0, 0};
    if (m_Edit.GetSafeHwnd())
        m_Edit.GetSel(range);
    start = int(range.cpMin);
    end = int(range.cpMax);
}

// The letters and the string are emptied before LoadControl, which writes m_strText to the box.
// The box is left greyed until a text is selected or a new input is started.
void CEditTextDlg::ClearLetters(BOOL loadDefaults) {
    m_pWorking.reset();
    if (loadDefaults)
        LoadDefaultAttributes();
    m_Typed.Clear();
    m_strText.clear();
    LoadControl();
    if (m_Edit.GetSafeHwnd())
        m_Edit.EnableWindow(FALSE);
}

// Sets the mode from the tool and the selection: one editable text gives edit mode, a text tool
// gives a new text, and anything else clears the dialog. The last case acts only when a mode was
// set, so repeated calls do no work. Change notifications are held back throughout, because the
// box is filled here and not by the user.
BOOL CEditTextDlg::UpdateFromSelection() {
    m_bSuspendChange = TRUE;
    ITextInputView* view = m_Host.View();
    const int tool = view ? view->GetCurrentToolId() : -1;
    if (tool == TOOL_SELECT && SelectionIsOneEditableText()) {
        CEmbText* text = SelectedText();
        if (m_Edit.GetSafeHwnd())
            m_Edit.EnableWindow(TRUE);
        m_nMode = TEXT_MODE_EDIT;
        SetWorkingText(text);
        m_Typed.SetFonts(text->GetServices().pFonts);
        m_Typed.TakeFromText(*text);
        m_bVertical = text->IsVertical();
        m_Typed.SetVertical(m_bVertical);
        std::vector<WORD> codes;
        for (const auto& letter : m_Typed.Letters())
            codes.push_back(letter->m_Code);
        // The box's string is rebuilt from the letters' codes and the line starts, so characters
        // and letters match one to one from the beginning.
        m_strText = BuildTextString(codes, m_Typed.LineStarts());
        // Newly typed letters take the template's attributes, so the template is loaded from the
        // first letter of the selected text. For a text without letters it stays as it was.
        if (m_Typed.Count() > 0)
            m_Typed.Template().TakeFrom(*m_Typed.Letters().front());
        LoadControl();
        if (m_Edit.GetSafeHwnd()) {
            CHARRANGE caret{0, 0};
            m_Edit.SetSel(caret);
        }
        UpdateMatrixForCaret(0, 0);
    } else if (tool == TOOL_TEXT || tool == TOOL_SMALL_TEXT) {
        m_nMode = tool == TOOL_TEXT ? TEXT_MODE_TEXT : TEXT_MODE_SMALL_TEXT;
        ClearLetters(TRUE);
        UpdateMatrixForCaret(0, 0);
    } else if (m_nMode != TEXT_MODE_NONE) {
        m_nMode = TEXT_MODE_NONE;
        ClearLetters(FALSE);
        UpdateMatrixForCaret(0, 0);
    }
    m_bSuspendChange = FALSE;
    return TRUE;
}

// The order matters: the template must be current before the input phase opens, and a disabled
// window can't take the focus. SetFocus then leads to OnSetFocusText, which opens the phase.
void CEditTextDlg::ActivateTextInput() {
    LoadDefaultAttributes();
    m_Typed.SetVertical(m_bVertical);
    if (!m_Edit.GetSafeHwnd())
        return;
    m_Edit.EnableWindow(TRUE);
    m_Edit.SetFocus();
}

void CEditTextDlg::FocusTextEdit() {
    if (m_Edit.GetSafeHwnd())
        m_Edit.SetFocus();
}

// ---- the input phase ----

void CEditTextDlg::OnSetFocusText() {
    // Focus coming back during a running phase changes nothing, so letters typed so far aren't
    // loaded over.
    if (m_bInputPhase)
        return;
    m_bInputPhase = TRUE;
    ITextInputView* view = m_Host.View();
    if (view)
        view->SetActiveTextDialog(this);
    m_Host.RefreshSewingOrder();
    m_pWorking.reset();
    // The object is read again here, because it may have changed since UpdateFromSelection. For a
    // new text m_pWorking stays empty until the first letter, and DrawPreview draws the insertion
    // line from the template.
    if (m_nMode == TEXT_MODE_EDIT) {
        if (CEmbText* text = SelectionIsOneEditableText() ? SelectedText() : nullptr) {
            SetWorkingText(text);
            m_Typed.TakeFromText(*text);
            m_bVertical = text->IsVertical();
            m_Typed.SetVertical(m_bVertical);
            m_fFirstLetterHeight = text->GetLetterCount() > 0 ? text->GetLetter(0)->GetHeight() : 0.0f;
            // The control shows the object's letters: a phase never starts out of step.
            std::vector<WORD> codes;
            for (const auto& letter : m_Typed.Letters())
                codes.push_back(letter->m_Code);
            m_strText = BuildTextString(codes, m_Typed.LineStarts());
            LoadControl();
        } else {
            // The selection went away under the dialog: nothing to edit.
            m_nMode = TEXT_MODE_NONE;
        }
    }
    // Means that nothing has been changed in this phase yet. CommitText then leaves the document
    // as it is.
    m_bPreviewValid = FALSE;
    m_Typed.SetGlyphFailed(FALSE);
    if (view) {
        view->MarkPictureStale();
        view->InvalidateView();
    }
}

void CEditTextDlg::OnKillFocusText() {
    // Does nothing when the phase has already ended, for instance after Enter.
    CommitText();
}

// Compares the box with its last known text and has m_Typed carry the difference over to the
// letters. Then it formats the box, moves the matrix and rebuilds the preview.
void CEditTextDlg::OnChangeText() {
    if (m_bSuspendChange)
        return;
    m_strPrevText = m_strText;
    m_strText = ControlText();
    // A notification that brings the same text ends here, so a change of format alone doesn't
    // touch the letters.
    if (m_strText == m_strPrevText)
        return;
    int start = 0, end = 0;
    GetSelection(start, end);
    int from = 0, to = 0;
    // The caret after the change helps to find its place: in "AAA" the text alone can't tell which
    // A was added. The end of the changed range, to, is where the matrix then looks.
    if (!m_Typed.ApplyTextChange(m_strPrevText, m_strText, start, TRUE, &from, &to)) {
        // Neither an insertion nor a deletion: the control takes the text back, so that every
        // character keeps its letter.
        const int caret = std::min(start, int(m_strPrevText.size()));
        m_strText = m_strPrevText;
        LoadControl();
        CHARRANGE back{caret, caret};
        m_Edit.SetSel(back);
        // A failed glyph ends the input. Moving the focus commits through OnKillFocusText as a
        // rule; the test of the phase catches the case where it did not. CommitText then drops the
        // letters and has the host report the failure.
        if (m_Typed.GlyphFailed()) {
            if (ITextInputView* view = m_Host.View())
                view->SetFocusToView();
            if (m_bInputPhase)
                CommitText();
        }
        return;
    }
    // Closes what BeginPaste opened in FilterKey or OnEditPaste. It runs after every accepted
    // change, so a deletion ends a paste as well.
    m_Typed.EndPaste();
    // Must follow ApplyTextChange, because the formats are read from the letters that now match
    // the new text.
    FormatLetters();
    UpdateMatrixForCaret(to, to);
    RebuildWorkingText();
    m_bPreviewValid = TRUE;
    if (ITextInputView* view = m_Host.View())
        view->InvalidateView();
}

// Ends the phase in one of three ways: nothing to build, the selected text gets new letters, or a
// new text is added.
void CEditTextDlg::CommitText() {
    if (!m_bInputPhase)
        return;
    // Cleared first, because SetFocusToView below can take the focus from the box and so call this
    // method again. The second call then returns at once.
    m_bInputPhase = FALSE;
    ITextInputView* view = m_Host.View();
    if (!view)
        return;
    if (view->GetActiveTextDialog() == this)
        view->SetActiveTextDialog(nullptr);
    const BOOL glyphFailed = m_Typed.GlyphFailed();
    // No letters, no change in this phase or a failed glyph: in each case no text is built. A new
    // text's tool is set again, and an edited text stays unless the user really emptied it.
    if (m_Typed.Count() == 0 || !m_bPreviewValid || glyphFailed) {
        if (m_nMode == TEXT_MODE_EDIT) {
            if (m_Typed.Count() == 0 && m_bPreviewValid && !glyphFailed) {
                // Every letter deleted: the text goes, as one step.
                view->DeleteObjects(nullptr);
                view->ClearSelection();
            }
            view->MarkPictureStale();
        } else if (m_nMode == TEXT_MODE_TEXT) {
            view->SetCurrentToolId(TOOL_TEXT);
        } else if (m_nMode == TEXT_MODE_SMALL_TEXT) {
            view->SetCurrentToolId(TOOL_SMALL_TEXT);
        }
        m_pWorking.reset();
        view->InvalidateView();
        view->SetFocusToView();
        m_Host.SelectionChanged();
        if (glyphFailed) {
            m_Typed.SetGlyphFailed(FALSE);
            m_Host.ReportGlyphFailure();
        }
        return;
    }
    // The shapes with their stitches, TrueType glyphs now built in full.
    if (!m_Typed.ShapeForCommit()) {
        m_pWorking.reset();
        view->InvalidateView();
        m_Host.ReportGlyphFailure();
        return;
    }
    // Taken after ShapeForCommit, so that the copies carry the full shapes and not those of the
    // preview.
    CLetterList copies = m_Typed.CopyLetters();
    if (m_nMode == TEXT_MODE_EDIT) {
        // The view changes its own selected object. The working copy served only the preview and
        // isn't handed over.
        view->EditTextContents(copies, m_Typed.LineStarts());
        view->InvalidateView();
        m_Host.SelectionChanged();
    } else if (m_nMode == TEXT_MODE_TEXT || m_nMode == TEXT_MODE_SMALL_TEXT) {
        // Built again instead of using m_pWorking, whose letters were copied before ShapeForCommit
        // ran.
        std::unique_ptr<CEmbText> text = MakeNewText(std::move(copies), m_Settings ? m_Settings().maintain : 0);
        if (text) {
            // From here on the view owns the text. The plain pointer is kept only to redraw and
            // select it, before the host goes to the select tool.
            CEmbText* added = text.release();
            view->AddNewObject(added);
            view->InvalidateObject(added);
            view->AddToSelection(added, FALSE);
            m_pWorking.reset();
            m_Host.SelectTool();
        }
    }
    view->SetFocusToView();
    m_Host.RefreshSewingOrder();
}

// ---- the preview ----

void CEditTextDlg::DrawPreview(CDC* dc) {
    // Draws the letters if there are any, otherwise a line where the first letter would stand. A
    // new text takes the line from m_ptBase and the template, an emptied one from its working
    // copy.
    if (!dc)
        return;
    // Width 0 gives a line of one pixel at any zoom. GDI draws the dotted style only with such
    // thin pens.
    CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
    CPen* previous = dc->SelectObject(&dotted);
    if (m_Typed.Count() > 0) {
        if (m_pWorking)
            m_pWorking->DrawLetterShapes(dc);
    } else if (m_nMode == TEXT_MODE_TEXT || m_nMode == TEXT_MODE_SMALL_TEXT) {
        const int h = int(m_Typed.Template().Height());
        CPoint p0 = m_ptBase, p1;
        // The line is as long as the letter is high. With height 100 and base (50, 200) it runs
        // from (50, 200) to (50, 100), and for vertical text from (0, 200) to (100, 200), centred
        // on the base.
        if (!m_bVertical) {
            p1 = CPoint(p0.x, p0.y - h);
        } else {
            p0.x -= h / 2;
            p1 = CPoint(p0.x + h, p0.y);
        }
        dc->MoveTo(p0);
        dc->LineTo(p1);
    } else if (m_nMode == TEXT_MODE_EDIT && m_pWorking) {
        const CFPoint base = m_pWorking->GetBasePointF();
        // The working copy has no letter left to measure, so the height remembered from its first
        // letter is used.
        const float H = m_fFirstLetterHeight;
        float x0 = base.x, y0 = base.y, x1 = base.x, y1 = base.y - H;
        if (m_pWorking->IsVertical()) {
            x0 = base.x - H / 2;
            y1 = base.y;
            x1 = base.x + H / 2;
        }
        // Both ends go through the text's own transform, so the line leans and scales as the text
        // does. Null means there is none to apply.
        if (const CAffineTrans* transform = m_pWorking->GetTransform()) {
            transform->Transform(&x0, &y0);
            transform->Transform(&x1, &y1);
        }
        dc->MoveTo(int(x0), int(y0));
        dc->LineTo(int(x1), int(y1));
    }
    // The pen must be out of the device context before dotted is destroyed at the end of the
    // method.
    dc->SelectObject(previous);
}

// ---- keys, selection and clipboard ----

void CEditTextDlg::ClearSelectionForInput() {
    // Splits a replacement into a deletion and an insertion, since OnChangeText accepts only one
    // of them at a time. With B selected in "ABC" and X typed, the box goes to "AC" first and then
    // to "AXC".
    int start = 0, end = 0;
    GetSelection(start, end);
    if (!m_Typed.PrepareReplace(m_strText, start, end))
        return;
    // TRUE replaces the selection only, so the empty string deletes it. The change notification
    // takes the letters out before the new text arrives.
    m_Edit.SetWideText(CStringW(u""), TRUE);
}

void CEditTextDlg::EnableContextMenu(CMenu& popup, BOOL selectedText, BOOL canPaste) {
    for (const UINT command : {UINT(ID_EDIT_CUT), UINT(ID_EDIT_COPY), kCommandDelete})
        popup.EnableMenuItem(command, MF_BYCOMMAND | (selectedText ? MF_ENABLED : MF_GRAYED));
    popup.EnableMenuItem(ID_EDIT_PASTE, MF_BYCOMMAND | (canPaste ? MF_ENABLED : MF_GRAYED));
    popup.EnableMenuItem(ID_EDIT_SELECT_ALL, MF_BYCOMMAND | MF_ENABLED);
}

void CEditTextDlg::ShowContextMenu(CPoint point) {
    CMenu menu;
    if (!menu.LoadMenu(kContextMenu))
        return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        int start = 0, end = 0;
        GetSelection(start, end);
        const BOOL text = ::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT);
        // Paste is offered only when the clipboard holds text that the current kind of text can
        // take.
        EnableContextMenu(*popup, start != end, text && IsClipboardTextAcceptable());
        CPoint screen = point;
        m_Edit.ClientToScreen(&screen);
        // The menu wants screen coordinates. Its commands come to this dialog, whose message map
        // leads them to the OnEdit methods.
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
    }
    menu.DestroyMenu();
}

// Only a name field is particular: it holds a single line, so text with a line break is refused.
// The data handle belongs to the clipboard and is locked and unlocked here, never freed.
BOOL CEditTextDlg::IsClipboardTextAcceptable() {
    if (!m_Settings || !m_Settings().nameField)
        return TRUE;
    if (!::OpenClipboard(nullptr))
        return TRUE;
    BOOL acceptable = TRUE;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const char16_t*>(::GlobalLock(HGLOBAL(data)))) {
            for (const char16_t* c = text; *c; ++c)
                if (*c == u'\r' || *c == u'\n')
                    acceptable = FALSE;
            ::GlobalUnlock(HGLOBAL(data));
        }
    }
    ::CloseClipboard();
    return acceptable;
}

// TRUE means the key is used up and the box doesn't get it. The box may only change in ways the
// letters can follow, so selections are removed and pastes announced here, before the box acts.
BOOL CEditTextDlg::FilterKey(UINT key, BOOL control) {
    if (!m_Edit.GetSafeHwnd())
        return FALSE;
    // The control keeps no undo of its own: the letters could not follow it.
    m_Edit.SendMessage(EM_EMPTYUNDOBUFFER);
    // Stops overtyping as well as Ctrl+Insert and Shift+Insert, which would copy and paste past
    // the steps taken for C and V below.
    if (key == VK_INSERT)
        return TRUE;
    if (control) {
        // Five keys are handled with Ctrl held: Enter, A, C, X and V. Others, such as Ctrl+Z or
        // the box's own formatting keys, are swallowed.
        switch (key) {
        case VK_RETURN:
            // Plain Enter ends the input, so Ctrl+Enter makes the line break. A name field has one
            // line and takes none.
            if (m_nMode == TEXT_MODE_TEXT && m_Settings && m_Settings().nameField)
                return TRUE;
            ClearSelectionForInput();
            m_Edit.SetWideText(CStringW(u"\r"), TRUE);
            return TRUE;
        case 'A':
            return FALSE;
        case 'C':
        case 'X': {
            int start = 0, end = 0;
            GetSelection(start, end);
            // For a cut this must come before the box acts, while the letters are still in
            // m_Typed. The box then handles the plain text itself.
            m_Typed.CopyLettersToClipboard(m_strText, start, end);
            return FALSE;
        }
        case 'V':
            if (!IsClipboardTextAcceptable())
                return TRUE;
            // The selection goes before the paste is announced. Its deletion runs through
            // OnChangeText, which calls EndPaste and would close the paste too early.
            ClearSelectionForInput();
            m_Typed.BeginPaste();
            return FALSE;
        default:
            return TRUE;
        }
    }
    if (key == VK_RETURN) {
        // Enter ends the input: the focus goes to the view, which commits.
        if (ITextInputView* view = m_Host.View())
            view->SetFocusToView();
        // The change of focus has usually committed already. This covers the case where no such
        // notification came.
        if (m_bInputPhase)
            CommitText();
        return TRUE;
    }
    // The selected letters are removed before the character itself reaches the box, so it arrives
    // as a pure insertion.
    if (IsCharacterKey(key))
        ClearSelectionForInput();
    return FALSE;
}

BOOL CEditTextDlg::PreTranslateMessage(MSG* msg) {
    // Passed on before any return below, because the tip needs to see the mouse messages to know
    // when to show.
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.RelayEvent(msg);
    if (m_Edit.GetSafeHwnd() && msg->hwnd == m_Edit.m_hWnd) {
        // The high bit of the key state tells that Ctrl is down.
        if (msg->message == WM_KEYDOWN && FilterKey(UINT(msg->wParam), (::GetKeyState(VK_CONTROL) & 0x8000) != 0))
            return TRUE;
        // The flag lets only the first press of Alt through to the callback.
        if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_MENU && !m_bAltSeen) {
            m_bAltSeen = TRUE;
            if (m_AltPressed)
                m_AltPressed();
        }
        // Taken on release, when the box has already moved its caret for the key or the click.
        if (msg->message == WM_KEYUP || msg->message == WM_LBUTTONUP) {
            int start = 0, end = 0;
            GetSelection(start, end);
            UpdateMatrixForCaret(start, end);
        }
        // The box still gets its press (the caret stays); the menu follows.
        if (msg->message == WM_RBUTTONDOWN)
            ShowContextMenu(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)));
    }
    // A double click counts as a press too, so two quick clicks toggle twice.
    if (msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONDBLCLK) {
        // A click on the matrix button leaves the focus in the edit: no input phase ends.
        if (CWnd* button = GetDlgItem(IDC_TOGGLE_MATRIX)) {
            CRect r;
            button->GetWindowRect(&r);
            // The point is relative to the window that got the message, which may be the button or
            // another child. Both sides are compared in screen coordinates.
            POINT screen{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
            if (CWnd* target = CWnd::FromHandle(msg->hwnd))
                target->ClientToScreen(&screen);
            if (r.PtInRect(screen)) {
                OnToggleMatrix();
                return TRUE;
            }
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

// Copies the letters while they still exist, then lets the box cut its text, which comes back as a
// deletion through OnChangeText.
void CEditTextDlg::OnEditCut() {
    int start = 0, end = 0;
    GetSelection(start, end);
    m_Typed.CopyLettersToClipboard(m_strText, start, end);
    m_Edit.SendMessage(WM_CUT);
}

void CEditTextDlg::OnEditCopy() {
    int start = 0, end = 0;
    GetSelection(start, end);
    m_Typed.CopyLettersToClipboard(m_strText, start, end);
    m_Edit.SendMessage(WM_COPY);
}

// The order is the same as for Ctrl+V: the deletion must be over before BeginPaste.
void CEditTextDlg::OnEditPaste() {
    ClearSelectionForInput();
    m_Typed.BeginPaste();
    m_Edit.SendMessage(WM_PASTE);
}

void CEditTextDlg::OnEditDelete() {
    m_Edit.SetWideText(CStringW(u""), TRUE);
}

void CEditTextDlg::OnEditSelectAll() {
    // For a rich edit control the range from 0 to -1 is the whole text.
    CHARRANGE all{0, -1};
    m_Edit.SetSel(all);
}

// ---- the matrix ----

void CEditTextDlg::UpdateMatrixForCaret(int cpMin, int cpMax) {
    if (m_bSuspendMatrix)
        return;
    // The index may lie outside the letters, as in an empty text. The template's font is then
    // shown instead.
    const int i = m_Typed.GetCurrentLetterIndex(m_strText, cpMin, cpMax);
    LOGFONTA face = EditTextDefaultFace();
    int font = m_Typed.Template().FontId();
    if (i >= 0 && i < m_Typed.Count()) {
        const CLetter& letter = *m_Typed.Letters()[size_t(i)];
        font = letter.m_FontID;
        letter.GetTrueTypeFace(&face);
    } else if (font == -1) {
        face = m_Typed.Template().Face();
    }
    // Follow tells whether the matrix now shows something else. If not, the scroll bar, the tips
    // and the picture stay untouched, which matters as this runs at each key release.
    if (m_Matrix.Follow(font, face, m_nMode == TEXT_MODE_NONE)) {
        if (CScrollBar* bar = static_cast<CScrollBar*>(GetDlgItem(IDC_MATRIX_SCROLL))) {
            const int last = m_Matrix.MaxScrollRow();
            if (last > 0) {
                SCROLLINFO info{};
                info.cbSize = sizeof info;
                info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
                // With a page size set, a scroll bar reaches only nMax - nPage + 1. If the last
                // row were 10 with 4 rows visible, nMax would be 13, and 13 - 4 + 1 gives 10
                // again.
                info.nMax = last + CTextCharMatrix::kVisibleRows - 1;
                info.nPage = CTextCharMatrix::kVisibleRows;
                info.nPos = m_Matrix.ScrollRow();
                bar->SetScrollInfo(&info, TRUE);
            }
            bar->ShowWindow(last > 0 ? SW_SHOW : SW_HIDE);
        }
        UpdateMatrixToolTips();
        if (GetSafeHwnd())
            Invalidate(FALSE);
    }
}

void CEditTextDlg::UpdateMatrixToolTips() {
    CWnd* grid = GetDlgItem(IDC_MATRIX);
    if (!m_toolTip.GetSafeHwnd() || !grid)
        return;
    LOGFONT face{};
    // The two structures are copied byte by byte, so the build stops if their sizes ever differ.
    static_assert(sizeof face == sizeof m_Matrix.Face());
    std::memcpy(&face, &m_Matrix.Face(), sizeof face);
    m_toolTip.SetMatrixFont(face);
    constexpr int kFirstTool = 6000;
    // Old tools go first, since their cells may be empty now. The range covers 14 rows of ids and
    // must not be smaller than the rows added below.
    for (int id = kFirstTool; id < kFirstTool + CTextCharMatrix::kColumns * 14; ++id)
        m_toolTip.DelTool(this, UINT_PTR(id));
    // Tested after the deletion, so that a hidden or disabled matrix is left without tips.
    if (m_Matrix.IsDisabled() || !m_bShowMatrix)
        return;
    // The tip paints the cell's own character; its text only gives it a size to show.
    const char* text = "W";
    constexpr int size = CTextCharMatrix::kCellSize;
    for (int v = 0; v < CTextCharMatrix::kVisibleRows; ++v)
        for (int c = 0; c < CTextCharMatrix::kColumns; ++c) {
            if (m_Matrix.VisibleCell(v, c) == 0)
                continue;
            CRect cell(size * c, size * v, size * (c + 1), size * (v + 1));
            // The cell is reckoned within the grid but the tool belongs to the dialog, so the
            // rectangle goes over screen coordinates into the dialog's. With cells of 16, row 1
            // and column 2 start as (32, 16) to (48, 32).
            grid->ClientToScreen(&cell);
            ScreenToClient(&cell);
            m_toolTip.AddTool(this, text, &cell, UINT_PTR(kFirstTool + CTextCharMatrix::kColumns * v + c));
        }
}

UINT CEditTextDlg::GetMatrixCharAtCursor() {
    // Uses the cursor's present place instead of a message's point. The result is 0 when there is
    // no grid.
    CWnd* grid = GetDlgItem(IDC_MATRIX);
    if (!grid)
        return 0;
    CPoint point;
    ::GetCursorPos(&point);
    grid->ScreenToClient(&point);
    return m_Matrix.CellAt(point.x, point.y);
}

void CEditTextDlg::ClickMatrixCell(CPoint point) {
    CWnd* grid = GetDlgItem(IDC_MATRIX);
    if (!m_bShowMatrix || m_Matrix.IsDisabled() || !grid || !m_Edit.GetSafeHwnd())
        return;
    // The point comes in the dialog's coordinates, and CellAt wants those of the grid.
    ClientToScreen(&point);
    grid->ScreenToClient(&point);
    const WORD code = m_Matrix.CellAt(point.x, point.y);
    if (code == 0)
        return;
    // Focus comes first, so that the input phase is open when the character arrives. The selection
    // is then removed as for a typed key.
    m_Edit.SetFocus();
    ClearSelectionForInput();
    // The character arrives as typed text and becomes a letter with the template's attributes.
    m_Edit.SetWideText(CStringW(std::u16string(1, char16_t(code))), TRUE);
}

void CEditTextDlg::OnLButtonDown(UINT flags, CPoint point) {
    // The matrix types only while the box has the focus. The press on the dialog leaves the focus
    // there, so several cells can be clicked in a row.
    if (m_Edit.GetSafeHwnd() && CWnd::GetFocus() == &m_Edit)
        ClickMatrixCell(point);
    CDialog::OnLButtonDown(flags, point);
}

void CEditTextDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    // Messages from other scroll bars go to the base class.
    if (!bar || bar->GetDlgCtrlID() != int(IDC_MATRIX_SCROLL)) {
        CDialog::OnVScroll(code, position, bar);
        return;
    }
    int row = m_Matrix.ScrollRow();
    switch (code) {
    case SB_LINEUP: --row; break;
    case SB_LINEDOWN: ++row; break;
    case SB_PAGEUP: row -= 2; break;
    case SB_PAGEDOWN: row += 2; break;
    case SB_THUMBPOSITION:
    // The position is meaningful for these two codes only; the others step from the present row.
    case SB_THUMBTRACK: row = int(position); break;
    default: return;
    }
    // The row may be out of range here, such as -1 after a step up from the top. The row the
    // matrix settles on is read back, and nothing is redrawn if it is the old one.
    const int before = m_Matrix.ScrollRow();
    m_Matrix.SetScrollRow(row);
    if (m_Matrix.ScrollRow() != before) {
        bar->SetScrollPos(m_Matrix.ScrollRow(), TRUE);
        UpdateMatrixToolTips();
        Invalidate(FALSE);
    }
}

void CEditTextDlg::OnPaint() {
    // Needed although the drawing goes to the grid's own context: it marks the dialog as painted,
    // and without it Windows would keep sending WM_PAINT.
    CPaintDC paint(this);
    CWnd* grid = GetDlgItem(IDC_MATRIX);
    if (!grid)
        return;
    // The Japanese user interface names the table below the box: the Japanese table, or a font
    // without letters to offer.
    if (m_Host.LanguageId() == 1041)
        if (CWnd* caption = GetDlgItem(IDC_CAPTION)) {
            const int font = m_Matrix.FontId();
            const UINT text = m_Matrix.IsDisabled()       ? 0
                              : m_Matrix.IsJapaneseTable() ? kJapaneseTableCaption
                              : font >= 500 && font <= 599 ? kNoLettersCaption
                                                           : 0;
            const CString shown = text ? AfxLoadString(text) : CString();
            CString now;
            caption->GetWindowText(now);
            // Set only when it differs, since new text makes the caption redraw and this runs at
            // every paint.
            if (now != shown)
                caption->SetWindowText(shown);
        }
    CClientDC dc(grid);
    CRect r;
    grid->GetClientRect(&r);
    const bool disabled = m_Matrix.IsDisabled() != FALSE;
    dc.FillSolidRect(&r, disabled ? ::GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
    constexpr int cell = CTextCharMatrix::kCellSize;
    for (int y = r.top; y <= r.bottom; y += cell) {
        dc.MoveTo(r.left, y);
        dc.LineTo(r.right, y);
    }
    for (int x = r.left; x <= r.right; x += cell) {
        dc.MoveTo(x, r.top);
        dc.LineTo(x, r.bottom);
    }
    LOGFONTA face = m_Matrix.Face();
    // CreatePointFontIndirect reads the height in tenths of a point, so 100 is 10 points. Width 0
    // lets the font keep its natural proportions.
    face.lfHeight = 100;
    face.lfWidth = 0;
    CFont font;
    font.CreatePointFontIndirect(&face, &dc);
    CFont* previous = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    for (int row = 0; row < CTextCharMatrix::kVisibleRows + 1; ++row)
        for (int column = 0; column < CTextCharMatrix::kColumns; ++column) {
            CRect box(column * cell, row * cell, (column + 1) * cell, (row + 1) * cell);
            const WORD code = m_Matrix.VisibleCell(row, column);
            if (code && !disabled) {
                const WCHAR text[2] = {WCHAR(code), 0};
                // Without DT_NOPREFIX the '&' cell would be taken as an underline mark and not be
                // drawn.
                dc.DrawText(text, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            } else {
                // An empty cell, or any cell of a disabled matrix, is struck through with a
                // diagonal line.
                dc.MoveTo(box.left, box.top);
                dc.LineTo(box.right, box.bottom);
            }
        }
    // The font must be out of the device context before it is destroyed.
    dc.SelectObject(previous);
}

void CEditTextDlg::UpdateToggleText() {
    CString text;
    if (text.LoadString(m_bShowMatrix ? IDS_HIDE_MATRIX : IDS_SHOW_MATRIX))
        SetDlgItemText(IDC_TOGGLE_MATRIX, text);
}

// Mouse presses arrive from PreTranslateMessage, which keeps them from the button. The size of the
// dialog isn't changed here but left to the relayout callback.
void CEditTextDlg::OnToggleMatrix() {
    m_bShowMatrix = !m_bShowMatrix;
    UpdateToggleText();
    UpdateMatrixToolTips();
    if (m_Relayout)
        m_Relayout();
    Invalidate(TRUE);
}

void CEditTextDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    CWnd* button = GetDlgItem(IDC_TOGGLE_MATRIX);
    // Sizing messages also come while the dialog is being created, before the box is attached.
    if (!m_Edit.GetSafeHwnd() || !button)
        return;
    constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    CRect edit, toggle;
    m_Edit.GetWindowRect(&edit);
    // The box's bottom edge is needed in the dialog's coordinates to place the button. Of the
    // button only the width and of the caption only the height are used, so those stay in screen
    // coordinates.
    ScreenToClient(&edit);
    button->GetWindowRect(&toggle);
    // Leaves a margin of 5 on each side and never goes below 0. With cx = 200 and a button 60
    // wide, the box is 190 wide, the button starts at 135, and the caption runs from 5 to 135,
    // right up to the button.
    m_Edit.SetWindowPos(nullptr, 0, 0, std::max(0, cx - 10), edit.Height(), flags | SWP_NOMOVE);
    button->SetWindowPos(nullptr, cx - 5 - toggle.Width(), edit.bottom + 5, 0, 0, flags | SWP_NOSIZE);
    if (CWnd* caption = GetDlgItem(IDC_CAPTION)) {
        CRect c;
        caption->GetWindowRect(&c);
        caption->SetWindowPos(nullptr, 5, edit.bottom + 5, std::max(0, cx - 10 - toggle.Width()), c.Height(), flags);
    }
    Invalidate(TRUE);
}
