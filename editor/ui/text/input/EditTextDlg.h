// CEditTextDlg: the modeless dialog (layout 145) at the top of the text attribute tab in which the
// user types the text of a new text or changes the letters of the selected one. Its letters follow
// every change of the edit control (CTypedLetters); while the user types, a working text of
// copies of them is drawn dotted in the editing view; when the edit loses the focus (Enter, a
// click into the view) the letters become a new text, or replace the selected text's letters, as
// one undo step. Ctrl+Enter breaks the line. Below the edit a character matrix offers the
// characters of the current letter's font.
#pragma once

#include "editor/ui/text/input/TextCharMatrix.h"
#include "editor/ui/text/input/TextInputHost.h"
#include "editor/ui/text/input/TypedLetters.h"

#include "shared/controls/MatrixToolTipCtrl.h"

#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/windows/Menu.h"

#include <functional>
#include <memory>
#include <string>

class CEmbText;

class CEditTextDlg : public CDialog, public IMatrixCharOwner {
    DECLARE_DYNAMIC(CEditTextDlg)
public:
    enum { IDD = 145 };
    static constexpr UINT IDC_TEXT = 146, IDC_TOGGLE_MATRIX = 2703, IDC_CAPTION = 1751, IDC_MATRIX = 703,
                          IDC_MATRIX_SCROLL = 704;
    static constexpr UINT IDS_SHOW_MATRIX = 705, IDS_HIDE_MATRIX = 706;
    static constexpr UINT kCommandDelete = 8230;
    static constexpr UINT kContextMenu = 5102;
    // The matrix's captions in the Japanese user interface and the 18 rows of the Japanese table.
    static constexpr UINT kNoLettersCaption = 1752, kJapaneseTableCaption = 1753, kJapaneseTableRow0 = 1770;
    // The context menu's items enabled by what the box holds: cut, copy and delete with selected
    // text, paste when there is text to paste that the box takes, select all always.
    static void EnableContextMenu(CMenu& popup, BOOL selectedText, BOOL canPaste);

    enum TextEditMode { TEXT_MODE_NONE = 0, TEXT_MODE_TEXT = 1, TEXT_MODE_SMALL_TEXT = 2, TEXT_MODE_EDIT = 3 };

    // settings: the settings of new texts (the text attribute pane's); relayout: the tab's
    // layout after the matrix was shown or hidden; altPressed: the tab's repaint for the
    // keyboard cues. Creates the window hidden under the parent.
    CEditTextDlg(CWnd* parent, ITextInputHost& host, std::function<NewTextSettings()> settings,
                 std::function<void()> relayout = {}, std::function<void()> altPressed = {});
    ~CEditTextDlg() override;

    // ---- Called from outside.
    BOOL UpdateFromSelection();
    // The text tools' click: the insertion point, the kind (1 text, 2 small text) and the
    // placement flag (vertical writing) are set first.
    void ActivateTextInput();
    void FocusTextEdit();
    void DrawPreview(CDC* dc);
    UINT GetMatrixCharAtCursor() override;
    // The box's format for letters of the built-in and user fonts: Arial at 15 points.
    CHARFORMAT2A DefaultCharFormat() const;
    // The box's characters in their letters' looks: a TrueType letter in its face, the others in
    // the standard format, which also becomes the box's default; the selection is kept.
    static void FormatBoxLetters(CRichEditCtrl& box, const std::u16string& text, const CTypedLetters& typed,
                                 CHARFORMAT2A standard);

    // The tip over the matrix: the character under the mouse, enlarged.
    CMatrixToolTipCtrl m_toolTip;

    CPoint m_ptBase{0, 0};
    int m_nMode = TEXT_MODE_NONE;
    BOOL m_bVertical = FALSE;
    BOOL m_bShowMatrix = FALSE;
    int m_nTallHeight = 0;
    int m_nShortHeight = 0;

    // ---- The state, for the tab and the tests.
    const CTypedLetters& Letters() const { return m_Typed; }
    const std::u16string& Text() const { return m_strText; }
    CEmbText* WorkingText() const { return m_pWorking.get(); }
    BOOL IsInputPhase() const { return m_bInputPhase; }
    CRichEditCtrl& Edit() { return m_Edit; }
    CTextCharMatrix& Matrix() { return m_Matrix; }

    // ---- The handlers, reachable for the tests as the control would call them.
    void OnSetFocusText();
    void OnKillFocusText();
    void OnChangeText();
    void OnToggleMatrix();
    // A click on the matrix at a point in the dialog's client coordinates.
    void ClickMatrixCell(CPoint point);
    // The edit's key filter: TRUE when the key is taken away from the control.
    BOOL FilterKey(UINT key, BOOL control);
    // Removes a selection ahead of typed or pasted input (the letters keep the replaced one's
    // attributes).
    void ClearSelectionForInput();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override {}

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnEditCut();
    afx_msg void OnEditCopy();
    afx_msg void OnEditPaste();
    afx_msg void OnEditDelete();
    afx_msg void OnEditSelectAll();
    DECLARE_MESSAGE_MAP()

private:
    void CommitText();
    void LoadDefaultAttributes();
    void SetWorkingText(const CEmbText* text);
    // The working text for the letters: a new text (text and small-text mode) or the edited
    // text's copy with the letters replaced.
    void RebuildWorkingText();
    // A new text object of the mode's class from the letters (maintain: the name field's
    // maintain flag).
    std::unique_ptr<CEmbText> MakeNewText(CLetterList letters, int maintain);
    void LoadControl();
    void SetControlText(const std::u16string& text);
    std::u16string ControlText();
    void GetSelection(int& start, int& end);
    void UpdateMatrixForCaret(int cpMin, int cpMax);
    // Each letter's character in the box shown in the letter's look: a TrueType letter in its face,
    // the others in the box's default format (FormatLetters keeps the selection).
    void FormatLetters();
    // One tip tool per visible cell that holds a character, none while the matrix is disabled.
    void UpdateMatrixToolTips();
    void UpdateToggleText();
    void ClearLetters(BOOL loadDefaults);
    CEmbText* SelectedText();
    BOOL SelectionIsOneEditableText();
    BOOL IsClipboardTextAcceptable();
    // The text box's context menu (menu 5102) at a point of the box.
    void ShowContextMenu(CPoint point);

    ITextInputHost& m_Host;
    std::function<NewTextSettings()> m_Settings;
    std::function<void()> m_Relayout;
    std::function<void()> m_AltPressed;
    CRichEditCtrl m_Edit;
    CTypedLetters m_Typed;
    CTextCharMatrix m_Matrix;
    std::u16string m_strText;
    std::u16string m_strPrevText;
    std::unique_ptr<CEmbText> m_pWorking;
    BOOL m_bSuspendChange = FALSE;
    BOOL m_bSuspendMatrix = FALSE;
    BOOL m_bPreviewValid = FALSE;
    BOOL m_bInputPhase = FALSE;
    BOOL m_bAltSeen = FALSE;
    float m_fFirstLetterHeight = 0.0f;
};
