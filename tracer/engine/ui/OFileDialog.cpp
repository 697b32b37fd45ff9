/*
 * Runs an open dialog that previews the selected file, and holds the size rules for pictures and
 * sheets. A change of name, folder or check box ends in OnFileNameChange, which decides whether to
 * read the path and loads a picture or a design into m_preview. Reading and painting are separate:
 * the read leaves m_bPreviewReady, m_nPreviewType and m_strMessage behind, and DrawPreview works
 * from these whenever the area is painted. Clearing m_strLastPath is what forces the same path to
 * be read again.
 */
#include "tracer/engine/ui/OFileDialog.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/core/files/SystemPath.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Palette.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <sys/stat.h>

namespace {

// OFN_ENABLETEMPLATE makes the dialog take the panel named in lpTemplateName. With OFN_EXPLORER
// that panel is a child window, which is why the OK button is reached through GetParent.
constexpr DWORD kOpenFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ENABLETEMPLATE | OFN_HIDEREADONLY;

CString FilterOfKind(int kind) {
    switch (kind) {
    // File Open shows the line images it saves beside the pictures and outline designs.
    case 1: return AfxLoadString(61250) + AfxLoadString(61256) + AfxLoadString(61251) + AfxLoadString(61257);
    case 3: return AfxLoadString(61252) + AfxLoadString(61259);
    case 4: return AfxLoadString(61253);
    default: return AfxLoadString(61254);
    }
}

CString NameOf(const CString& path) {
    // Without a slash ReverseFind gives -1, so Mid starts at 0 and returns the whole path.
    const int slash = path.ReverseFind('/');
    return path.Mid(slash + 1);
}

// Whether the path names a regular file (a folder, a pipe or a device is none).
bool IsRegularFile(const CString& path) {
    try {
        struct stat info {};
        // stat looks at the path without opening it, so a named pipe with no writer cannot block
        // the dialog here.
        return !path.IsEmpty() && ::stat(ToSystemPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
    } catch (const CException&) {
        return false;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CTracePreviewArea, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CTracePreviewArea::OnPaint() {
    // The paint DC is made even when no painter is set: it validates the window, and without it
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_Paint)
        m_Paint(&dc, client);
}

// Reports the background as erased, which avoids flicker. DrawPreview must therefore fill the
// whole area itself.
BOOL CTracePreviewArea::OnEraseBkgnd(CDC*) { return TRUE; }

using Traceforge::COFileDialog;

BEGIN_MESSAGE_MAP(COFileDialog, CFileDialog)
    ON_BN_CLICKED(COFileDialog::kPreviewCheckId, &COFileDialog::OnPreviewCheck)
    ON_WM_SIZE()
END_MESSAGE_MAP()

COFileDialog::COFileDialog(int kind, ITraceProgram& program, CPageGeometry& page, CTraceProgress& progress,
                         const CColData& database)
    : CFileDialog(TRUE, nullptr, nullptr, kOpenFlags, FilterOfKind(kind), nullptr, 0, FALSE), m_nKind(kind),
      m_preview(program, page, progress), m_program(program), m_database(database) {
    m_strFilter = FilterOfKind(kind);
    if (kind != 1 && kind != 3 && kind != 4) {
        m_strTitle = AfxLoadString(508);
        m_strOkText = AfxLoadString(1220);
        // The structure keeps a pointer into m_strTitle, so the string must stay unchanged until
        // the dialog has run.
        m_ofn.lpstrTitle = m_strTitle;
    }
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD);
    m_area.m_Paint = [this](CDC* dc, const CRect& client) { DrawPreview(dc, client); };
    m_preview.ResetLineImageRing(0);
}

COFileDialog::~COFileDialog() = default;

void COFileDialog::DoDataExchange(CDataExchange* dx) {
    CFileDialog::DoDataExchange(dx);
    // Attaches m_area to the panel's control, so that its paint messages reach CTracePreviewArea
    // and, through m_Paint, DrawPreview.
    DDX_Control(dx, kPreviewAreaId, m_area);
}

BOOL COFileDialog::OnInitDialog() {
    CFileDialog::OnInitDialog();
    if (!m_strOkText.IsEmpty())
        if (CWnd* host = GetParent())
            host->SetDlgItemText(IDOK, m_strOkText);
    CheckDlgButton(kPreviewCheckId, m_bPreview ? 1 : 0);
    m_strLastPath.Empty();
    // Three zeros place the check box without passing a made-up size to the base class.
    OnSize(0, 0, 0);
    return TRUE;
}

void COFileDialog::Repaint() {
    // A repaint may be asked for before the control has a window.
    if (m_area.m_hWnd)
        m_area.Invalidate();
}

void COFileDialog::OnFolderChange() {
    m_strLastPath.Empty();
    OnFileNameChange();
}

void COFileDialog::OnPreviewCheck() {
    m_bPreview = IsDlgButtonChecked(kPreviewCheckId) ? 1 : 0;
    m_strLastPath.Empty();
    OnFileNameChange();
}

void COFileDialog::OnFileNameChange() {
    // While switched off, the path is not recorded and nothing is read; the repaint leaves a blank
    // area.
    if (!m_bPreview) {
        Repaint();
        return;
    }
    const CString path = GetPathName();
    if (path == m_strLastPath)
        return;
    m_strLastPath = path;
    const CString name = NameOf(path);
    // A typed pattern is no file. Its path is still remembered, so the same pattern is not
    // examined twice.
    if (name.FindOneOf("*?") >= 0) {
        m_bPreviewReady = 0;
        Repaint();
        return;
    }
    if (!IsRegularFile(path)) {
        m_bPreviewReady = 0;
    } else {
        m_preview.ClearImage();
        // An old message must go, because DrawPreview shows text in preference to a picture or
        // design.
        m_strMessage.Empty();
        const int dot = name.ReverseFind('.');
        // The last dot counts and case does not: "a.b.VTM" is an outline file, while a name
        // without a dot is tried as a picture.
        const bool outline = dot >= 0 && name.Mid(dot + 1).CompareNoCase("vtm") == 0;
        // Set before the read and kept if it fails, since the message is drawn only when the
        // preview is ready.
        m_bPreviewReady = 1;
        ++m_nReads;
        if (!outline) {
            if (m_nKind == 0) {
                m_nPreviewType = PREVIEW_NONE;
                m_strMessage = AfxLoadString(kPreviewFailedText);
            } else {
                m_nPreviewType = PREVIEW_PICTURE;
                PreviewPicture(path);
            }
        } else {
            m_nPreviewType = PREVIEW_DESIGN;
            PreviewDesign(path);
        }
    }
    Repaint();
}

void COFileDialog::PreviewPicture(const CString& path) {
    std::unique_ptr<CImagingControl> control;
    if (!CreateImagingControl(control)) {
        m_strMessage = AfxLoadString(kPreviewFailedText);
        return;
    }
    CWaitCursor wait;
    const int loaded = control->Load(path);
    // The size is fitted only after a successful load, and before the DIB is taken, so the preview
    // receives the fitted picture.
    bool ok = loaded == CImagingControl::kOk && FitPictureSize(*control);
    if (ok) {
        HGLOBAL dib = control->GetDIB();
        ok = dib && m_preview.PasteDIB(dib, 0) == 0;
        // The handle is released here whether or not the paste worked.
        if (dib)
            GlobalFree(dib);
    }
    if (!ok) {
        m_strMessage = AfxLoadString(kPreviewFailedText);
        // Where the reader knows why, the second line says so.
        const UINT cause = loaded == CImagingControl::kNotAPicture ? kNotAPictureText
                           : loaded == CImagingControl::kDamaged   ? kDamagedText
                           : loaded == CImagingControl::kTooLarge  ? kTooLargeText
                                                                   : 0;
        if (cause)
            m_strMessage += "\n" + AfxLoadString(cause);
    }
}

void COFileDialog::PreviewDesign(const CString& path) {
    CColData copy;
    copy.Copy(&m_database);
    // The version is handed on to the read, and after a failure it selects the message: the tests
    // get text 1300 for a damaged file of 90000 and 1301 for 95000.
    int version = 90000;
    if (!OpenDesignFile(path, m_preview.Model(), version, m_sysenv, copy))
        m_strMessage = AfxLoadString(OutlineFailureMessage(version));
}

void COFileDialog::DrawPreview(CDC* dc, const CRect& area) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    dc->FillSolidRect(&area, face);
    if (!m_bPreview || !m_bPreviewReady)
        return;
    if (!m_strMessage.IsEmpty()) {
        CRect text = area;
        dc->SetBkColor(face);
        // DT_CALCRECT measures without drawing and may change the rectangle's width, so just the
        // height is kept. In an area 200 high, a text of 32 starts 84 below the top.
        dc->DrawText(m_strMessage, &text, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        const int h = text.Height();
        text = CRect(area.left, area.top + (area.Height() - h) / 2, area.right, area.top + (area.Height() - h) / 2 + h);
        dc->DrawText(m_strMessage, &text, DT_WORDBREAK | DT_CENTER);
        return;
    }
    if (m_nPreviewType == PREVIEW_PICTURE)
        PaintPicturePreview(dc, area);
    else if (m_nPreviewType == PREVIEW_DESIGN)
        PaintDesignPreview(dc, area);
}

void COFileDialog::PaintPicturePreview(CDC* dc, const CRect& client) {
    if (!(m_preview.m_nImageFlags & CXprpImage::kHasPicture))
        return;
    CPoint size;
    if (!m_preview.GetImageSize(size) || size.x <= 0 || size.y <= 0)
        return;
    CRect area = client;
    area.DeflateRect(1, 1);
    // Full width is tried first. In an area of 200 by 150, a 1024 by 256 picture becomes 200 by
    // 50; a 64 by 160 one would be 500 high, so it is refitted to 60 by 150.
    int w = area.Width(), h = size.y * area.Width() / size.x;
    if (h > area.Height()) {
        h = area.Height();
        w = size.x * area.Height() / size.y;
    }
    const int x = area.left + (area.Width() - w) / 2, y = area.top + (area.Height() - h) / 2;
    const RECT target{x, y, x + w, y + h};
    PaintBitmapEx(&target, dc->GetSafeHdc(), m_preview.m_image);
}

bool PreviewSheetRect(const SysenvRecord& s, CRect& out) {
    int w = s.sheetWidth, h = s.sheetHeight;
    if (s.customSheet) {
        // Fractions are cut off before the range test. A custom sheet skips both the tables and
        // the rotation.
        w = int(s.customWidth);
        h = int(s.customHeight);
        if (w < 100 || w > 1000 || h < 100 || h > 1000)
            return false;
    } else {
        // The pairs are width and height before any rotation and must match in that order: 130 by
        // 180 is known as a single sheet, 180 by 130 is not.
        static const int single[][2] = {{100, 100}, {130, 180}, {160, 260}, {180, 300}, {200, 200},
                                        {200, 300}, {100, 180}, {150, 150}, {100, 300}};
        static const int multi[][2] = {{300, 200}, {130, 50},  {130, 60},  {90, 80},   {60, 40},
                                       {100, 100}, {180, 130}, {200, 200}, {360, 200}, {360, 60},
                                       {300, 100}, {350, 350}, {45, 24}};
        bool known = false;
        if (s.multiSheet) {
            for (const auto& k : multi)
                known = known || (k[0] == w && k[1] == h);
        } else {
            for (const auto& k : single)
                known = known || (k[0] == w && k[1] == h);
        }
        if (!known)
            return false;
        // Squares and these long formats keep their orientation even when the settings say
        // rotated.
        const bool keep = w == h || (w == 130 && h == 50) || (w == 130 && h == 60) || (w == 360 && h == 60) ||
                          (w == 90 && h == 80);
        if (s.sheetRotated && !keep)
            std::swap(w, h);
    }
    // Ten units a millimetre to each side of the centre: 130 by 180 gives 10700 to 13300 across
    // and 10200 to 13800 down.
    out = CRect(12000 - 10 * w, 12000 - 10 * h, 12000 + 10 * w, 12000 + 10 * h);
    return true;
}

void COFileDialog::PaintDesignPreview(CDC* dc, const CRect& client) {
    CRect sheet;
    if (!PreviewSheetRect(m_sysenv, sheet))
        return;
    RECT bounds;
    m_preview.Model().GetDesignBoundRect(&bounds);
    CRect u = sheet;
    // An empty design has no usable bounds and shows the sheet alone; otherwise the view grows to
    // take in objects beyond the sheet.
    if (bounds.left < bounds.right && bounds.top < bounds.bottom)
        u.UnionRect(u, CRect(bounds));
    if (u.Width() <= 0 || u.Height() <= 0 || client.Width() <= 2 || client.Height() <= 2)
        return;
    // At the area's full width, centred vertically; too tall, at its full height.
    CRect fit;
    // For a sheet of 2600 by 3600 in an area of 200 by 200, full width would need a height of 276.
    // Full height is used instead, giving a width of 144 with 28 free on the left.
    const long long hAtWidth = (long long)client.Width() * u.Height() / u.Width();
    if (hAtWidth <= client.Height()) {
        const int top = client.top + int((client.Height() - hAtWidth) / 2);
        fit = CRect(client.left, top, client.right, top + int(hAtWidth));
    } else {
        const int wAtHeight = int((long long)client.Height() * u.Width() / u.Height());
        const int left = client.left + (client.Width() - wAtHeight) / 2;
        fit = CRect(left, client.top, left + wAtHeight, client.bottom);
    }
    fit.DeflateRect(1, 1);
    if (fit.Width() <= 0 || fit.Height() <= 0)
        return;
    const int saved = dc->SaveDC();
    // The mapping mode comes first, because the extents are ignored in the fixed modes. From here
    // on, drawing is in design units and u fills the fitted rectangle.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(u.Width(), u.Height());
    dc->SetViewportExt(fit.Width(), fit.Height());
    dc->SetViewportOrg(fit.left, fit.top);
    dc->SetWindowOrg(u.left, u.top);
    CBrush white(RGB(255, 255, 255));
    dc->FillRect(&sheet, &white);
    CPalette* old = nullptr;
    CPalette* palette = m_program.GetThreadPalette();
    if (palette) {
        old = dc->SelectPalette(palette, FALSE);
        dc->RealizePalette();
    }
    // The mode is set at each paint, not at the read, so the model has it only once the preview
    // has been drawn.
    m_preview.Model().SetDisplayMode(m_nKind == 0 ? DISPLAY_FIGURE : DISPLAY_ATTRIBUTES);
    m_preview.Model().DrawDesign(dc, TraceViewInfo{1000, u}, true);
    if (palette)
        dc->SelectPalette(old, FALSE);
    dc->RestoreDC(saved);
}

void COFileDialog::OnSize(UINT type, int cx, int cy) {
    if (type || cx || cy)
        CFileDialog::OnSize(type, cx, cy);
    CWnd* area = GetDlgItem(kPreviewAreaId);
    CWnd* check = GetDlgItem(kPreviewCheckId);
    if (!area || !check)
        return;
    CRect a, c;
    area->GetWindowRect(&a);
    ScreenToClient(&a);
    // Only the width of this rectangle is used, so it can stay in screen coordinates. An area from
    // 10 to 210 puts a box 80 wide at 70.
    check->GetWindowRect(&c);
    check->SetWindowPos(nullptr, (a.left + a.right - c.Width()) / 2, a.bottom + 5, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int FitPictureSize(CImagingControl& control) {
    const long colours = control.GetColorCount();
    if (colours == 0)
        return 0;
    const int w = int(control.GetBitmapWidth()), h = int(control.GetBitmapHeight());
    // Pictures of 15 and 16 bits a pixel (the depth the file's header states) are kept smaller.
    const int kind = control.GetFileBits();
    const int limit = kind == 15 || kind == 16 ? 512 : 1024;
    int nw = w, nh = h;
    // The first two branches shrink the longer side, the next two raise the shorter one to 64:
    // 2000 by 500 becomes 1024 by 256, and 40 by 100 becomes 64 by 160.
    if (h <= w && w > limit) {
        nw = limit;
        nh = int((long long)h * limit / w);
    } else if (w < h && h > limit) {
        nw = int((long long)w * limit / h);
        nh = limit;
    } else if (w >= h && h < 64) {
        nw = int((long long)w * 64 / std::max(h, 1));
        nh = 64;
    } else if (w < h && w < 64) {
        nw = 64;
        nh = int((long long)h * 64 / std::max(w, 1));
    }
    if (nw == w && nh == h)
        return 1;
    // Size returns 0 on success, which is turned into 1 here. The sides are held to at least 1 in
    // case the division gave 0.
    return control.Size(float(std::max(nw, 1)), float(std::max(nh, 1)), short(colours <= 256 ? 0 : 2)) == 0 ? 1 : 0;
}
