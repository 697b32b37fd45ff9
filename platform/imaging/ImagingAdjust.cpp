// The tone adjustments and the trimming of the picture wizards.
#include "platform/imaging/ImagingControl.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

std::uint8_t AdjustRound(double value) {
    const double rounded = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
    return std::uint8_t(std::clamp(rounded, 0.0, 255.0));
}

// Every colour channel through the table; alpha stays.
void AdjustApply(QImage& picture, const std::uint8_t (&table)[256]) {
    if (picture.format() == QImage::Format_Indexed8) {
        // An indexed picture changes its colour table only.
        QList<QRgb> colours = picture.colorTable();
        for (QRgb& c : colours)
            c = qRgba(table[qRed(c)], table[qGreen(c)], table[qBlue(c)], qAlpha(c));
        // colorTable() handed out a copy, so the changed colours reach the picture only through
        // this call.
        picture.setColorTable(colours);
        return;
    }
    if (picture.format() == QImage::Format_RGB888) {
        for (int y = 0; y < picture.height(); ++y) {
            std::uint8_t* row = picture.scanLine(y);
            for (int i = 0; i < picture.width() * 3; ++i)
                row[i] = table[row[i]];
        }
        return;
    }
    // What is left is read as 32-bit QRgb words.
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgba(table[qRed(row[x])], table[qGreen(row[x])], table[qBlue(row[x])], qAlpha(row[x]));
    }
}

} // namespace

int CImagingControl::Brightness(int amount) {
    if (m_picture.isNull())
        return kNoPicture;
    if (amount < -500 || amount > 1000)
        return kBadArgument;
    if (amount == 0)
        return kOk;
    std::uint8_t table[256];
    // With amount 500, c = 100 gives 177.5 and so 178; with -500 it gives 50.
    for (int c = 0; c < 256; ++c)
        table[c] = AdjustRound(amount >= 0 ? c + (255.0 - c) * amount / 1000.0 : c + c * double(amount) / 1000.0);
    AdjustApply(m_picture, table);
    return kOk;
}

int CImagingControl::Contrast(int amount) {
    if (m_picture.isNull())
        return kNoPicture;
    if (amount < -1000 || amount > 1000)
        return kBadArgument;
    if (amount == 0)
        return kOk;
    std::uint8_t table[256];
    for (int c = 0; c < 256; ++c) {
        // At 1000 the divisor below would be zero, so the threshold is set directly. At 500, k is
        // 2: 100 becomes 72, and 200 becomes 272, clamped to 255.
        if (amount == 1000) {
            table[c] = c >= 128 ? 255 : 0;
            continue;
        }
        const double k = amount < 0 ? (1000.0 + amount) / 1000.0 : 1000.0 / (1000.0 - amount);
        table[c] = AdjustRound(128.0 + (c - 128.0) * k);
    }
    AdjustApply(m_picture, table);
    return kOk;
}

int CImagingControl::Trim(float left, float top, float width, float height) {
    if (m_picture.isNull())
        return kNoPicture;
    // Written as negated comparisons so that NaN is refused too.
    if (!(width >= 1.0f) || !(height >= 1.0f))
        return kBadArgument;
    const QRect wanted{int(left), int(top), int(width), int(height)};
    // A left of -10 with a width of 50 keeps 40 columns.
    const QRect kept = wanted & m_picture.rect();
    if (kept.isEmpty())
        return kBadArgument;
    // Copied aside first, so a failed allocation leaves the held picture alone.
    const QImage part = m_picture.copy(kept);
    if (part.isNull())
        return kNoMemory;
    m_picture = part;
    return kOk;
}
