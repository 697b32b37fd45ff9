// CEditMapDlg: the character map: every code of the font in the letter grid; typed characters are
// added (marked red), clicked codes marked and removed; OK hands the codes back.
#pragma once

#include "fontmaker/frame/LetterGrid.h"

#include <functional>

class CEditMapDlg : public CLetterGridDlg {
public:
    static constexpr UINT kTemplate = 276;
    static constexpr int kRemove = 277;
    static constexpr UINT kMsgAlreadyThere = 347;

    // hasLetter: whether a code added now has a letter (the document's answer).
    CEditMapDlg(std::vector<tagLetterInfo2> letters, std::function<BOOL(WORD)> hasLetter, CWnd* parent, bool japanese);
    BOOL OnInitDialog() override;
    void OnGridClick(CPoint point) override;

protected:
    afx_msg void OnAdd();
    afx_msg void OnRemoveMarked();
    DECLARE_MESSAGE_MAP()

private:
    void Redraw();

    std::function<BOOL(WORD)> m_HasLetter;
};
