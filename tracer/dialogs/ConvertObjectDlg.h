// CCvObjDlg: the image conversion dialog (dialog 104) that the trace command shows before the
// line image, or a region of it, becomes outline figures: the design's size on the page, the
// outlines' precision and the line width, with a picture of the design on the page. It can open
// the design page dialog and hand back to the view for a new region (result 1001).
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/messages/MessageMap.h"

#include <functional>

class CDC;
class CPageGeometry;
class CTraceProgramValues;

class CCvObjDlg : public CDialog {
public:
    enum { IDD = 104 };
    enum : int {
        PreviewId = 123, SizeText = 124, Fine = 125, Normal = 126, Rough = 127, LineWidthCheck = 142,
        LineWidthSlider = 143, SizeSlider = 144, RegionButton = 151, PageButton = 155,
    };
    static constexpr int kPickRegion = 1001;

    CCvObjDlg(CPageGeometry& sheet, CTraceProgramValues& values, CWnd* parent = nullptr);

    int regionWidth = 0;
    int regionHeight = 0;
    int size = -1;
    int precision = 1;
    int lineWidth = 5;
    int fresh = 1;
    double widthPerUnit = 1.0;
    double heightPerUnit = 1.0;
    CRect pageRect{0, 0, 0, 0};
    CRect designRect{0, 0, 0, 0};
    int maxSize = 0;
    int previewScale = 0;
    int minSize = 0;

    // The profile's "Sysenv" values the page button changes; the program writes them.
    std::function<void(const char* key, const CString& value)> writeProfile;
    // The design page dialog of the page button; the program's runs it modally.
    std::function<INT_PTR(CDialog& dialog)> runPageDialog;

    // The engine units per hundred pixels the view traces with: 1 % below the chosen size.
    double TraceScale() const;

    void LayoutPage();
    void ComputeRange();
    void LayoutDesign();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnLineWidthCheck();
    afx_msg void OnRegion();
    afx_msg void OnPage();
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    void ShowSize();
    void ShowLineWidth();
    void ReadChoices();
    void DrawPreview(CDC* dc);
    void RefreshPreview();
    // The page in millimetres.
    double PageWidthMM() const;
    double PageHeightMM() const;

    CPageGeometry& m_sheet;
    CTraceProgramValues& m_values;
};
