/*
 * Finds a BMP file's colour depth, recognising the format by its content and not its name, for
 * PreviewLimit to choose the preview size.
 */
#include "patternmaker/view/TemplatePictureDialog.h"

#include "platform/imaging/PictureFiles.h"

#include <QByteArray>
#include <QString>

int CSmithTemplateDialog::BmpFileDepth(const CString& path) {
    QByteArray bytes;
    // An unreadable file also gives 0.
    if (PictureFiles::ReadFile(QString::fromUtf8(path.GetString()), PictureFiles::kMaxFileBytes, bytes) != 0 ||
        PictureFiles::Sniff(bytes) != PictureFiles::Kind::Bmp)
        return 0;
    return PictureFiles::ReadDepth(bytes);
}
