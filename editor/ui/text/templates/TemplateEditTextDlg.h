// CTemplateEditTextDlg: the second step of a design from a template. Lists the template's
// replaceable texts (the document's name-drop texts), one row each, lets the user retype them in
// place and re-letters every text in the look of its first letter, fitted into the frame the
// template gives it. Each finished edit goes straight into the document; no undo step is made
// (going back reopens the template file). Beside the list: the file name, the size, the stitch
// count and the colour count against the hoop's limit.
#pragma once

#include "shared/controls/GreyedTips.h"
#include "editor/ui/dialogs/namedrop/NameDropListCtrl.h"

#include "platform/core/base/Rect.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CColData;
class CEmbText;
class CHoopdeskDoc;
class CRichEditCtrl;

class CTemplateEditTextDlg : public CDialog {
public:
    enum { IDD = 9271 };
    enum {
        FileNameId = 345,
        WidthId = 1623,
        HeightId = 1624,
        StitchCountId = 1628,
        ColorCountId = 1630,
        EditButtonId = 9272,
        BackId = 1182,
        ListId = 9305,
        EditorId = 4204,
        PreviewId = 9277,
    };
    static constexpr int kMaxTextLength = 50;

    // unit: the editing view's unit (1 inches); language: the program's language id.
    // colData gives the preview's thread colours (may be null).
    CTemplateEditTextDlg(CWnd* parent, CHoopdeskDoc& document, int unit, int language,
                         CColData* colData = nullptr);
    ~CTemplateEditTextDlg() override;

    // Set by the caller before DoModal: the template file and its stitch extent (0.1 mm).
    CString m_strTemplatePath;
    CRect m_rectTemplate;

    // The string each listed text shows (a multi-line text with a carriage return between lines).
    std::vector<std::u16string> m_Strings;
    int m_nCurrentRow = 0;
    // One column, one row per text; a typed character starts the editor's text, and a row whose
    // string the text's font cannot sew is shown in red.
    CNameDropListCtrl m_List;
    // Set by the caller: whether a string holds a character the text's font cannot sew. Without
    // it every string passes.
    std::function<BOOL(CEmbText&, const std::u16string&)> m_HasUnsewableChar;

    // The string of a text: its name-drop string, or its letters with a carriage return at each
    // line start (and one more for each line start at or past the end).
    static std::u16string TextString(const CEmbText& text);
    // The colour limit of a hoop size class.
    static int ColorLimit(int hoopSizeClass);

    // Editing a cell: begun on the current row, ended with its text taken, moved by a row.
    void BeginCellEdit();
    void EndCellEdit();
    BOOL IsEditing() const { return m_pEditor != nullptr; }
    // Every string re-letters its text in the document; the editor is kept or removed.
    void ApplyTexts(BOOL keepEditor);
    void UpdateDesignInfo();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // A greyed Edit says why in its tip.
    CGreyedTips m_Greyed;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnEditButton();
    afx_msg void OnBack();
    afx_msg void OnClickTextList(NMHDR* header, LRESULT* result);
    afx_msg void OnDblclkTextList(NMHDR* header, LRESULT* result);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnListScrolled();
    afx_msg void OnCheckRow();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CEmbText*> Texts() const;
    void ReletterText(CEmbText& text, const std::u16string& string);
    void PlaceCellEditor();
    void MoveEditorTo(int row);
    void EndEditFromOutside();
    void UpdateStitchCount();
    void SelectRow(int row);
    void DestroyEditor();

    CHoopdeskDoc& m_Document;
    int m_nUnit = 0;
    int m_nLanguage = 0;
    CColData* m_pColData = nullptr;
    int m_nEditRow = -1;
    std::unique_ptr<CRichEditCtrl> m_pEditor; // the list's m_pEdit while it lives
};
