#include "editor/io/ui/OpenTemplateDialog.h"

#include "editor/io/previews/PreviewHelpers.h"
#include "editor/io/ui/OFileDialog.h"
#include "editor/io/ui/PreviewRules.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include "platform/imaging/PictureFiles.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int PicturePreviewAreaId = 1635;
constexpr int PicturePreviewCheckId = 1636;
constexpr int PictureHiddenId = 1758;
constexpr UINT PictureUnreadableText = 3000;

bool IsExistingPictureFile(const CString& path, std::string& system) {
    try {
        system = ToSystemPath(path);
    } catch (const CFileException&) {
        return false;
    }
    struct stat info {};
    return !path.IsEmpty() && ::stat(system.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

BEGIN_MESSAGE_MAP(COpenTemplateDialog, CFileDialog)
    ON_BN_CLICKED(PicturePreviewCheckId, &COpenTemplateDialog::OnPreviewSwitch)
    ON_WM_SIZE()
END_MESSAGE_MAP()

COpenTemplateDialog::COpenTemplateDialog()
    : CFileDialog(TRUE, nullptr, nullptr, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLETEMPLATE,
                  AfxLoadString(5216) + AfxLoadString(5217)),
      m_strTitle(AfxLoadString(5215)) {
    m_ofn.lpstrTitle = m_strTitle;
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD);
    m_Area.m_Paint = [this](CDC* dc, const CRect& client) { DrawPreview(dc, client); };
}

void COpenTemplateDialog::DoDataExchange(CDataExchange* dx) {
    CFileDialog::DoDataExchange(dx);
    DDX_Control(dx, PicturePreviewAreaId, m_Area);
}

BOOL COpenTemplateDialog::OnInitDialog() {
    CFileDialog::OnInitDialog();
    CheckDlgButton(PicturePreviewCheckId, m_bPreview ? 1 : 0);
    if (CWnd* hidden = GetDlgItem(PictureHiddenId))
        hidden->ShowWindow(SW_HIDE);
    PlaceBelowPreview(this, PicturePreviewAreaId, PicturePreviewCheckId, 0);
    return TRUE;
}

COpenTemplateDialog::PictureLoad COpenTemplateDialog::LoadPicture(const CString& path, CImage& picture) {
    std::string system;
    if (!IsExistingPictureFile(path, system))
        return PictureLoad::NotRecognised;
    // Through the programs' one picture reader, with its limits: the kinds it knows and no more
    // pixels than a bitmap takes.
    QByteArray bytes;
    if (const int error = PictureFiles::ReadFile(QString::fromStdString(system), PictureFiles::kMaxFileBytes, bytes))
        return error == EFBIG ? PictureLoad::Failed : PictureLoad::NotRecognised;
    if (PictureFiles::Sniff(bytes) == PictureFiles::Kind::Unknown)
        return PictureLoad::NotRecognised;
    QImage image;
    if (PictureFiles::Read(bytes, PictureFiles::kMaxPixels, image) != PictureFiles::Fault::None)
        return PictureLoad::Failed;
    const auto fitted = FitPictureSize(image.width(), image.height());
    // A picture without a size to fit counts as not recognised.
    if (!fitted)
        return PictureLoad::NotRecognised;
    if (fitted->cx != image.width() || fitted->cy != image.height())
        image = image.scaled(fitted->cx, fitted->cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.isNull())
        return PictureLoad::Failed;
    HBITMAP bitmap = CreateBitmapFromImage(image.convertToFormat(QImage::Format_RGB32));
    if (!bitmap)
        return PictureLoad::Failed;
    picture.Destroy();
    picture.Attach(bitmap);
    return PictureLoad::Loaded;
}

void COpenTemplateDialog::OnFileNameChange() {
    if (!m_bPreview) {
        m_Area.Invalidate();
        return;
    }
    const CString path = GetPathName();
    if (path == m_strLastPath)
        return;
    m_strLastPath = path;
    std::string system;
    if (!IsExistingPictureFile(path, system)) {
        m_bReadable = FALSE;
        m_Area.Invalidate();
        return;
    }
    CWaitCursor wait;
    ++m_nLoads;
    m_Picture.Destroy();
    const PictureLoad load = LoadPicture(path, m_Picture);
    m_bReadable = load == PictureLoad::NotRecognised ? FALSE : TRUE;
    m_Area.Invalidate();
}

void COpenTemplateDialog::OnFolderChange() {
    char cwd[4096];
    try {
        m_strFolder = ::getcwd(cwd, sizeof cwd) ? FromSystemPath(cwd) : CString();
    } catch (const CFileException&) {
        m_strFolder.Empty();
    }
    m_strLastPath.Empty();
    OnFileNameChange();
}

void COpenTemplateDialog::OnPreviewSwitch() {
    m_bPreview = IsDlgButtonChecked(PicturePreviewCheckId) ? TRUE : FALSE;
    m_strLastPath.Empty();
    OnFileNameChange();
}

void COpenTemplateDialog::DrawPreview(CDC* dc, const CRect& client) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    dc->FillSolidRect(&client, face);
    if (!m_bPreview || !m_bReadable)
        return;
    if (m_Picture.IsNull()) {
        DrawCenteredMessage(dc, AfxLoadString(PictureUnreadableText), client, face);
        return;
    }
    const CRect r = PictureDrawRect(client, m_Picture.GetWidth(), m_Picture.GetHeight());
    m_Picture.StretchBlt(dc->GetSafeHdc(), r);
}

void COpenTemplateDialog::OnSize(UINT type, int cx, int cy) {
    CFileDialog::OnSize(type, cx, cy);
    PlaceBelowPreview(this, PicturePreviewAreaId, PicturePreviewCheckId, 0);
}
