/*
 * Draws one design into a square picture and shows the part of it the design fills. The
 * constructor takes the stitches and settles the extent and the flags that choose the way of
 * drawing. OnInitDialog squares the picture control, calls RenderPreview once and keeps the result
 * in m_hRendered, which the control borrows until the dialog dies. RenderPreview needs no window:
 * it reads the dialog's fields and, for realistic thread, passes the stitches through
 * BuildStitchRuns first. OnPaint adds just the black frame around m_rcPicture.
 */
#include "browser/dialogs/RealisticPreviewDlg.h"

#include "charts/ColData.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/framework/Ids.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiObject.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int kMargin = 5;
// In the design's units, tenths of a millimetre, as is kMargin.
constexpr int kOversize = 3000;
constexpr int kCanvas = 4000;
// A true-colour screen: the renderer is told 24 bits, never the 8 or less of a palette screen.
constexpr int kColourDepth = 24;
} // namespace

// The runs point into the buffers of the points vectors. Moving the result keeps those pointers
// good, but a copy's runs would still point into the original.
PreviewStitchRuns BuildStitchRuns(const CSew& sew, const CColData* colData) {
    PreviewStitchRuns result;
    COLORREF previous = 0;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        // Without a colour table the segment's colour number is itself taken as the RGB value.
        const COLORREF rgb = colData ? colData->GetRGBValue(seg.GetColor()) : COLORREF(seg.GetColor());
        // The test for i == 0 matters because previous starts as black: a first black segment
        // would otherwise open no run, and points.back() would have nothing to return. The run
        // opens before the type is tested, so a run of feeds alone stays in the list with no
        // points.
        if (i == 0 || rgb != previous) {
            result.runs.push_back(TR_StitchRun{rgb, 0, 0, nullptr});
            result.points.emplace_back();
        }
        previous = rgb;
        if (seg.GetType() != SewSegStitch)
            continue;
        ++result.segmentCount;
        std::vector<TR_Point>& points = result.points.back();
        points.push_back(TR_SegmentSeparator);
        const CPoints list = seg.GetPoints();
        for (int p = 0; p < list.GetSize(); ++p) {
            int x = 0, y = 0;
            list.GetAt(p, &x, &y);
            points.push_back(TR_Point{x, y});
        }
    }
    // Pointers are taken after all points are in, and after reserve, since both can move a buffer.
    // Two stitch segments of 3 and 2 points give a pointCount of 7, separators included; the spare
    // point is not counted.
    for (size_t r = 0; r < result.runs.size(); ++r) {
        result.runs[r].pointCount = int(result.points[r].size());
        result.points[r].reserve(result.points[r].size() + 1); // one spare point, as the renderer expects
        result.runs[r].points = result.points[r].data();
    }
    return result;
}

