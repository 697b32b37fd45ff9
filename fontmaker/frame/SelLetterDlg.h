// CSelLetterDlg: the letter selection popup under the ribbon's letter control: the font's codes in
// the letter grid, one click picks the letter to edit, the edit box adds one; it closes when a
// letter is picked or it loses activation. A tip shows the character under the mouse large.
// CSelLetterRibbon: the ribbon's letter control, showing the current letter; a press opens the
// popup.
#pragma once

#include "fontmaker/frame/LetterGrid.h"

#include "shared/controls/MatrixToolTipCtrl.h"

#include "platform/gdi/objects/Font.h"
#include "platform/ui/ribbon/RibbonEdit.h"

class CGlyphwrightDoc;

class CSelLetterDlg : public CLetterGridDlg, public IMatrixCharOwner {
public:
    static constexpr UINT kTemplate = 220;
    static constexpr UINT kMsgPicked = 0x3404;
    static constexpr UINT kMsgDeactivated = 0x3403;
    static constexpr UINT kMsgExists = 348;
    static constexpr UINT kFirstTip = 6000;

    // Made at once, modeless, with its top-left corner at the screen point.
    CSelLetterDlg(int screenX, int screenY, CWnd* owner, CGlyphwrightDoc* doc, bool japanese);
    ~CSelLetterDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnGridClick(CPoint point) override;
    UINT GetMatrixCharAtCursor() override;

    WORD PickedCode() const { return m_wPicked; }
    // Whether a press of the left button took the popup's activation away, and where on the screen.
    bool LostToPressAt(CPoint& where) const {
        where = m_ptLostAt;
        return m_bLostToPress;
    }
    int ToolCount() const;
    // The add button or the Enter key.
    void AddTypedLetter();

protected:
    void OnScrolled() override;
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnAdd();
    DECLARE_MESSAGE_MAP()

private:
    void BuildGrid();
    void RefreshTools();

    CWnd* m_pOwner;
    CGlyphwrightDoc* m_pDoc;
    int m_nScreenX;
    int m_nScreenY;
    WORD m_wPicked = 32;
    CMatrixToolTipCtrl m_Tip;
    BOOL m_bMessageBox = FALSE;
    bool m_bLostToPress = false;
    CPoint m_ptLostAt;
};

class CSelLetterRibbon : public CMFCRibbonEdit {
    DECLARE_DYNCREATE(CSelLetterRibbon)
public:
    CSelLetterRibbon();
    // japanese: the Japanese edition's font (a copy takes its source's).
    CSelLetterRibbon(UINT id, int width, bool japanese);

    void SetLetterCode(WORD code) { m_wCode = code; }
    WORD GetLetterCode() const { return m_wCode; }
    // The text shown: strings 208 and 209 for the two spaces, else the character.
    CStringW ShownText() const;
    void FitWidth(CDC* dc);

    void OnDraw(CDC* dc) override;
    void OnShow(BOOL show) override;
    void OnAfterChangeRect(CDC* dc) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;

private:
    void MakeFont();

    WORD m_wCode = 65;
    bool m_bJapanese = false;
    CFont m_Font;
};
