/*
 * Smooths pictures with a median, counts their colours, reduces them to a palette and packs them
 * as a DIB block. Each function that takes a picture reads it by const reference and returns a new
 * result; the only state touched outside a call is OpenCV's random generator, which the reduction
 * reseeds. Pixels are first brought to a known layout: RGB888 for OpenCV and for the 24-bit DIB,
 * RGB32 where they are read as words. ReduceTo8Bits yields an Indexed8 picture, the one format
 * that PackedDib writes with a palette.
 */
#include "platform/imaging/PictureColours.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace PictureColours {

namespace {

// The matrix borrows the picture's pixels without a copy, so the QImage must outlive it and the
// matrix must serve as input only. The picture must be RGB888; passing bytesPerLine accounts for
// the padding at the end of its rows.
cv::Mat ToMat(const QImage& rgb) {
    return cv::Mat(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()), size_t(rgb.bytesPerLine()));
}

// The k-means samples: at most this many pixels of the picture, evenly spread.
constexpr int kMaxSamples = 40000;

} // namespace

QImage Filter(const QImage& picture, int level) {
    if (picture.isNull())
        return QImage();
    QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (level < 1)
        return rgb;
    // The cap limits the aperture to 41. The form 2 x level + 1 keeps it odd, as medianBlur
    // requires.
    level = std::min(level, 20);
    QImage out(rgb.size(), QImage::Format_RGB888);
    cv::Mat source = ToMat(rgb);
    // This header lies over the memory of out. Its size and type already match the source, so
    // medianBlur writes straight into it instead of allocating a matrix of its own.
    cv::Mat target(out.height(), out.width(), CV_8UC3, out.bits(), size_t(out.bytesPerLine()));
    cv::medianBlur(source, target, 2 * level + 1);
    return out;
}

// The top byte is masked off, so pixels that differ only there count as one colour. A null picture
// has 0.
long CountColours(const QImage& picture) {
    if (picture.isNull())
        return 0;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    std::unordered_set<std::uint32_t> seen;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            seen.insert(row[x] & 0xFFFFFFu);
    }
    return long(seen.size());
}

// Steps 0 to 14 rise one by one from 2 to 16 colours, then each step doubles: 15 gives 32 and 18
// gives 256. Positions outside the range are clamped.
int ColoursOfStep(int step) {
    step = std::clamp(step, 0, 18);
    return step <= 14 ? step + 2 : (1 << (step - 14)) * 16;
}

// Two ways lead to the palette: the exact colours when no usable number is asked for and they fit,
// otherwise k-means centres with each pixel mapped to a near entry.
QImage ReduceTo8Bits(const QImage& picture, int colours) {
    if (picture.isNull())
        return QImage();
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    QImage out(w, h, QImage::Format_Indexed8);
    if (colours <= 0 || colours > 256) {
        // The picture's own colours when they fit.
        std::vector<std::uint32_t> own;
        std::unordered_set<std::uint32_t> seen;
        // Both loops stop at the 257th colour, which already proves that the exact palette cannot
        // fit.
        for (int y = 0; y < h && own.size() <= 256; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
            for (int x = 0; x < w && own.size() <= 256; ++x)
                if (seen.insert(row[x] & 0xFFFFFFu).second)
                    own.push_back(row[x] & 0xFFFFFFu);
        }
        if (own.size() <= 256) {
            // Sorting lets the binary search below turn a colour into its table index. Each colour
            // is certain to be found, and an index of at most 255 fits the byte.
            std::sort(own.begin(), own.end());
            QList<QRgb> table;
            for (std::uint32_t c : own)
                table.push_back(qRgb(int(c >> 16) & 255, int(c >> 8) & 255, int(c) & 255));
            out.setColorTable(table);
            for (int y = 0; y < h; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
                uchar* line = out.scanLine(y);
                for (int x = 0; x < w; ++x)
                    line[x] = uchar(std::lower_bound(own.begin(), own.end(), row[x] & 0xFFFFFFu) - own.begin());
            }
            return out;
        }
        colours = 256;
    }
    // k-means over an even sample of the pixels, from a fixed seed.
    const std::int64_t pixels = std::int64_t(w) * h;
    // A picture of 1000 x 1000 gives a step of 25 and so 40000 samples; a small picture has a step
    // of 1 and gives all its pixels.
    const std::int64_t step = std::max<std::int64_t>(1, pixels / kMaxSamples);
    std::vector<float> samples;
    samples.reserve(size_t(std::min<std::int64_t>(pixels, kMaxSamples + 1) * 3));
    for (std::int64_t i = 0; i < pixels; i += step) {
        const QRgb c = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(i / w)))[i % w];
        samples.push_back(float(qRed(c)));
        samples.push_back(float(qGreen(c)));
        samples.push_back(float(qBlue(c)));
    }
    const int count = int(samples.size() / 3);
    // kmeans needs at least as many samples as clusters, so a tiny picture gets a smaller palette.
    const int k = std::min(colours, count);
    cv::Mat data(count, 3, CV_32F, samples.data());
    cv::Mat labels, centres;
    // The k-means++ start draws from this generator. Without the reset, the palette would depend
    // on what had used the generator before.
    cv::theRNG().state = 0x5EEDu;
    // A single attempt ends after 20 rounds or once the centres move by no more than 0.5. Each row
    // of centres becomes one palette entry, so entry order follows cluster order.
    cv::kmeans(data, k, labels, cv::TermCriteria(cv::TermCriteria::EPS + cv::TermCriteria::COUNT, 20, 0.5), 1,
               cv::KMEANS_PP_CENTERS, centres);
    QList<QRgb> table;
    for (int i = 0; i < centres.rows; ++i)
        table.push_back(qRgb(std::clamp(int(centres.at<float>(i, 0) + 0.5f), 0, 255),
                             std::clamp(int(centres.at<float>(i, 1) + 0.5f), 0, 255),
                             std::clamp(int(centres.at<float>(i, 2) + 0.5f), 0, 255)));
    out.setColorTable(table);
    // Each pixel takes the nearest entry, looked up once per colour of 5 bits a channel.
    std::vector<std::int16_t> nearest(32768, -1);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* line = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const QRgb c = row[x];
            // Red 200, green 100, blue 50 become 25, 12 and 6, giving key 25 x 1024 + 12 x 32 + 6
            // = 25990. The table has 32768 places, one for each key.
            const int key = ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
            if (nearest[size_t(key)] < 0) {
                // The search uses the middle of the 8-wide cell (200, 100, 50 become 204, 100,
                // 52), so the answer does not depend on which pixel of the cell comes first.
                const int r = (qRed(c) & ~7) + 4, g = (qGreen(c) & ~7) + 4, b = (qBlue(c) & ~7) + 4;
                int best = 0, bestDistance = 1 << 30;
                for (int i = 0; i < int(table.size()); ++i) {
                    const int dr = qRed(table[i]) - r, dg = qGreen(table[i]) - g, db = qBlue(table[i]) - b;
                    const int d = dr * dr + dg * dg + db * db;
                    // The strict comparison gives a tie to the lower index.
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                nearest[size_t(key)] = std::int16_t(best);
            }
            line[x] = uchar(nearest[size_t(key)]);
        }
    }
    return out;
}

