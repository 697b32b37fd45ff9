// Picture files (BMP, PNG, JPEG) as the image class reads them: any bytes give a picture within
// the pixel limit or a fault, never a partly read picture; a picture read writes out again and
// reads back the same size. The reduced reading, with limits small enough that the inputs reach
// it, gives a picture of at most its own limit, the factor's size, or a fault.
#include "fuzz/support/FuzzCheck.h"

#include "platform/imaging/PictureFiles.h"

#include <QBuffer>

#include <cstdint>

namespace {

// Small, so that an input claiming a large picture costs little.
constexpr qsizetype kFuzzMaxPixels = qsizetype(1) << 20;
// Pictures of more than 16 pixels are read reduced to at most 9.
constexpr qsizetype kFuzzWholePixels = 16;
constexpr qsizetype kFuzzReducedPixels = 9;

void FuzzReducedPicture(const QByteArray& bytes) {
    QImage image;
    int factor = 0;
    const PictureFiles::Fault fault =
        PictureFiles::ReadWithin(bytes, kFuzzWholePixels, kFuzzReducedPixels, image, factor);
    if (fault != PictureFiles::Fault::None) {
        FUZZ_CHECK(image.isNull());
        return;
    }
    FUZZ_CHECK(!image.isNull() && factor >= 1);
    FUZZ_CHECK(PictureFiles::Check(bytes) == PictureFiles::Fault::None);
    if (factor == 1) {
        FUZZ_CHECK(qsizetype(image.width()) * image.height() <= kFuzzWholePixels);
        return;
    }
    FUZZ_CHECK(qsizetype(image.width()) * image.height() <= kFuzzReducedPixels);
    FUZZ_CHECK(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);
}

} // namespace

int FuzzPictureFiles(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // The header's resolution and depth are read apart from the decoder, from any bytes.
    const PictureFiles::Density density = PictureFiles::ReadDensity(bytes);
    FUZZ_CHECK(density.x >= 0 && density.y >= 0);
    FUZZ_CHECK(PictureFiles::ReadDepth(bytes) >= 0);
    FuzzReducedPicture(bytes);
    QImage image;
    const PictureFiles::Fault fault = PictureFiles::Read(bytes, kFuzzMaxPixels, image);
    if (fault != PictureFiles::Fault::None) {
        FUZZ_CHECK(image.isNull());
        return 0;
    }
    FUZZ_CHECK(!image.isNull());
    FUZZ_CHECK(qsizetype(image.width()) * image.height() <= kFuzzMaxPixels);
    FUZZ_CHECK(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);

    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    FUZZ_CHECK(PictureFiles::Write(image, PictureFiles::Kind::Png, out));
    QImage again;
    FUZZ_CHECK(PictureFiles::Read(written, kFuzzMaxPixels, again) == PictureFiles::Fault::None);
    FUZZ_CHECK(again.size() == image.size());
    FUZZ_CHECK(again.hasAlphaChannel() == image.hasAlphaChannel());
    return 0;
}
