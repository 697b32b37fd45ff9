// Picture files in and out (BMP, PNG and JPEG), for the image class and the imaging control. A file
// is read whole and its records walked before the decoder sees it: one that ends early, claims a
// size beyond the limit or that the decoder refuses is a fault, never a partly filled picture.
#pragma once

#include <QByteArray>
#include <QImage>

class QIODevice;

namespace PictureFiles {

enum class Kind { Unknown, Bmp, Png, Jpeg };

// The limits of the pictures the programs read as files: as many pixels as the drawing layer gives
// a bitmap, and a file size none of their pictures comes near.
constexpr qsizetype kMaxPixels = qsizetype(1) << 27;
constexpr qsizetype kMaxFileBytes = qsizetype(1) << 30;

enum class Fault {
    None,
    NotAPicture, // not one of the three kinds
    Damaged,     // cut short, records that do not fit, or refused by the decoder
    TooLarge,    // more pixels than the limit
};

// The kind by the file's first bytes.
Kind Sniff(const QByteArray& bytes);
// The kind a file name's extension stands for (".jpg", ".jpeg", ".jpe", ".png", ".bmp", ".dib").
Kind KindOfName(const QString& name);

// Decodes the file's bytes into image (32-bit, with alpha only when the file has it); the image
// is left alone on a fault. With keepPalette, a picture of colour-table indexes or grey levels
// (BMP or PNG of up to 8 bits, a grey JPEG) stays indexed: Indexed8 with its own colour table.
Fault Read(const QByteArray& bytes, qsizetype maxPixels, QImage& image, bool keepPalette = false);
// The most pixels a picture read reduced has: 4096 x 4096 pixels' worth.
constexpr qsizetype kReducedPixels = qsizetype(4096) * 4096;

// The smallest whole factor k at which a picture of width x height, read as ceil(width / k) x
// ceil(height / k), has at most reducedPixels.
int ReductionFactor(qint64 width, qint64 height, qsizetype reducedPixels);
// As Read, but a picture of more than maxPixels is read reduced by that factor (factor tells it,
// 1 for a picture read whole): each pixel the mean of its k x k box, the whole picture never
// held. JPEG goes through the decoder's own scaled decoding; BMP and PNG are read row by row. A
// reduced picture holds colour words, with alpha only when the file has it. What still cannot be
// read is too large: a side over 32767, an interlaced PNG or a run-length coded BMP over
// maxPixels.
Fault ReadWithin(const QByteArray& bytes, qsizetype maxPixels, qsizetype reducedPixels, QImage& image, int& factor,
                 bool keepPalette = false);
// The file check: the kind and the records walked as Read walks them, nothing decoded; the size
// is not looked at (a picture of any size is read, reduced where it must be).
Fault Check(const QByteArray& bytes);
// Writes the picture in the kind's form; quality 0 to 100 for JPEG, -1 the writer's own. An
// indexed picture goes to a PNG with its colour table.
bool Write(const QImage& image, Kind kind, QIODevice& out, int quality = -1);

// The bits of a pixel as the file's header states them (a BMP's bit count, a PNG's bit depth
// times its channels, a JPEG's precision times its components); 0 for bytes without such a
// header. Only the header is read.
int ReadDepth(const QByteArray& bytes);

// The same as a file at the system path, through the one atomic writer (platform/core/files): 0,
// or the error number (EINVAL when the picture cannot be encoded); an old file stays on failure.
int WriteFile(const QImage& image, Kind kind, const QString& path, int quality = -1);
// The bytes of a regular picture file of at most maxBytes: 0, or the error number (EFBIG for a
// larger file, EINVAL for a pipe or a device, which are never waited on).
int ReadFile(const QString& path, qsizetype maxBytes, QByteArray& bytes);

// The resolution a file's header states, dots per inch (BMP pixels per metre, a PNG pHYs chunk
// in metres, a JPEG JFIF header in inches or centimetres); 0 for a direction the file leaves
// out, and for bytes that are not a whole header. Only the header is read.
struct Density {
    int x = 0;
    int y = 0;
};
Density ReadDensity(const QByteArray& bytes);

} // namespace PictureFiles