PreviewRendering RenderPreview(const CRealisticPreviewDlg& dialog, int side) {
    PreviewRendering out;
    // The lower bound of 1 here and for w and h keeps an empty extent or side from giving a null
    // image or a division by zero.
    const int s = std::max(1, side);
    const CRect& extent = dialog.m_rcExtent;
    const int w = std::max(1, extent.Width()), h = std::max(1, extent.Height());
    // The larger relative side of the design fills the square.
    const int logical = (long long)s * h >= (long long)w * s ? h : w;
    out.picture = QImage(s, s, QImage::Format_RGB32);
    out.picture.fill(Qt::white);
    // An extent of 400 by 200 from (0, 0) with side 100 gives logical 400, scale 0.25 and origin
    // (0, -100), so target starts at (0, 25) and measures 100 by 50.
    const double scale = double(s) / logical;
    const double originX = (extent.left + extent.right) / 2.0 - logical / 2.0;
    const double originY = (extent.top + extent.bottom) / 2.0 - logical / 2.0;
    const QRectF target((extent.left - originX) * scale, (extent.top - originY) * scale, w * scale, h * scale);
    // Tested before the flags, because a PEN picture's extent is in pixels and does not fit the
    // stitches.
    if (dialog.m_pPenPicture && !dialog.m_pPenPicture->isNull()) {
        out.kind = PreviewRendering::Kind::PenPicture;
        QPainter painter(&out.picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, *dialog.m_pPenPicture);
    } else if (dialog.m_bSectioned || dialog.m_bOversize) {
        out.kind = PreviewRendering::Kind::Plain;
        CDC dc;
        dc.Attach(CreateImageDC(&out.picture));
        dc.SetMapMode(MM_ISOTROPIC);
        // In MM_ISOTROPIC the window extent must be set before the viewport extent, which is
        // adjusted to it.
        dc.SetWindowExt(logical, logical);
        dc.SetViewportExt(s, s);
        dc.SetWindowOrg(int(std::lround(originX)), int(std::lround(originY)));
        dialog.m_sew.m_Sew.Draw(&dc, 0, 0, 0, dialog.m_pColData, 0, 0.0f, 0, 0, 0, 0);
        dc.DeleteDC();
    } else {
        out.kind = PreviewRendering::Kind::Realistic;
        const PreviewStitchRuns runs = BuildStitchRuns(dialog.m_sew.m_Sew, dialog.m_pColData);
        TR_ControlData control;
        control.threadThickness = 50;
        control.contrast = 50;
        control.backgroundIndex = 19;
        std::memset(control.styleName, 0, sizeof control.styleName);
        std::strcpy(control.styleName, "DEFAULT");
        control.unitsPerInch = Units::kTenthsPerInch;
        control.extentWidth = w;
        control.extentHeight = h;
        control.canvasWidth = kCanvas;
        control.canvasHeight = kCanvas;
        control.brightness = 5;
        control.sheen = 1;
        control.shadow = 1;
        control.lightX = 0.5f;
        control.lightY = 0.5f;
        control.ambient = 0.0f;
        control.options[0] = control.options[1] = 0;
        TR_StitchRunList list;
        list.runCount = int(runs.runs.size());
        list.segmentCount = runs.segmentCount;
        // The list, like the parameter below, holds bare pointers, so runs and these local records
        // must live until TR_RenderToBitmap returns.
        list.runs = runs.runs.data();
        TR_Extent record;
        record.left = extent.left;
        record.top = extent.top;
        record.right = extent.right;
        record.bottom = extent.bottom;
        record.width = w;
        record.height = h;
        record.colorDepth = kColourDepth;
        CRect bounds;
        // These bounds come from the stitches, while the record above carries the mask's extent
        // with its margin.
        dialog.m_sew.m_Sew.GetMinRect(&bounds, 1);
        TR_BitmapDraw draw;
        draw.left = bounds.left;
        draw.right = bounds.right;
        draw.top = bounds.top;
        draw.bottom = bounds.bottom;
        draw.outputWidth = std::max(1, int(std::lround(target.width())));
        draw.outputHeight = std::max(1, int(std::lround(target.height())));
        TR_Parameter parameter;
        parameter.control = &control;
        parameter.runs = &list;
        parameter.extent = &record;
        parameter.bitmap = &draw;
        // With no bitmap from the renderer the square stays white and the kind is still Realistic.
        if (HBITMAP rendered = TR_RenderToBitmap(&parameter)) {
            CBitmap bitmap;
            // The CBitmap now owns the handle and deletes it at the end of this block, so pixels
            // must be drawn before then.
            bitmap.Attach(rendered);
            if (const QImage* pixels = BitmapImage(bitmap)) {
                // Fitted into the extent keeping its aspect, from the extent's top left.
                const double fit = std::min(target.width() / pixels->width(), target.height() / pixels->height());
                QPainter painter(&out.picture);
                painter.drawImage(QRectF(target.left(), target.top(), pixels->width() * fit, pixels->height() * fit),
                                  *pixels);
            }
        }
    }
    // The picture shrunk to the design's aspect, centred.
    out.pictureRect = CRect(0, 0, s, s);
    // For 300 by 100 and side 100 the height is 33.3: top 33, bottom 33 + 34 = 67. Rounding the
    // height up keeps the partly covered last row. A square design takes the other branch and
    // keeps the full square.
    if (w > h) {
        const double height = double(s) * h / w;
        out.pictureRect.top = int(std::lround((s - height) / 2.0));
        out.pictureRect.bottom = out.pictureRect.top + int(std::ceil(height));
    } else {
        const double width = double(s) * w / h;
        out.pictureRect.left = int(std::lround((s - width) / 2.0));
        out.pictureRect.right = out.pictureRect.left + int(std::ceil(width));
    }
    return out;
}

