// CEditMonogramDlg: the small modeless dialog (layout 147) of the text attribute tab in which the
// user types the one to three initials of a monogram. Only 'A' to 'Z' are taken (lower case
// raised, anything else refused with a beep); the letters are laid out by their number alone and
// drawn dotted in the view while the user types; when the edit loses the focus they become a new
// monogram or replace the selected monogram's letters, as one undo step. A 2 x 13 matrix of the
// capitals types a letter at a click; the button runs the document's decorative pattern command.
#pragma once

#include "editor/ui/text/input/TextInputHost.h"
#include "editor/ui/text/input/TypedLetters.h"

#include "shared/controls/GreyedTips.h"

#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>
#include <memory>
#include <string>

class CEmbMText;

class CEditMonogramDlg : public CDialog {
    DECLARE_DYNAMIC(CEditMonogramDlg)
public:
    enum { IDD = 147 };
    static constexpr UINT IDC_TEXT = 111, IDC_MATRIX = 113, IDC_PATTERN = 116;
    static constexpr UINT kCommandDecorativePattern = 8395;
    static constexpr int kRows = 2, kColumns = 13, kCellSize = 16;

    enum MonogramEditMode { MONOGRAM_MODE_NONE = 0, MONOGRAM_MODE_NEW = 1, MONOGRAM_MODE_EDIT = 2 };

    CEditMonogramDlg(CWnd* parent, ITextInputHost& host, std::function<NewTextSettings()> settings,
                     std::function<void()> altPressed = {});
    ~CEditMonogramDlg() override;

    BOOL UpdateFromSelection();
    // The monogram tool's click, after it set the insertion point.
    void BeginNewMonogram();
    void FocusTextEdit();
    void DrawPreview(CDC* dc);
    WORD GetMatrixCharAtCursor();

    CPoint m_ptBase{0, 0};
    int m_nMode = MONOGRAM_MODE_NONE;
    int m_nRequiredHeight = 0;

    const CTypedLetters& Letters() const { return m_Typed; }
    const std::u16string& Text() const { return m_strText; }
    CEmbMText* WorkingMonogram() const { return m_pWorking.get(); }
    BOOL IsInputPhase() const { return m_bInputPhase; }
    CRichEditCtrl& Edit() { return m_Edit; }
    // Why the letters box or the pattern button is greyed, in their tips.
    const CGreyedTips& Greyed() const { return m_Greyed; }
    static constexpr UINT kClickToPlace = 9805, kSelectOrTool = 9806, kPatternNeedsMonogram = 9807,
                          kPatternWhileTyping = 9808;
    // The matrix cell (row, column); 0 when empty.
    WORD MatrixCell(int row, int column) const;

    // ---- The handlers, reachable for the tests as the control would call them.
    void OnSetFocusText();
    void OnKillFocusText();
    void OnChangeText();
    void OnDecorativePattern();
    void ClickMatrixCell(CPoint point);
    BOOL FilterKey(UINT key, BOOL control);
    void ClearSelectionForInput();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override {}

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }
    // The box's context menu (the text input's menu 5102) and its commands.
    afx_msg void OnEditCut();
    afx_msg void OnEditCopy();
    afx_msg void OnEditPaste();
    afx_msg void OnEditDelete();
    afx_msg void OnEditSelectAll();
    DECLARE_MESSAGE_MAP()

private:
    void CommitMonogram();
    void LoadDefaultAttributes();
    void RebuildWorkingMonogram();
    // Copies of the letters laid out for their number (variant codes and heights).
    CLetterList LaidOutCopies() const;
    std::unique_ptr<CEmbMText> MakeMonogram(CLetterList letters, int legacyValue);
    void SetControlText(const std::u16string& text, int caret);
    std::u16string ControlText();
    void GetSelection(int& start, int& end);
    void ShowContextMenu(CPoint point);
    // Each letter's character in its look (CEditTextDlg::FormatBoxLetters).
    void FormatLetters();
    void FillMatrix();
    void ClearLetters(BOOL loadDefaults);
    // The greyed letters box's tip in the mode: where to click, or what to select.
    UINT EditWhy() const;
    CEmbMText* SelectedMonogram();

    ITextInputHost& m_Host;
    std::function<NewTextSettings()> m_Settings;
    std::function<void()> m_AltPressed;
    CRichEditCtrl m_Edit;
    // The greyed letters box and pattern button say why in their tips.
    CGreyedTips m_Greyed;
    CTypedLetters m_Typed;
    float m_fMonogramHeight = 0.0f;
    int m_nSourceCount = 0;
    float m_fSourceHeight[3] = {};
    WORD m_Matrix[kRows][kColumns] = {};
    int m_nMatrixFontId = -100;
    std::u16string m_strText;
    std::unique_ptr<CEmbMText> m_pWorking;
    BOOL m_bSuspendChange = FALSE;
    BOOL m_bPreviewValid = FALSE;
    BOOL m_bInputPhase = FALSE;
    BOOL m_bAltSeen = FALSE;
    float m_fFirstLetterHeight = 0.0f;
};
