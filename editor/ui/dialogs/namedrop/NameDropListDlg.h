// CNameDropListDlg: the name drop list dialog (layout 9300). A grid with one column per text of
// the design and one row per name, a preview of the design with the names of the current row,
// buttons to edit, insert and delete rows, to read and write the names as CSV and to write one
// design per name, to a folder or to the link program.
//
// The dialog works on a private working set: a copy of every text (m_texts, paired with the
// document's texts in m_docTexts) and a copy of the sewing order that refers to the copies
// (m_sewOrder). Rows are laid out on the copies only; OK commits them into the document's name
// texts as one step, Cancel leaves the document as it was. Writing designs out commits each row
// for a moment and puts the document back from a second working set afterwards.
#pragma once

#include "editor/ui/dialogs/namedrop/NameDropHost.h"
#include "editor/ui/dialogs/namedrop/NameDropListCtrl.h"
#include "editor/model/services/SewOrderElement.h"
#include "shared/controls/GreyedTips.h"

#include "platform/ui/dialogs/Dialog.h"

#include <memory>
#include <string>
#include <vector>

class CEmbText;
class CHoopdeskDoc;
class CNameDropListDlgView;
class CRichEditCtrl;

class CNameDropListDlg : public CDialog {
public:
    enum { IDD = 9300 };
    static constexpr UINT ListId = 9305;
    static constexpr UINT InsertId = 9301;
    static constexpr UINT DeleteId = 9302;
    static constexpr UINT ReadCsvId = 9303;
    static constexpr UINT WriteCsvId = 9304;
    static constexpr UINT SendToLinkId = 9307;
    static constexpr UINT SaveToFolderId = 9308;
    static constexpr UINT EditId = 9312;
    static constexpr UINT EditorId = 4204;
    static constexpr int EditorLimit = 50;

    // A working set: the copies, the document texts they were made from, and the sewing order
    // with the copies in the place of the texts.
    struct WorkingSet {
        std::vector<std::unique_ptr<CEmbText>> texts;
        std::vector<CEmbText*> docTexts;
        CSewOrderList sewOrder;
    };

    CNameDropListDlg(CWnd* parent, CHoopdeskDoc& document, INameDropHost& host);
    ~CNameDropListDlg() override;

    // ---- Working set and commit.
    // A new working set from the document: every text copied in its own class and laid out, and
    // the document's sewing order with the copies in the texts' places.
    void CopyTextObjects(WorkingSet& set) const;
    // Commits the copies into their document texts (name texts only: letters, names, name index
    // — m_nCurName, or the copy's own when restore — placement, deformation fit) and rebuilds the
    // document's sewing order from the working order.
    void ApplyCopiesToDocument(const WorkingSet& set, BOOL restore);
    void MergeSewOrderIntoDocument(const CSewOrderList& working);

    // ---- Layout of rows on the copies.
    // Lays every name copy out with its name in row and shows the preview; keepEditor 0 also
    // closes an open editor (storing a typed append-row name).
    void ShowName(int row, BOOL keepEditor);
    void LayoutTextWithName(CEmbText& text, int row);
    // Stitch directions re-expressed against each letter's angle (the name-drop command's rule).
    void CorrectLetterAngles(CEmbText& text);

    // ---- What the grid shows.
    void LoadNamesIntoGrid();
    void SelectRow(int row);
    void UpdateButtons(BOOL enableOK, BOOL enableCancel);
    void InsertNameRow();
    // The number of names (every copy's list is this long outside an edit), also the index of
    // the append row.
    int NameCount() const { return m_nRows; }
    // Every copy's list cut or padded with empty names to rows, which become the count.
    void SetRowCount(int rows);

    // ---- In-place editing.
    BOOL BeginEdit();
    void PlaceEditor();
    void ScrollCellIntoView();
    void CommitEdit();
    void FinishEdit();
    BOOL IsEditing() const { return m_list.m_pEdit != nullptr; }
    CString EditorText() const;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The state the Parts of the dialog share (public for the tests, as the working set is).
    int m_nPrevRow = 0;
    int m_nPrevCol = 1;
    int m_nCurCol = 1;
    int m_nCurRow = 0;
    WorkingSet m_work;
    int m_nCurName = 0;
    int m_nColumns = 0;
    CNameDropListCtrl m_list;
    std::unique_ptr<CNameDropListDlgView> m_pPreview;
    // The tip of a greyed Send to Hoopcast, which says why.
    CGreyedTips m_Greyed;
    std::unique_ptr<INameDropProgress> m_pWaitDlg;
    int m_bAppendRow = 0;
    int m_nRows = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    // The file chosen for reading (read) or writing the names; FALSE when cancelled.
    virtual BOOL ChooseCsvFile(BOOL read, CString& path);
    // The folder and base name of a folder output (no extension); FALSE when cancelled.
    virtual BOOL ChooseOutputFolder(CString& result);
    // The answer of the copy question for an existing file: IDOK or IDCANCEL, with the choice
    // and the apply-to-all box.
    virtual INT_PTR AskCopyChoice(const CString& name, BOOL single, int& choice, int& applyToAll);
    // The document, holding one row's names, saved as design number (row + 1) to path.
    virtual BOOL SaveDesign(const CString& path, int number);

    afx_msg void OnListClick(NMHDR* header, LRESULT* result);
    afx_msg void OnListDblClk(NMHDR* header, LRESULT* result);
    afx_msg void OnListSetFocus(NMHDR* header, LRESULT* result);
    afx_msg void OnEditName();
    afx_msg void OnInsertName();
    afx_msg void OnDeleteName();

public:
    afx_msg void OnReadCsv();
    afx_msg void OnWriteCsv();
    afx_msg void OnSendToLink();
    afx_msg void OnSaveToFolder();
    // The names read from or written to a file: FALSE (with the message shown) when the file
    // cannot be read or written.
    BOOL ReadNamesFromFile(const CString& path);
    BOOL WriteNamesToFile(const CString& path);

protected:
    afx_msg void OnFinishEditCommand();
    afx_msg void OnCheckName();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CEmbText* Copy(int column) const; // column counted from 1
    void ReadNamesBackFromGrid(int count);
    void InvalidateRows(int row, int second);
    void CloseEditor();
    void SetGridCurrentCell();
    // Row's names committed into the document, which is saved as path (design number row + 1).
    BOOL SaveRow(int row, const CString& path);
    // The document back from the working set taken before an output.
    void RestoreAfterOutput(const WorkingSet& restore);

    CHoopdeskDoc& m_Doc;
    INameDropHost& m_Host;
};
