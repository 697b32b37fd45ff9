// The letter grid the character map dialog and the letter selection popup share: the font's codes
// in a 16-column grid drawn into a bitmap of 16 x 74 cells, 14 rows shown with a scroll bar, and
// under it the edit box where characters are typed, with its edit menu 305.
#pragma once

#include "fontmaker/rules/LetterDialogRules.h"

#include "shared/controls/TemplateDialog.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Font.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/Dialog.h"

#include <vector>

struct tagLetterInfo2 {
    WORD code = 0;
    BOOL hasLetter = FALSE;
    BOOL marked = FALSE;
};

class CLetterGridDlg;

// The edit box: plain text serves, only the typed characters count; its right button opens the
// edit menu.
class CLetterGridEdit : public CRichEditCtrl {
protected:
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

// The grid control: painted from the dialog's bitmap. It lets the mouse through: the dialog tests
// a press against its rectangle.
class CLetterGridArea : public makerframe::CTemplatePreviewArea {};

class CLetterGridDlg : public CDialog {
public:
    static constexpr int kGrid = 221;
    static constexpr int kScrollBar = 222;
    static constexpr int kCaption = 273;
    static constexpr int kEdit = 274;
    static constexpr int kAdd = 275;
    static constexpr UINT kEditMenu = 305;

    // japanese: the Japanese edition (its grid font and texts).
    CLetterGridDlg(UINT templateId, CWnd* parent, bool japanese);
    ~CLetterGridDlg() override;

    std::vector<tagLetterInfo2>& Letters() { return m_Letters; }
    int CellSize() const { return m_nCellSize; }
    int ScrollRow() const { return m_nScrollRow; }
    int LastScrollRow() const { return m_nLastScrollRow; }
    bool ScrollBarShown() const { return m_Scroll.m_hWnd && m_Scroll.IsWindowVisible(); }
    // The letter index under a point of the grid control's client area; -1 for none.
    int LetterAt(CPoint grid) const;
    // The centre of the letter's cell in the grid control's client pixels (for a session's click).
    CPoint CellCentre(int index) const;
    bool Japanese() const { return m_bJapanese; }
    // The edit menu's item state for a command, as it is shown.
    BOOL IsMenuCommandEnabled(UINT id) const;

    CWnd& Grid() { return m_Grid; }
    CRichEditCtrl& Edit() { return m_Edit; }
    // A click on a cell of the grid (the grid's client pixels).
    virtual void OnGridClick(CPoint) {}

    friend class CLetterGridEdit;

protected:
    // Subclasses the controls, takes the cell size and sizes the grid to 16 x 14 cells.
    void SetUpGrid();
    void MakeGridFont();
    // The grid bitmap drawn anew (marks in red when asked) and the scroll bar set up.
    void DrawGrid(bool marks);
    void SetUpScrollBar();
    // The row scrolled to; true when it changed.
    bool ScrollToRow(int row);
    virtual void OnScrolled() {}
    // The edit box's text as UTF-16 code units.
    std::vector<WORD> TypedCodes() const;
    void OnEditContextMenu(CPoint screen);

    // A left press inside the grid control's rectangle is a click on its cell.
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnEditChanged();
    afx_msg void OnEditCut();
    afx_msg void OnEditCopy();
    afx_msg void OnEditPaste();
    afx_msg void OnEditDelete();
    afx_msg void OnEditSelectAll();
    DECLARE_MESSAGE_MAP()

    std::vector<tagLetterInfo2> m_Letters;
    CFont m_GridFont;
    int m_nCellSize = 20;
    CDC m_GridDC;
    CBitmap m_GridBitmap;
    CBitmap* m_pOldBitmap = nullptr;
    BOOL m_bBitmapMade = FALSE;
    int m_nScrollRow = 0;
    int m_nLastScrollRow = 0;
    CScrollBar m_Scroll;
    CLetterGridArea m_Grid;
    CLetterGridEdit m_Edit;
    bool m_bJapanese = false;
};
