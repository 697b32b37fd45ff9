// CSketchCandidatesDlg (layout 1553): six small previews of the lines for six pairs of tone
// values around the current pair, two rows of three; the user clicks one and confirms. The
// pictures belong to the parameter dialog and are made again only while it marks them stale.
#pragma once

#include "editor/ui/image/controls/PreviewArea.h"
#include "editor/ui/image/photo/PhotoHost.h"
#include "editor/ui/image/photo/PhotoThreads.h"

#include "photolines/bitmap/BitmapEx.h"
#include "photolines/lines/RotateLine.h"
#include "platform/ui/dialogs/Dialog.h"

class CSketchParamsBase;

class CSketchCandidatesDlg : public CDialog {
public:
    enum { IDD = 1553 };
    static constexpr UINT kCells[6] = {1684, 1161, 1157, 1158, 1159, 1160};

    explicit CSketchCandidatesDlg(CWnd* parent = nullptr);

    RGBQUAD m_ThreadColour{0, 0, 0, 0};
    int m_bColour = 0;
    CSketchParamsBase* m_pParent = nullptr;
    CBitmapEx* m_pSource = nullptr;
    CBitmapEx* m_pMask = nullptr;
    CBitmapEx* m_pCandidates = nullptr; // six
    BOOL* m_pStale = nullptr;
    int m_bAutoColor = 0;
    CRotateLine* m_pGenerator = nullptr;
    const RotateLineParam* m_pParam = nullptr;
    int m_nThreadTotal = 0;
    const CRect* m_pWorkRect = nullptr;
    RGBQUAD* m_pColorTable = nullptr;
    int m_nTone1 = 5, m_nTone2 = 5;
    double* m_pDirections = nullptr;
    int* m_pStrengths = nullptr;
    const PhotoStitch::Host* m_pHost = nullptr;

    BOOL OnInitDialog() override;
    void OnOK() override;
    INT_PTR DoModal() override;

    void MakeCandidates();
    void SelectAt(CPoint dialogPoint);
    int GetSelected() const { return m_nSelected; }
    const PhotoStitch::CandidateBase& Base() const { return m_Base; }

protected:
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void PaintCell(int cell, CDC* dc, const CRect& client);

    PhotoStitch::CandidateBase m_Base;
    int m_nSelected = 4;
    CWizardPreviewArea m_CellAreas[6];
};
