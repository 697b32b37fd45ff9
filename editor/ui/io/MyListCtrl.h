// CMyListCtrl: the list control of the dialogs that show design pictures. After each paint it
// tells its dialog, which then loads the pictures of the items that came into view; the word is
// posted, since switching the pictures repaints the list and may not happen inside its paint.
// It lives with
// the import dialog so that both that dialog and the editor's frame can use it.
#pragma once

#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/messages/MessageMap.h"

// What a dialog holding such a list is told after each paint.
class IListPaintListener {
public:
    virtual void OnListPainted() = 0;

protected:
    ~IListPaintListener() = default;
};

class CMyListCtrl : public CListCtrl {
public:
    CMyListCtrl() = default;
    ~CMyListCtrl() override = default;

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnPainted(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
