#include "shared/controls/TemplateDialog.h"

#include "shared/image/EmbImage.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/PictureFiles.h"
#include "platform/framework/Styles.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <filesystem>

namespace makerframe {

BEGIN_MESSAGE_MAP(CTemplatePreviewArea, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CTemplatePreviewArea::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_Paint)
        m_Paint(&dc, client);
}

BOOL CTemplatePreviewArea::OnEraseBkgnd(CDC*) {
    return TRUE;
}

BEGIN_MESSAGE_MAP(COpenTemplateDialog, CFileDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

COpenTemplateDialog::COpenTemplateDialog(const TemplateDialogResources& resources, CWnd* parent)
    : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ENABLETEMPLATE | OFN_FILEMUSTEXIST | OFN_EXPLORER,
                  AfxLoadString(resources.filterFirst) + AfxLoadString(resources.filterSecond), parent, 0, FALSE),
      m_Resources(resources), m_strTitle(AfxLoadString(resources.title)) {
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(resources.templateId);
    m_area.m_Paint = [this](CDC* dc, const CRect& area) { DrawPreview(dc, area); };
}

COpenTemplateDialog::~COpenTemplateDialog() {
    FreePreview();
}

void COpenTemplateDialog::FreePreview() {
    if (m_hPreview)
        GlobalFree(m_hPreview);
    m_hPreview = nullptr;
    m_bLoaded = false;
}

void COpenTemplateDialog::DoDataExchange(CDataExchange* dx) {
    CFileDialog::DoDataExchange(dx);
    DDX_Control(dx, m_Resources.previewId, m_area);
}

INT_PTR COpenTemplateDialog::DoModal() {
    if (!m_strFolder.IsEmpty())
        GetOFN().lpstrInitialDir = m_strFolder;
    GetOFN().lpstrTitle = m_strTitle;
    GetOFN().nFilterIndex = DWORD(m_nFilterIndex);
    const INT_PTR result = CFileDialog::DoModal();
    m_nFilterIndex = int(GetOFN().nFilterIndex);
    return result;
}

BOOL COpenTemplateDialog::OnInitDialog() {
    CFileDialog::OnInitDialog();
    CheckDlgButton(m_Resources.previewCheckId, m_bPreview ? 1 : 0);
    if (m_Resources.hiddenId)
        if (CWnd* hidden = GetDlgItem(m_Resources.hiddenId))
            hidden->ShowWindow(SW_HIDE);
    m_strLastPath.Empty();
    PlaceSwitch();
    return TRUE;
}

void COpenTemplateDialog::OnFolderChange() {
    m_strLastPath.Empty();
    OnFileNameChange();
}

// The switch has the program's own id; its click comes here.
BOOL COpenTemplateDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (int(LOWORD(wParam)) == m_Resources.previewCheckId && HIWORD(wParam) == BN_CLICKED) {
        OnPreviewCheck();
        return TRUE;
    }
    return CFileDialog::OnCommand(wParam, lParam);
}

void COpenTemplateDialog::OnPreviewCheck() {
    m_bPreview = IsDlgButtonChecked(m_Resources.previewCheckId) ? 1 : 0;
    m_strLastPath.Empty();
    OnFileNameChange();
}

void COpenTemplateDialog::OnFileNameChange() {
    if (m_bPreview) {
        const CString path = GetPathName();
        if (path != m_strLastPath) {
            m_strLastPath = path;
            FreePreview();
            const PreviewLoad load = path.IsEmpty() ? PreviewLoad::NotRecognised : LoadPreview(path);
            m_bPicture = load != PreviewLoad::NotRecognised;
            m_bLoaded = load == PreviewLoad::Loaded;
        }
    }
    if (m_area.m_hWnd)
        m_area.Invalidate();
}

COpenTemplateDialog::PreviewLoad COpenTemplateDialog::LoadPreview(const CString& path) {
    std::error_code error;
    // Only a regular file is read: a folder, a pipe or a device shows no picture.
    if (!std::filesystem::is_regular_file(path.GetString(), error))
        return PreviewLoad::NotRecognised;
    CWaitCursor wait;
    CImagingControl control;
    const int loaded = control.Load(path);
    // A file that is no picture shows nothing; one that is but cannot be read shows the failure.
    if (loaded == CImagingControl::kNotAPicture)
        return PreviewLoad::NotRecognised;
    if (loaded != CImagingControl::kOk || !FitPreviewPicture(control, PreviewLimit(path)))
        return PreviewLoad::Failed;
    m_hPreview = control.GetDIB();
    return m_hPreview ? PreviewLoad::Loaded : PreviewLoad::Failed;
}

int COpenTemplateDialog::PreviewLimit(const CString& path) {
    return LimitForDepth(FileDepth(path), m_nLargestSide);
}

int COpenTemplateDialog::FileDepth(const CString& path) {
    QByteArray bytes;
    if (PictureFiles::ReadFile(QString::fromUtf8(path.GetString()), PictureFiles::kMaxFileBytes, bytes) != 0)
        return 0;
    return PictureFiles::ReadDepth(bytes);
}

void COpenTemplateDialog::DrawPreview(CDC* dc, const CRect& area) {
    dc->FillSolidRect(&area, ::GetSysColor(COLOR_BTNFACE));
    if (!m_bPreview || !m_bPicture)
        return;
    if (m_bLoaded)
        DrawPreviewPicture(dc, area);
    else
        DrawFailure(dc, area);
}

void COpenTemplateDialog::DrawFailure(CDC* dc, const CRect& area) {
    CRect text = area;
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(AfxLoadString(m_Resources.failure), &text, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
}

void COpenTemplateDialog::DrawPreviewPicture(CDC* dc, const CRect& area) {
    if (!m_hPreview)
        return;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(m_hPreview));
    if (!header)
        return;
    const int w = std::max<int>(1, header->biWidth);
    const int h = std::max<int>(1, std::abs(header->biHeight));
    GlobalUnlock(m_hPreview);
    CRect box = area;
    box.DeflateRect(1, 1);
    // Kept in proportion and centred; the side that does not fill gets one more pixel of margin.
    CRect dest = box;
    if (w * box.Height() > h * box.Width()) {
        const int dh = box.Width() * h / w;
        dest.top = box.top + (box.Height() - dh) / 2 + 1;
        dest.bottom = dest.top + dh;
    } else {
        const int dw = box.Height() * w / h;
        dest.left = box.left + (box.Width() - dw) / 2 + 1;
        dest.right = dest.left + dw;
    }
    DrawPackedDib(CRect(0, 0, w, h), dest, dc, m_hPreview);
}

void COpenTemplateDialog::OnSize(UINT type, int cx, int cy) {
    CFileDialog::OnSize(type, cx, cy);
    PlaceSwitch();
}

void COpenTemplateDialog::PlaceSwitch() {
    CWnd* area = GetDlgItem(m_Resources.previewId);
    CWnd* check = GetDlgItem(m_Resources.previewCheckId);
    if (!area || !check)
        return;
    CRect a, c;
    area->GetWindowRect(&a);
    ScreenToClient(&a);
    check->GetWindowRect(&c);
    check->SetWindowPos(nullptr, (a.left + a.right - c.Width()) / 2, a.bottom + 5, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace makerframe
