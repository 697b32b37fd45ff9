// The properties of one design of the list: size, stitches, sewing time, colours, file name and
// date, a PES file's version and design texts, its picture and its thread list; a design of
// several parts is shown part by part, the picture marking the current one. Resizable; its
// rectangle is kept in "Sysenv" ("DesPropDlgRect"), and so is the thread list's compact layout
// ("ThreadMerge").
#pragma once

#include "browser/formats/DesignListItem.h"
#include "browser/properties/ThreadListCtrl.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/dialogs/Dialog.h"

#include <functional>

class CColData;

namespace DesignParts {
// The shown size of part (1-based) in tenths of a millimetre: the block's, turned for a turned
// hoop of layouts 0 and 1; without blocks the stitches' extents.
CSize PartSize(const DesignListItem& item, int part);
// The mark of part (1-based) inside the picture's rectangle (left and top moved in by 1).
CRect MarkRect(const DesignListItem& item, int part, const CRect& client);
int PartCount(const DesignListItem& item);
// The text cut at its end to fit the width, "..." after what is kept (whole characters), as the
// measure gives widths; the text itself when it fits.
CString EndEllipsis(const CString& text, int width, const std::function<int(const CString&)>& measure);
} // namespace DesignParts

class CDesPropDlg : public CDialog {
public:
    enum { IDD = 135 };
    CDesPropDlg(DesignListItem* item, const CColData* colData, BOOL metric, BOOL japanese, CWnd* parent = nullptr);

    CString widthText, heightText, stitchText, timeText, colourText;
    CString designText3, designText2, designText5, designText4, designText1;
    CString dateText, fileText, versionText;
    int currentPart = 1;
    int hasTexts = 0;
    Vault::CThreadListCtrl threadList;
    CRect markRect;
    // The smallest window (its size at opening), and the distances from the window's right edge
    // to the design texts' labels and fields, plus one.
    int minWidth = 0, minHeight = 0;
    int textColumnWidth = 0, textFieldOffset = 0;

    virtual void ShowPart();
    void FillThreadList(int colours);
    void Next();
    void Previous();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    void BuildPicture();
    void MarkPart();
    void ShowPicture(const QImage& image);

    DesignListItem* m_pItem;
    const CColData* m_pColData;
    BOOL m_bMetric;
    BOOL m_bJapanese;
    QImage m_Picture;
    CBitmap m_Shown;
};
