/*
 * Lets the user type a monogram of up to three letters, by key or by a click in a letter matrix,
 * with a preview in the view. UpdateFromSelection chooses between editing the selected monogram,
 * making a new one and doing nothing. The edit box opens the input phase when it gets the focus;
 * each change then passes through OnChangeText, which keeps m_strText and m_Typed in step and
 * rebuilds the working monogram that DrawPreview paints. Leaving the box or pressing Enter commits
 * the letters to the document. While m_bSuspendChange is set, changes of the box made by the
 * dialog itself are not taken for typing.
 */
#include "editor/ui/text/input/EditMonogramDlg.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/fonts/FontServices.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/FontServices.h"
#include "editor/ui/text/input/EditTextDlg.h"
#include "editor/ui/text/input/MonogramRules.h"
#include "editor/ui/text/input/TextInputText.h"
#include "editor/model/services/TextInputView.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/windows/Menu.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CEditMonogramDlg, CDialog)

BEGIN_MESSAGE_MAP(CEditMonogramDlg, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_EN_CHANGE(CEditMonogramDlg::IDC_TEXT, &CEditMonogramDlg::OnChangeText)
ON_EN_SETFOCUS(CEditMonogramDlg::IDC_TEXT, &CEditMonogramDlg::OnSetFocusText)
ON_EN_KILLFOCUS(CEditMonogramDlg::IDC_TEXT, &CEditMonogramDlg::OnKillFocusText)
ON_BN_CLICKED(CEditMonogramDlg::IDC_PATTERN, &CEditMonogramDlg::OnDecorativePattern)
ON_COMMAND(ID_EDIT_CUT, &CEditMonogramDlg::OnEditCut)
ON_COMMAND(ID_EDIT_COPY, &CEditMonogramDlg::OnEditCopy)
ON_COMMAND(ID_EDIT_PASTE, &CEditMonogramDlg::OnEditPaste)
ON_COMMAND(CEditTextDlg::kCommandDelete, &CEditMonogramDlg::OnEditDelete)
ON_COMMAND(ID_EDIT_SELECT_ALL, &CEditMonogramDlg::OnEditSelectAll)
END_MESSAGE_MAP()

CEditMonogramDlg::CEditMonogramDlg(CWnd* parent, ITextInputHost& host, std::function<NewTextSettings()> settings,
                                   std::function<void()> altPressed)
    : m_Host(host), m_Settings(std::move(settings)), m_AltPressed(std::move(altPressed)) {
    // TrueType letters get their outlines while typed, for the preview.
    m_Typed.SetTrueTypeOutlinesWhileTyping(TRUE);
    // Before Create, because OnInitDialog fills the matrix from the template's font.
    LoadDefaultAttributes();
    Create(IDD, parent);
}

CEditMonogramDlg::~CEditMonogramDlg() {
    // The view draws the preview of a running input only: then it must let go of this dialog.
    if (ITextInputView* view = m_bInputPhase ? m_Host.View() : nullptr; view && view->GetActiveMonogramDialog() == this)
        view->SetActiveMonogramDialog(nullptr);
    // The window goes here, while the members still exist that its last messages may use.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CEditMonogramDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_Edit.SubclassDlgItem(IDC_TEXT, this);
    CWnd* grid = GetDlgItem(IDC_MATRIX);
    CWnd* button = GetDlgItem(IDC_PATTERN);
    if (m_Edit.GetSafeHwnd() && grid && button) {
        constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        m_Edit.SetWindowPos(nullptr, 5, 5, 150, 55, flags);
        // The matrix starts at 65: a margin of 5, the box of 55 and a gap of 5.
        const int gridTop = 5 + 55 + 5;
        grid->SetWindowPos(nullptr, 5, gridTop, kColumns * kCellSize, kRows * kCellSize, flags);
        CRect b;
        button->GetWindowRect(&b);
        const int buttonTop = gridTop + kRows * kCellSize + 5;
        // Puts the button's right edge in line with the matrix's. SWP_NOSIZE makes the two zero
        // sizes irrelevant.
        button->SetWindowPos(nullptr, 5 + kColumns * kCellSize - b.Width(), buttonTop, 0, 0, flags | SWP_NOSIZE);
        m_nRequiredHeight = buttonTop + b.Height() + 8;
        m_Greyed.Enable(button, FALSE, kPatternNeedsMonogram);
        m_Edit.LimitText(CMonogramRules::kMaxLetters);
        // A rich edit control sends EN_CHANGE only when this mask asks for it; without it
        // OnChangeText would not run.
        m_Edit.SetEventMask(ENM_CHANGE);
        m_Greyed.Enable(&m_Edit, FALSE, EditWhy());
    }
    FillMatrix();
    return TRUE;
}

// ---- the program's side ----

CEmbMText* CEditMonogramDlg::SelectedMonogram() {
    ITextInputView* view = m_Host.View();
    if (!view || !view->SelectionIsOneMonogram())
        return nullptr;
    // The view has just confirmed a selection of exactly one object, so the head is the monogram.
    return dynamic_cast<CEmbMText*>(view->GetSelection().GetHead());
}

// Takes fonts, letter template and height from the document. Without a view or document the
// earlier values stay.
void CEditMonogramDlg::LoadDefaultAttributes() {
    ITextInputView* view = m_Host.View();
    CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
    if (!document)
        return;
    m_Typed.SetFonts(document->GetDesignServices().pFonts);
    m_Typed.Template().LoadFromDocument(*document, m_Settings ? m_Settings() : NewTextSettings{},
                                        CLetterTemplate::Kind::Monogram);
    m_fMonogramHeight = m_Typed.Template().Height();
    m_Typed.SetBuiltInSize(m_fMonogramHeight);
}

// Lays out clones, so that variant codes and changed heights don't reach m_Typed, whose letters
// keep the base codes that m_strText shows.
CLetterList CEditMonogramDlg::LaidOutCopies() const {
    CLetterList copies = m_Typed.CopyLetters();
    CMonogramRules::ApplyLayout(copies, m_nSourceCount, m_fSourceHeight, m_fMonogramHeight);
    return copies;
}

// Builds a monogram at m_ptBase from the letters, which it takes over. The result is null without
// a document. The preview passes 0 as the legacy value, the commit 1.
std::unique_ptr<CEmbMText> CEditMonogramDlg::MakeMonogram(CLetterList letters, int legacyValue) {
    ITextInputView* view = m_Host.View();
    CHoopdeskDoc* document = view ? view->GetHoopdeskDoc() : nullptr;
    if (!document)
        return nullptr;
    const CDesignServices& services = document->GetDesignServices();
    auto monogram = std::make_unique<CEmbMText>(
        services, std::move(letters), FALSE, legacyValue, CLineStarts(), m_ptBase.x, m_ptBase.y, 0,
        100, 0, FALSE, document->m_MonogramSewing.m_nLineConnectionPointType,
        document->m_MonogramSewing.m_nRegionConnectionPointType);
    monogram->RecalcLayout();
    return monogram;
}

void CEditMonogramDlg::RebuildWorkingMonogram() {
    // TrueType letters, with font id -1, are passed over below, as they got their outlines while
    // being typed.
    CLetterList copies = LaidOutCopies();
    // The variant codes need their own shapes.
    for (auto& letter : copies)
        if (letter->m_FontID != -1)
            m_Typed.GiveShape(*letter, FALSE);
    // A new monogram is made afresh at each change. In an edit only the letters of the copy are
    // exchanged, so its position and transform stay.
    if (m_nMode == MONOGRAM_MODE_NEW) {
        m_pWorking = MakeMonogram(std::move(copies), 0);
    } else if (m_nMode == MONOGRAM_MODE_EDIT && m_pWorking) {
        m_pWorking->SetLetters(std::move(copies), CLineStarts(), TRUE);
        m_pWorking->RecalcLayout();
    }
    // Not updated when the last letter goes: DrawPreview then still knows how tall to draw the
    // caret line.
    if (m_pWorking && m_pWorking->GetLetterCount() > 0)
        m_fFirstLetterHeight = m_pWorking->GetLetter(0)->GetHeight();
}

// ---- the control ----

std::u16string CEditMonogramDlg::ControlText() {
    return m_Edit.GetSafeHwnd() ? m_Edit.GetWideText().Std() : std::u16string();
}

void CEditMonogramDlg::SetControlText(const std::u16string& text, int caret) {
    if (!m_Edit.GetSafeHwnd())
        return;
    // The old value is restored at the end rather than FALSE, since a caller may have suspended
    // changes for longer.
    const BOOL suspended = m_bSuspendChange;
    m_bSuspendChange = TRUE;
    if (ControlText() != text)
        m_Edit.SetWideText(CStringW(text));
    CHARRANGE at{caret, caret};
    m_Edit.SetSel(at);
    // Formats by m_strText, not by the argument, so a caller that changes the text must set
    // m_strText first.
    FormatLetters();
    m_bSuspendChange = suspended;
}

void CEditMonogramDlg::FormatLetters() {
    if (!m_Edit.GetSafeHwnd())
        return;
    const BOOL suspended = m_bSuspendChange;
    m_bSuspendChange = TRUE;
    // The monogram's box: Arial at 32.5 points, a TrueType letter in its face.
    CHARFORMAT2A standard;
    standard.dwMask = CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_WEIGHT | CFM_ITALIC;
    // The height is in twips, 20 to a point: 650 / 20 = 32.5.
    standard.yHeight = 650;
    standard.wWeight = 400;
    std::snprintf(standard.szFaceName, sizeof standard.szFaceName, "%s", "Arial");
    CEditTextDlg::FormatBoxLetters(m_Edit, m_strText, m_Typed, standard);
    m_bSuspendChange = suspended;
}

// Equal values mean a caret without a selection; without a control both are 0.
void CEditMonogramDlg::GetSelection(int& start, int& end) {
    CHARRANGE range{0, 0};
    if (m_Edit.GetSafeHwnd())
        m_Edit.GetSel(range);
    start = int(range.cpMin);
    end = int(range.cpMax);
}

// Empties the input and greys box and button. The mode must be set before the call, because
// EditWhy picks its hint by it.
void CEditMonogramDlg::ClearLetters(BOOL loadDefaults) {
    m_pWorking.reset();
    if (loadDefaults)
        LoadDefaultAttributes();
    m_Typed.Clear();
    // With no source letters the heights recorded from an earlier monogram can't be applied to the
    // next one.
    m_nSourceCount = 0;
    m_strText.clear();
    SetControlText(m_strText, 0);
    m_Greyed.Enable(&m_Edit, FALSE, EditWhy());
    m_Greyed.Enable(GetDlgItem(IDC_PATTERN), FALSE, kPatternNeedsMonogram);
}

UINT CEditMonogramDlg::EditWhy() const {
    return m_nMode == MONOGRAM_MODE_NEW ? kClickToPlace : kSelectOrTool;
}

BOOL CEditMonogramDlg::UpdateFromSelection() {
    // Stays set through the whole refill, as SetControlText restores the value it finds. It is
    // cleared outright at the end, so this method must not be called where changes have to stay
    // suspended.
    m_bSuspendChange = TRUE;
    ITextInputView* view = m_Host.View();
    const int tool = view ? view->GetCurrentToolId() : -1;
    CEmbMText* monogram = tool == TOOL_SELECT ? SelectedMonogram() : nullptr;
    if (monogram) {
        m_Greyed.Enable(&m_Edit, TRUE, 0);
        m_nMode = MONOGRAM_MODE_EDIT;
        // A copy, so that typing changes the preview while the object in the document waits for
        // the commit.
        m_pWorking = std::make_unique<CEmbMText>(*monogram);
        m_Typed.SetFonts(monogram->GetServices().pFonts);
        LoadDefaultAttributes();
        // The object's letters with their base codes; the recorded heights keep the layout of
        // an edit that does not change the count.
        CLetterList letters;
        int index = 0;
        for (const auto& letter : monogram->GetLetters()) {
            std::unique_ptr<CLetter> copy = letter->Clone();
            copy->SetText(nullptr);
            copy->m_OldIndex = index++;
            letters.push_back(std::move(copy));
        }
        m_nSourceCount = int(letters.size());
        // With two letters the first two heights are recorded and the third slot is 0.
        for (int i = 0; i < 3; ++i)
            m_fSourceHeight[i] = i < m_nSourceCount ? letters[size_t(i)]->GetHeight() : 0.0f;
        CMonogramRules::MapBackCodes(letters);
        // Has to follow LoadDefaultAttributes, which sets the height from the document's template.
        m_fMonogramHeight = CMonogramRules::ReferenceHeight(letters);
        m_Typed.SetBuiltInSize(m_fMonogramHeight);
        m_strText.clear();
        for (const auto& letter : letters)
            m_strText += char16_t(letter->m_Code);
        // Of three letters the middle one sets the attributes for further typing, otherwise the
        // first.
        if (!letters.empty())
            m_Typed.Template().TakeFrom(letters.size() == 3 ? *letters[1] : *letters[0]);
        m_Typed.SetLetters(std::move(letters), CLineStarts());
        SetControlText(m_strText, 0);
        m_Greyed.Enable(GetDlgItem(IDC_PATTERN), TRUE, 0);
    } else if (tool == TOOL_MONOGRAM) {
        m_nMode = MONOGRAM_MODE_NEW;
        ClearLetters(TRUE);
    } else if (m_nMode != MONOGRAM_MODE_NONE) {
        // Cleared only on the way out of another mode, so repeated calls with nothing selected
        // leave the empty box alone.
        m_nMode = MONOGRAM_MODE_NONE;
        ClearLetters(FALSE);
    }
    FillMatrix();
    m_bSuspendChange = FALSE;
    return TRUE;
}

void CEditMonogramDlg::BeginNewMonogram() {
    LoadDefaultAttributes();
    FillMatrix();
    if (!m_Edit.GetSafeHwnd())
        return;
    // Enabled before it gets the focus, which a disabled window can't take. The focus then starts
    // the input phase through OnSetFocusText.
    m_Greyed.Enable(&m_Edit, TRUE, 0);
    m_Edit.SetFocus();
}

void CEditMonogramDlg::FocusTextEdit() {
    if (m_Edit.GetSafeHwnd())
        m_Edit.SetFocus();
}

// ---- the input phase ----

void CEditMonogramDlg::OnSetFocusText() {
    // Focus coming back during a running phase must not throw away the working monogram.
    if (m_bInputPhase)
        return;
    m_bInputPhase = TRUE;
    ITextInputView* view = m_Host.View();
    if (view)
        view->SetActiveMonogramDialog(this);
    m_Greyed.Enable(GetDlgItem(IDC_PATTERN), FALSE, kPatternWhileTyping);
    m_pWorking.reset();
    if (m_nMode == MONOGRAM_MODE_EDIT) {
        if (CEmbMText* monogram = SelectedMonogram()) {
            m_pWorking = std::make_unique<CEmbMText>(*monogram);
            m_fFirstLetterHeight = monogram->GetLetterCount() > 0 ? monogram->GetLetter(0)->GetHeight() : 0.0f;
        } else {
            // No monogram under the dialog any more: nothing to edit.
            m_nMode = MONOGRAM_MODE_NONE;
        }
    }
    // Set again by the first accepted change. Until then CommitMonogram discards the input, so
    // entering and leaving the box changes nothing in the document.
    m_bPreviewValid = FALSE;
    m_Typed.SetGlyphFailed(FALSE);
    if (view) {
        view->MarkPictureStale();
        view->InvalidateView();
    }
}

// Enter and a failed insertion may commit as well; whichever comes second finds the input phase
// over and returns.
void CEditMonogramDlg::OnKillFocusText() {
    CommitMonogram();
}

// Finds out what was typed from the old text, the new text and the caret, and accepts one
// insertion or one deletion in a single place. Any other difference puts the previous text back,
// because letters and text would no longer match.
void CEditMonogramDlg::OnChangeText() {
    if (m_bSuspendChange)
        return;
    const std::u16string previous = m_strText;
    const std::u16string text = ControlText();
    if (text == previous)
        return;
    int caret = 0, end = 0;
    GetSelection(caret, end);
    const int P = int(previous.size()), N = int(text.size());
    caret = std::clamp(caret, 0, N);
    // The place in the old text that the caret now corresponds to. "AC" becoming "ABC" with the
    // caret at 2 gives 2 + 2 - 3 = 1: inserted at 1, up to 2. "ABC" becoming "AC" with the caret
    // at 1 gives 3 + 1 - 2 = 2: removed from 1 up to 2.
    const int at = P + caret - N;
    const auto restore = [&] { SetControlText(previous, std::min(caret, P)); };
    if (CMonogramRules::HasDoubleByte(text)) {
        restore();
        return;
    }
    if (at < caret && at >= 0) {
        // The parts before and after the insertion must be unchanged. Replacing a selection passes
        // this test because ClearSelectionForInput removes the old letters as a change of their
        // own.
        if (text.compare(0, size_t(at), previous, 0, size_t(at)) != 0 ||
            text.compare(size_t(caret), std::u16string::npos, previous, size_t(at), std::u16string::npos) != 0) {
            restore();
            return;
        }
        CMonogramRules::Filtered filtered = CMonogramRules::FilterInput(text.substr(size_t(at), size_t(caret - at)));
        // Never more than three letters, whatever a paste brings.
        const int room = std::max(0, CMonogramRules::kMaxLetters - P);
        // With "AB" present and "CDE" pasted the room is 1: "C" stays, and the box is rewritten
        // because the text was changed.
        if (int(filtered.kept.size()) > room) {
            filtered.kept.resize(size_t(room));
            filtered.changed = TRUE;
        }
        const std::u16string result = previous.substr(0, size_t(at)) + filtered.kept + previous.substr(size_t(at));
        std::vector<WORD> codes(filtered.kept.begin(), filtered.kept.end());
        if (!codes.empty() && !m_Typed.InsertLetters(at, codes, result)) {
            restore();
            // Moving the focus normally commits through OnKillFocusText; the check below covers a
            // view that did not take it.
            if (ITextInputView* view = m_Host.View())
                view->SetFocusToView();
            if (m_bInputPhase)
                CommitMonogram();
            return;
        }
        // Closes what BeginPaste opened in FilterKey or OnEditPaste; after ordinary typing it is
        // called as well.
        m_Typed.EndPaste();
        m_strText = result;
        // The caret goes behind the last letter that was kept, not behind all that was typed.
        if (filtered.changed)
            SetControlText(result, at + int(filtered.kept.size()));
        if (filtered.refused)
            m_Host.Beep();
        if (codes.empty())
            return;
    } else if (caret < at) {
        if (text.compare(0, size_t(caret), previous, 0, size_t(caret)) != 0 ||
            text.compare(size_t(caret), std::u16string::npos, previous, size_t(at), std::u16string::npos) != 0) {
            restore();
            return;
        }
        m_Typed.RemoveLetters(caret, at - caret, text);
        m_strText = text;
    } else {
        // Reached when the length is the same but the content differs, as in "AB" to "AC", or when
        // more was added than lies before the caret.
        restore();
        return;
    }
    // Text and letters agree from here on, which the formatting, the matrix and the preview all
    // rely on.
    FormatLetters();
    FillMatrix();
    RebuildWorkingMonogram();
    m_bPreviewValid = TRUE;
    if (ITextInputView* view = m_Host.View())
        view->InvalidateView();
}

void CEditMonogramDlg::CommitMonogram() {
    if (!m_bInputPhase)
        return;
    // Cleared first, because SetFocusToView below takes the focus from the box and so calls this
    // method again.
    m_bInputPhase = FALSE;
    // The typing over, a button still greyed waits for a monogram, no longer for the typing.
    if (CWnd* button = GetDlgItem(IDC_PATTERN); button && !button->IsWindowEnabled())
        m_Greyed.Enable(button, FALSE, kPatternNeedsMonogram);
    ITextInputView* view = m_Host.View();
    if (!view)
        return;
    if (view->GetActiveMonogramDialog() == this)
        view->SetActiveMonogramDialog(nullptr);
    const BOOL glyphFailed = m_Typed.GlyphFailed();
    // Nothing to store: no letters, no accepted change, or a glyph that could not be made.
    if (m_Typed.Count() == 0 || !m_bPreviewValid || glyphFailed) {
        if (m_nMode == MONOGRAM_MODE_EDIT) {
            // Deleting every letter by typing deletes the monogram itself. An empty input without
            // an accepted change does not.
            if (m_Typed.Count() == 0 && m_bPreviewValid && !glyphFailed) {
                view->DeleteObjects(nullptr);
                view->ClearSelection();
            }
            view->MarkPictureStale();
        } else if (m_nMode == MONOGRAM_MODE_NEW) {
            // Chooses the monogram tool again, so an abandoned input leaves the user ready to
            // start the next one.
            view->SetCurrentToolId(TOOL_MONOGRAM);
        }
        m_pWorking.reset();
        view->InvalidateView();
        view->SetFocusToView();
        m_Host.SelectionChanged();
        if (glyphFailed) {
            m_Typed.SetGlyphFailed(FALSE);
            m_Host.ReportGlyphFailure();
        }
        if (m_nMode == MONOGRAM_MODE_EDIT && m_Typed.Count() > 0)
            m_Greyed.Enable(GetDlgItem(IDC_PATTERN), TRUE, 0);
        return;
    }
    // The letters in their places, each with its variant's shape and stitches.
    CLetterList copies = LaidOutCopies();
    int trueType = 0;
    for (const auto& letter : copies)
        trueType += letter->m_FontID == -1;
    IFontServices* fonts = m_Typed.Fonts();
    // Two steps are announced for each TrueType letter, so three of them give 6.
    if (trueType > 0 && fonts)
        fonts->BeginTrueTypeProgress(2 * trueType);
    BOOL made = TRUE;
    for (auto& letter : copies)
        if (!m_Typed.GiveShape(*letter, TRUE)) {
            made = FALSE;
            break;
        }
    // Also reached after a failed letter, since the loop is left by break; the progress begun
    // above has to end either way.
    if (trueType > 0 && fonts)
        fonts->EndTrueTypeProgress();
    if (!made) {
        // The shapes were made on copies, so a monogram being edited is still unchanged in the
        // document.
        m_pWorking.reset();
        view->InvalidateView();
        m_Host.ReportGlyphFailure();
        return;
    }
    if (m_nMode == MONOGRAM_MODE_NEW) {
        if (std::unique_ptr<CEmbMText> monogram = MakeMonogram(std::move(copies), 1)) {
            // Released because the view takes the object over; the pointer is used below only to
            // redraw and select it.
            CEmbMText* added = monogram.release();
            view->AddNewObject(added);
            view->InvalidateObject(added);
            view->AddToSelection(added, FALSE);
            m_pWorking.reset();
            m_Host.SelectTool();
        }
    } else if (m_nMode == MONOGRAM_MODE_EDIT) {
        if (CEmbMText* monogram = SelectedMonogram()) {
            view->ClearSelection();
            view->EditMonogramContents(monogram, std::move(copies), CLineStarts());
            view->AddToSelection(monogram, FALSE);
        }
        view->InvalidateView();
        // Reads the stored monogram back, so that text, letter count and recorded heights describe
        // its new state. It finds the monogram through the selection, which is why it was selected
        // again first.
        UpdateFromSelection();
        // The ribbon's boxes show the changed monogram, as after a text's edit.
        m_Host.SelectionChanged();
    }
    view->SetFocusToView();
    m_Host.RefreshSewingOrder();
}

// Paints the typed letters, or, when there are none, a dotted upright line as tall as a letter
// that marks where they will stand.
void CEditMonogramDlg::DrawPreview(CDC* dc) {
    if (!dc)
        return;
    CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
    CPen* previous = dc->SelectObject(&dotted);
    if (m_Typed.Count() == 0 && m_nMode == MONOGRAM_MODE_NEW) {
        const int T = int(m_Typed.Template().Height());
        dc->MoveTo(m_ptBase.x, m_ptBase.y - T / 2);
        // Adding T after the rounded half keeps the full height: T = 25 runs from 12 above the
        // base to 13 below.
        dc->LineTo(m_ptBase.x, m_ptBase.y - T / 2 + T);
    } else if (m_Typed.Count() == 0 && m_nMode == MONOGRAM_MODE_EDIT && m_pWorking) {
        const CFPoint base = m_pWorking->GetBasePointF();
        float x0 = base.x, y0 = base.y - m_fFirstLetterHeight / 2, x1 = base.x, y1 = base.y + m_fFirstLetterHeight / 2;
        if (const CAffineTrans* transform = m_pWorking->GetTransform()) {
            // Both ends go through the monogram's transform, so the line leans with a rotated
            // monogram.
            transform->Transform(&x0, &y0);
            transform->Transform(&x1, &y1);
        }
        dc->MoveTo(int(x0), int(y0));
        dc->LineTo(int(x1), int(y1));
    }
    if (m_pWorking && m_Typed.Count() > 0)
        m_pWorking->DrawLetterShapes(dc);
    // The dotted pen is destroyed on return and must not be selected then.
    dc->SelectObject(previous);
}

// ---- keys, selection, the button ----

void CEditMonogramDlg::ClearSelectionForInput() {
    // Removes the selected letters before new ones arrive, so that OnChangeText sees a plain
    // deletion followed by a plain insertion.
    int start = 0, end = 0;
    GetSelection(start, end);
    if (start >= end)
        return;
    // Called while the letters to be replaced are still there; the next line removes them.
    m_Typed.PrepareReplace(m_strText, start, end);
    m_Edit.SetWideText(CStringW(u""), TRUE);
}

// Decides on a key before the box sees it: TRUE swallows the key, FALSE lets it through.
BOOL CEditMonogramDlg::FilterKey(UINT key, BOOL control) {
    if (!m_Edit.GetSafeHwnd())
        return FALSE;
    // Emptied at each key, so that the control has no old text to bring back without its letters.
    m_Edit.SendMessage(EM_EMPTYUNDOBUFFER);
    if (key == VK_RETURN && !control) {
        if (ITextInputView* view = m_Host.View())
            view->SetFocusToView();
        if (m_bInputPhase)
            CommitMonogram();
        return TRUE;
    }
    // Insert would switch to overtyping, which changes a letter without changing the length, and
    // OnChangeText rejects that.
    if (key == VK_INSERT)
        return TRUE;
    if (control) {
        int start = 0, end = 0;
        GetSelection(start, end);
        switch (key) {
        case 'A':
            return FALSE;
        case 'C':
        case 'X':
            // The letters are copied here with their attributes, and the control then handles the
            // key for the plain text.
            m_Typed.CopyLettersToClipboard(m_strText, start, end);
            return FALSE;
        case 'V':
            ClearSelectionForInput();
            m_Typed.BeginPaste();
            return FALSE;
        // Other keys pressed with Ctrl are swallowed, Ctrl+Z among them.
        default:
            return TRUE;
        }
    }
    if (IsCharacterKey(key))
        ClearSelectionForInput();
    return FALSE;
}

BOOL CEditMonogramDlg::PreTranslateMessage(MSG* msg) {
    if (m_Edit.GetSafeHwnd() && msg->hwnd == m_Edit.m_hWnd) {
        if (msg->message == WM_KEYDOWN && FilterKey(UINT(msg->wParam), (::GetKeyState(VK_CONTROL) & 0x8000) != 0))
            return TRUE;
        // m_bAltSeen keeps a held or repeated Alt key from calling back again.
        if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_MENU && !m_bAltSeen) {
            m_bAltSeen = TRUE;
            if (m_AltPressed)
                m_AltPressed();
        }
        // The message goes on to the base class after the menu has closed.
        if (msg->message == WM_RBUTTONDOWN)
            ShowContextMenu(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)));
    }
    return CDialog::PreTranslateMessage(msg);
}