HGLOBAL PackedDib(const QImage& picture) {
    if (picture.isNull())
        return nullptr;
    const bool indexed = picture.format() == QImage::Format_Indexed8;
    const QImage source = indexed ? picture : picture.convertToFormat(QImage::Format_RGB888);
    const int width = source.width(), height = source.height();
    const int bits = indexed ? 8 : 24;
    const int entries = indexed ? int(source.colorCount()) : 0;
    // Rows are padded to 4 bytes: 5 pixels at 24 bits take 15 bytes and a stride of 16.
    const std::int64_t stride = ((std::int64_t(width) * bits + 31) / 32) * 4;
    const std::int64_t header = 40 + std::int64_t(entries) * 4;
    // Zeroed memory matters: the header fields not set below, the fourth byte of each palette
    // entry and the row padding all stay 0, and a compression field of 0 means plain rows.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(header + stride * height));
    if (!block)
        return nullptr;
    auto* out = static_cast<std::uint8_t*>(GlobalLock(block));
    if (!out) {
        GlobalFree(block);
        return nullptr;
    }
    const auto put32 = [out](std::int64_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out[at + i] = std::uint8_t(value >> (8 * i));
    };
    put32(0, 40);
    put32(4, std::uint32_t(width));
    // A positive height declares bottom-up rows, which the copy loop must match.
    put32(8, std::uint32_t(height));
    out[12] = 1;
    out[14] = std::uint8_t(bits);
    put32(20, std::uint32_t(stride * height));
    put32(32, std::uint32_t(entries));
    for (int i = 0; i < entries; ++i) {
        const QRgb c = source.color(i);
        out[40 + i * 4] = std::uint8_t(qBlue(c));
        out[40 + i * 4 + 1] = std::uint8_t(qGreen(c));
        out[40 + i * 4 + 2] = std::uint8_t(qRed(c));
    }
    for (int y = 0; y < height; ++y) {
        const uchar* row = source.constScanLine(y);
        // The picture's top row goes last in the block.
        std::uint8_t* dst = out + header + stride * (height - 1 - y);
        if (indexed) {
            std::memcpy(dst, row, size_t(width));
        } else {
            // RGB888 stores red first, a 24-bit DIB blue first, so the outer two bytes change
            // places.
            for (int x = 0; x < width; ++x) {
                dst[3 * x] = row[3 * x + 2];
                dst[3 * x + 1] = row[3 * x + 1];
                dst[3 * x + 2] = row[3 * x];
            }
        }
    }
    GlobalUnlock(block);
    return block;
}

} // namespace PictureColours