BEGIN_MESSAGE_MAP(CRealisticPreviewDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRealisticPreviewDlg::CRealisticPreviewDlg(const DesignListItem* item, CColData* colData, CWnd* parent)
    : CDialog(IDD, parent), m_pColData(colData) {
    CWaitCursor wait;
    // A null item leaves no stitches and a zero extent, which RenderPreview raises to 1 by 1.
    if (!item)
        return;
    if (item->m_pSew)
        m_sew.SetSewAndMask(item->m_pSew->m_Sew, item->m_pSew->m_Mask);
    m_bSectioned = item->m_pPesInfo && item->m_pPesInfo->m_nLayoutKind == 2 ? 1 : 0;
    const CMask& mask = m_sew.m_Mask;
    m_rcExtent = CRect(mask.Left(), mask.Top(), mask.Right(), mask.Bottom());
    // Measured before the margin is added, or a design 2995 wide would count as 3005. Both sides
    // must exceed the limit, so 3500 by 2000 is still drawn realistically.
    m_bOversize = m_rcExtent.Width() > kOversize && m_rcExtent.Height() > kOversize ? 1 : 0;
    m_rcExtent.InflateRect(kMargin, kMargin);
    if (item->m_strExt.CompareNoCase("PEN") == 0 && item->m_pThumbnail && !item->m_pThumbnail->isNull()) {
        // A borrowed pointer: the item must keep its thumbnail until OnInitDialog has rendered it.
        m_pPenPicture = item->m_pThumbnail.get();
        m_rcExtent = CRect(0, 0, m_pPenPicture->width(), m_pPenPicture->height());
    }
}

CRealisticPreviewDlg::~CRealisticPreviewDlg() {
    if (m_hRendered)
        DeleteObject(m_hRendered);
}

BOOL CRealisticPreviewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CWnd* picture = GetDlgItem(IDC_PICTURE);
    CWnd* ok = GetDlgItem(IDOK);
    if (!picture)
        return TRUE;
    picture->GetWindowRect(&m_rcPicture);
    ScreenToClient(&m_rcPicture);
    // The height follows the width, since RenderPreview takes a single side.
    m_rcPicture.bottom = m_rcPicture.top + m_rcPicture.Width();
    if (ok) {
        CRect button;
        ok->GetWindowRect(&button);
        ScreenToClient(&button);
        const int x = m_rcPicture.left + (m_rcPicture.Width() - button.Width()) / 2;
        ok->MoveWindow(x, m_rcPicture.bottom + 10, button.Width(), button.Height());
        CRect window, client;
        GetWindowRect(&window);
        GetClientRect(&client);
        const int frame = window.Height() - client.Height();
        // Caption and borders, the picture's bottom, a gap of 10, the button and 10 below it: 30 +
        // 410 + 10 + 23 + 10 = 483.
        window.bottom = window.top + frame + m_rcPicture.bottom + 10 + button.Height() + 10;
        MoveWindow(&window);
    }
    if (!m_hRendered) {
        CWaitCursor wait;
        const PreviewRendering rendering = RenderPreview(*this, m_rcPicture.Width());
        m_RenderedKind = rendering.kind;
        // The control shows the part of the square the design takes.
        const CRect part = rendering.pictureRect;
        m_hRendered = CreateBitmapFromImage(rendering.picture.copy(part.left, part.top, part.Width(), part.Height()));
        // Narrowed to the design's part after the button was placed, so the button stays below the
        // full square.
        m_rcPicture = CRect(m_rcPicture.left + part.left, m_rcPicture.top + part.top, m_rcPicture.left + part.right,
                            m_rcPicture.top + part.bottom);
    }
    picture->MoveWindow(&m_rcPicture);
    picture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hRendered));
    Invalidate();
    UpdateWindow();
    return TRUE;
}

void CRealisticPreviewDlg::OnPaint() {
    CPaintDC dc(this);
    CRect frame = m_rcPicture;
    // One pixel outside the control, which would otherwise cover the frame.
    frame.InflateRect(1, 1);
    CBrush black;
    black.CreateSolidBrush(RGB(0, 0, 0));
    dc.FrameRect(&frame, &black);
}