void CEditMonogramDlg::ShowContextMenu(CPoint point) {
    CMenu menu;
    if (!menu.LoadMenu(CEditTextDlg::kContextMenu))
        return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        int start = 0, end = 0;
        GetSelection(start, end);
        // Either text format is enough to offer pasting.
        const BOOL text = ::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT);
        CEditTextDlg::EnableContextMenu(*popup, start != end, text);
        CPoint screen = point;
        // The point is relative to the edit box, while the menu is placed in screen coordinates.
        m_Edit.ClientToScreen(&screen);
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
    }
    menu.DestroyMenu();
}

void CEditMonogramDlg::OnEditCut() {
    int start = 0, end = 0;
    GetSelection(start, end);
    // Before WM_CUT, which removes the selected letters from m_strText and m_Typed through
    // OnChangeText.
    m_Typed.CopyLettersToClipboard(m_strText, start, end);
    m_Edit.SendMessage(WM_CUT);
}

void CEditMonogramDlg::OnEditCopy() {
    int start = 0, end = 0;
    GetSelection(start, end);
    m_Typed.CopyLettersToClipboard(m_strText, start, end);
    m_Edit.SendMessage(WM_COPY);
}

void CEditMonogramDlg::OnEditPaste() {
    ClearSelectionForInput();
    m_Typed.BeginPaste();
    m_Edit.SendMessage(WM_PASTE);
}

