#include "editor/ui/io/OpenTemplateDialog.h"

#include "editor/model/io/previews/PreviewHelpers.h"
#include "editor/ui/io/OFileDialog.h"
#include "editor/ui/io/PreviewRules.h"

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

constexpr makerframe::TemplateDialogResources EditorTemplateDialog{
    COpenTemplateDialog::IDD, PicturePreviewAreaId, PicturePreviewCheckId, 5215, 5216, 5217, PictureUnreadableText,
    PictureHiddenId};

} // namespace

COpenTemplateDialog::COpenTemplateDialog() : makerframe::COpenTemplateDialog(EditorTemplateDialog, nullptr) {}

COpenTemplateDialog::PreviewLoad COpenTemplateDialog::LoadPicture(const CString& path, CImage& picture) {
    std::string system;
    if (!IsExistingPictureFile(path, system))
        return PreviewLoad::NotRecognised;
    // Through the programs' one picture reader, with its limits: the kinds it knows and no more
    // pixels than a bitmap takes.
    QByteArray bytes;
    if (const int error = PictureFiles::ReadFile(QString::fromStdString(system), PictureFiles::kMaxFileBytes, bytes))
        return error == EFBIG ? PreviewLoad::Failed : PreviewLoad::NotRecognised;
    if (PictureFiles::Sniff(bytes) == PictureFiles::Kind::Unknown)
        return PreviewLoad::NotRecognised;
    // A picture too large to hold comes reduced; 15- and 16-bit pictures are kept to 512 pixels.
    QImage image;
    int factor = 1;
    if (PictureFiles::ReadWithin(bytes, PictureFiles::kMaxPixels, PictureFiles::kReducedPixels, image, factor) !=
        PictureFiles::Fault::None)
        return PreviewLoad::Failed;
    const int limit = LimitForDepth(PictureFiles::ReadDepth(bytes), PictureMaxSide);
    const auto fitted = FitPictureSize(image.width(), image.height(), PictureMinSide, limit);
    // A picture without a size to fit counts as not recognised.
    if (!fitted)
        return PreviewLoad::NotRecognised;
    if (fitted->cx != image.width() || fitted->cy != image.height())
        image = image.scaled(fitted->cx, fitted->cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.isNull())
        return PreviewLoad::Failed;
    HBITMAP bitmap = CreateBitmapFromImage(image.convertToFormat(QImage::Format_RGB32));
    if (!bitmap)
        return PreviewLoad::Failed;
    picture.Destroy();
    picture.Attach(bitmap);
    return PreviewLoad::Loaded;
}

COpenTemplateDialog::PreviewLoad COpenTemplateDialog::LoadPreview(const CString& path) {
    m_Picture.Destroy();
    std::string system;
    if (!IsExistingPictureFile(path, system))
        return PreviewLoad::NotRecognised;
    CWaitCursor wait;
    ++m_nLoads;
    return LoadPicture(path, m_Picture);
}

// The folder the user went to is the one the caller keeps.
void COpenTemplateDialog::OnFolderChange() {
    char cwd[4096];
    try {
        m_strFolder = ::getcwd(cwd, sizeof cwd) ? FromSystemPath(cwd) : CString();
    } catch (const CFileException&) {
        m_strFolder.Empty();
    }
    makerframe::COpenTemplateDialog::OnFolderChange();
}

void COpenTemplateDialog::DrawPreviewPicture(CDC* dc, const CRect& area) {
    if (m_Picture.IsNull())
        return;
    const CRect r = PictureDrawRect(area, m_Picture.GetWidth(), m_Picture.GetHeight());
    m_Picture.StretchBlt(dc->GetSafeHdc(), r);
}

void COpenTemplateDialog::DrawFailure(CDC* dc, const CRect& area) {
    DrawCenteredMessage(dc, AfxLoadString(PictureUnreadableText), area, GetSysColor(COLOR_BTNFACE));
}

void COpenTemplateDialog::PlaceSwitch() {
    PlaceBelowPreview(this, PicturePreviewAreaId, PicturePreviewCheckId, 0);
}
