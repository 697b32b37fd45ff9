// CRealisticPreviewDlg: one design as large as the dialog's picture allows, drawn once when it opens: as
// realistic thread through Truerender, plainly for a design split into sections or larger than
// 300 mm both ways, and a PEN design's stored picture stretched into the square.
#pragma once

#include "browser/formats/DesignListItem.h"

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "makerlibs/truerender/Truerender.h"

#include "platform/ui/dialogs/Dialog.h"

#include <QImage>

#include <vector>

class CColData;

// The stitch runs Truerender takes: a run per change of thread RGB, each stitch segment of it
// the separator point followed by its points; feeds and rails add nothing.
struct PreviewStitchRuns {
    std::vector<TR_StitchRun> runs;
    std::vector<std::vector<TR_Point>> points;
    int segmentCount = 0;
};
PreviewStitchRuns BuildStitchRuns(const CSew& sew, const CColData* colData);

// The rendering of the dialog, without a window: the square of side s with the design centred,
// and the picture's rectangle shrunk to the design's aspect (left, top, right, bottom in pixels
// of the square).
struct PreviewRendering {
    QImage picture;
    CRect pictureRect;
    enum class Kind { Realistic, Plain, PenPicture } kind = Kind::Realistic;
};
class CRealisticPreviewDlg;
PreviewRendering RenderPreview(const CRealisticPreviewDlg& dialog, int side);

class CRealisticPreviewDlg : public CDialog {
public:
    enum { IDD = 133, IDC_PICTURE = 1000 };
    CRealisticPreviewDlg(const DesignListItem* item, CColData* colData, CWnd* parent);
    ~CRealisticPreviewDlg() override;

    BOOL OnInitDialog() override;

    CMorvSew m_sew;
    int m_bSectioned = 0;
    int m_bOversize = 0;
    CRect m_rcExtent;
    CRect m_rcPicture;
    HBITMAP m_hRendered = nullptr;
    const QImage* m_pPenPicture = nullptr;
    CColData* m_pColData = nullptr;
    // How the last rendering drew the design.
    PreviewRendering::Kind m_RenderedKind = PreviewRendering::Kind::Realistic;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