void CEditMonogramDlg::OnEditDelete() {
    m_Edit.SetWideText(CStringW(u""), TRUE);
}

void CEditMonogramDlg::OnEditSelectAll() {
    // An end of -1 means the end of the text.
    CHARRANGE all{0, -1};
    m_Edit.SetSel(all);
}

void CEditMonogramDlg::OnDecorativePattern() {
    // Posted rather than sent, so the command runs after the button has finished handling its
    // click.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, kCommandDecorativePattern, 0);
}

// ---- the matrix ----

void CEditMonogramDlg::FillMatrix() {
    // The font is that of the letter found for the text, or the template's when there is none.
    const int i = m_Typed.GetCurrentLetterIndex(m_strText, 0, 0);
    const int font = i >= 0 && i < m_Typed.Count() ? m_Typed.Letters()[size_t(i)]->m_FontID : m_Typed.Template().FontId();
    // Cells left at 0 are struck through by OnPaint and ignore clicks.
    std::memset(m_Matrix, 0, sizeof m_Matrix);
    m_nMatrixFontId = font;
    // Fonts from 600 on show only the capitals they contain, each in its alphabetical place, so
    // gaps stay visible. If the catalogue can't list the font, the matrix stays empty. For other
    // fonts all 26 are assumed.
    if (font >= 600) {
        CWordArray codes;
        auto* fonts = dynamic_cast<CFontServices*>(m_Typed.Fonts());
        if (fonts && fonts->Catalogue().ListFontLetterCodes(font, codes))
            for (INT_PTR k = 0; k < codes.GetSize(); ++k)
                if (codes[k] >= 'A' && codes[k] <= 'Z')
                    m_Matrix[(codes[k] - 'A') / kColumns][(codes[k] - 'A') % kColumns] = codes[k];
    } else {
        for (int c = 0; c < 26; ++c)
            m_Matrix[c / kColumns][c % kColumns] = WORD('A' + c);
    }
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

// Gives 0 both for an empty cell and for a position outside the matrix, so callers need one test.
WORD CEditMonogramDlg::MatrixCell(int row, int column) const {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return 0;
    return m_Matrix[row][column];
}

WORD CEditMonogramDlg::GetMatrixCharAtCursor() {
    CWnd* grid = GetDlgItem(IDC_MATRIX);
    if (!grid || m_nMode == MONOGRAM_MODE_NONE)
        return 0;
    CPoint point;
    ::GetCursorPos(&point);
    grid->ScreenToClient(&point);
    // Tested before dividing: integer division rounds towards zero, so a point slightly left of
    // the matrix would count as column 0.
    if (point.x < 0 || point.y < 0)
        return 0;
    return MatrixCell(point.y / kCellSize, point.x / kCellSize);
}

void CEditMonogramDlg::ClickMatrixCell(CPoint point) {
    CWnd* grid = GetDlgItem(IDC_MATRIX);
    if (m_nMode == MONOGRAM_MODE_NONE || !grid || !m_Edit.GetSafeHwnd())
        return;
    int start = 0, end = 0;
    GetSelection(start, end);
    // Three letters leave no room, unless a selection is there for the click to replace.
    if (int(m_strText.size()) >= CMonogramRules::kMaxLetters && start == end)
        return;
    // The point is relative to the dialog and reaches the matrix's coordinates by way of the
    // screen.
    ClientToScreen(&point);
    grid->ScreenToClient(&point);
    if (point.x < 0 || point.y < 0)
        return;
    const WORD code = MatrixCell(point.y / kCellSize, point.x / kCellSize);
    if (code == 0)
        return;
    m_Edit.SetFocus();
    ClearSelectionForInput();
    // Replaces the selection as a key would, so the letter passes through OnChangeText with its
    // checks.
    m_Edit.SetWideText(CStringW(std::u16string(1, char16_t(code))), TRUE);
}

void CEditMonogramDlg::OnLButtonDown(UINT flags, CPoint point) {
    // The matrix acts only during typing, that is, while the box has the focus.
    if (m_Edit.GetSafeHwnd() && CWnd::GetFocus() == &m_Edit)
        ClickMatrixCell(point);
    CDialog::OnLButtonDown(flags, point);
}

void CEditMonogramDlg::OnPaint() {
    // Its construction marks the dialog as painted. The matrix itself is drawn through a second
    // context that belongs to the grid control.
    CPaintDC paint(this);
    CWnd* grid = GetDlgItem(IDC_MATRIX);
    if (!grid)
        return;
    CClientDC dc(grid);
    CRect r;
    grid->GetClientRect(&r);
    const bool disabled = m_nMode == MONOGRAM_MODE_NONE;
    dc.FillSolidRect(&r, disabled ? ::GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
    for (int y = r.top; y <= r.bottom; y += kCellSize) {
        dc.MoveTo(r.left, y);
        // LineTo leaves out its end point, so one more pixel is needed to reach the right edge.
        dc.LineTo(r.right + 1, y);
    }
    for (int x = r.left; x <= r.right; x += kCellSize) {
        dc.MoveTo(x, r.top);
        dc.LineTo(x, r.bottom);
    }
    LOGFONTA face{};
    std::strcpy(face.lfFaceName, "Arial");
    // CreatePointFontIndirect takes tenths of a point, so 100 gives 10 points.
    face.lfHeight = 100;
    CFont font;
    font.CreatePointFontIndirect(&face, &dc);
    CFont* previous = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            CRect box(column * kCellSize, row * kCellSize, (column + 1) * kCellSize, (row + 1) * kCellSize);
            const WORD code = m_Matrix[row][column];
            if (code && !disabled) {
                const char text[2] = {char(code & 0xFF), 0};
                dc.DrawText(text, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            } else {
                // A diagonal marks a letter the font lacks, or every cell while no monogram is
                // being handled.
                dc.MoveTo(box.left, box.top);
                dc.LineTo(box.right, box.bottom);
            }
        }
    // Puts the old font back before the local one is destroyed.
    dc.SelectObject(previous);
}
