// The look at an SVG document before it is drawn: that it is one, how large it says it is, and
// whether drawing it stays within the reader's limits (nesting, references that multiply what is
// drawn, reference cycles). The drawing library follows references itself, so a document it would
// spend unbounded time on is refused here, before it is handed over.
#pragma once

#include <QByteArray>
#include <QRectF>

#include <cstdint>

namespace vectorread_internal {

struct SvgScanResult {
    enum class Verdict { Taken, NotPicture, TooComplex } verdict = Verdict::NotPicture;
    // The root's natural size in millimetres; 0 where the root gives no usable size.
    double widthMM = 0.0;
    double heightMM = 0.0;
    QRectF viewBox; // empty when the root has none
    bool hasText = false;
};

SvgScanResult ScanSvg(const QByteArray& bytes, int maxDepth, std::int64_t maxDrawnElements);

// A length of the root element in millimetres: px (or no unit) at 96 to the inch, pt, pc, in,
// cm, mm; 0 for a relative, negative or unreadable one.
double SvgLengthToMM(const QString& text);

} // namespace vectorread_internal
