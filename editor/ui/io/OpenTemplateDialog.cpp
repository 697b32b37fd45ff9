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

#include "makerlibs/vectorread/Vectorread.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <optional>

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

// Vector clip art has no pixels of its own: its preview is the outlines the import makes of it,
// filled and stroked in their colours, the picture's longer side 512 pixels. The dialog waits for
// it, so a picture that takes longer than a moment to read shows no preview (the import itself
// has the reader's full limits). Null when the file is no clip art; a null image when it is but
// could not be drawn.
std::optional<QImage> ClipArtPicture(const QByteArray& bytes) {
    CVectorread::Limits limits;
    limits.maxPoints = 1'000'000;
    limits.timeLimit = std::chrono::milliseconds(1500);
    CVectorread reader(limits);
    if (!reader.LoadPictureData(bytes.constData(), std::size_t(bytes.size())))
        return std::nullopt;
    const SIZE size = reader.GetPictureSize();
    if (size.cx <= 0 || size.cy <= 0)
        return QImage();
    constexpr double kSide = 512.0;
    const double scale = kSide / double(std::max(size.cx, size.cy));
    const int width = std::max(1, int(std::lround(size.cx * scale)));
    const int height = std::max(1, int(std::lround(size.cy * scale)));
    if (!reader.ProcessMetafileData(bytes.constData(), std::size_t(bytes.size()), CRect(0, 0, width, height)))
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto colour = [](COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); };
    const auto addContour = [](QPainterPath& path, const CVectorread::Contour& contour) {
        if (contour.points.empty())
            return;
        path.moveTo(contour.points.front().x, contour.points.front().y);
        for (const POINT& point : contour.points)
            path.lineTo(point.x, point.y);
        if (contour.closed)
            path.closeSubpath();
    };
    for (const CVectorread::Region& region : reader.Regions()) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        addContour(path, region.outer);
        for (const CVectorread::Contour& hole : region.holes)
            addContour(path, hole);
        if (region.fill != kVectorreadNoFill && region.outer.closed)
            painter.fillPath(path, colour(region.fill));
        if (region.lineWidth > 0)
            painter.strokePath(path, QPen(colour(region.line), std::max(1, region.lineWidth)));
    }
    return image;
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
    QImage image;
    int limit = PictureMaxSide;
    if (PictureFiles::Sniff(bytes) == PictureFiles::Kind::Unknown) {
        std::optional<QImage> clipArt = ClipArtPicture(bytes);
        if (!clipArt)
            return PreviewLoad::NotRecognised;
        if (clipArt->isNull())
            return PreviewLoad::Failed;
        image = std::move(*clipArt);
    } else {
        // A picture too large to hold comes reduced; 15- and 16-bit pictures are kept to 512 pixels.
        int factor = 1;
        if (PictureFiles::ReadWithin(bytes, PictureFiles::kMaxPixels, PictureFiles::kReducedPixels, image, factor) !=
            PictureFiles::Fault::None)
            return PreviewLoad::Failed;
        limit = LimitForDepth(PictureFiles::ReadDepth(bytes), PictureMaxSide);
    }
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
