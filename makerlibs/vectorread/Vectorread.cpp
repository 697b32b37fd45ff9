/*
 * Turns SVG bytes into outline regions and hands them out as plain C records. Loading and reading
 * both pass through Check, which scans the document before QSvgRenderer parses it. A read then
 * renders into a recording device whose sink feeds each painted path to the collector, and the
 * collector appends straight to the reader's region list. The first fault makes the collector
 * ignore the paths that follow, and the read then empties the list, so a failed read leaves no
 * partial picture. GetOneRegionInfo copies one stored region into arrays that the caller must
 * free.
 */
#include "makerlibs/vectorread/Vectorread.h"

#include "makerlibs/vectorread/internal/RecordingDevice.h"
#include "makerlibs/vectorread/internal/SvgScan.h"

#include "platform/core/files/RegularFile.h"

#include <QByteArray>
#include <QGradient>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygonF>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numeric>

using vectorread_internal::RecordingDevice;
using vectorread_internal::ScanSvg;
using vectorread_internal::SvgScanResult;

// An empty request still asks for one byte, because malloc(0) may return null. Null from here
// therefore means only that memory ran out, which VectorreadCopyPoints relies on for an empty
// contour.
void* VectorreadAlloc(std::size_t bytes) { return std::malloc(bytes == 0 ? 1 : bytes); }

void VectorreadFree(void* block) { std::free(block); }

// Pointers and counts are reset as they are freed, so a second call on the same record does
// nothing. The bounds, colours and line width stay as they were.
void VectorreadFreeRegionInfo(tagREGIONINFO* info) {
    if (!info)
        return;
    VectorreadFree(info->pPoints);
    info->pPoints = nullptr;
    info->nPoints = 0;
    // This also works on a record that was only partly built: sub-records not yet filled hold a
    // null pointer, which free ignores.
    for (int i = 0; info->pSubRegions && i < info->nSubRegions; ++i)
        VectorreadFree(info->pSubRegions[i].pPoints);
    VectorreadFree(info->pSubRegions);
    info->pSubRegions = nullptr;
    info->nSubRegions = 0;
}

namespace {

// Design coordinates beyond this are clamped: far outside any page, and far inside 32 bits.
constexpr double kVectorreadCoordLimit = 1.0e6;
// Point-in-contour tests of one path's nesting, in contour edges visited; past it, the remaining
// contours of the path stand as regions of their own.
constexpr std::int64_t kVectorreadNestingBudget = 20'000'000;

// The conversion to RGB comes first because a QColor may be held in another colour model. Alpha is
// dropped, so a half transparent colour counts as a solid one.
COLORREF VectorreadColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return RGB(BYTE(rgb.red()), BYTE(rgb.green()), BYTE(rgb.blue()));
}

// A gradient paints with its first stop's colour; nothing visible paints nothing.
bool VectorreadPaintColor(const QBrush& brush, COLORREF& color) {
    // On false the output colour is left untouched. Take depends on that: its fill keeps the
    // no-fill value it started with.
    if (brush.style() == Qt::NoBrush)
        return false;
    if (const QGradient* gradient = brush.gradient(); gradient && !gradient->stops().isEmpty()) {
        const QColor first = gradient->stops().first().second;
        if (first.alpha() == 0)
            return false;
        color = VectorreadColor(first);
        return true;
    }
    if (brush.color().alpha() == 0)
        return false;
    color = VectorreadColor(brush.color());
    return true;
}

// The shoelace sum, taken in doubles because products of coordinates up to a million do not fit 32
// bits. The absolute value makes the winding direction irrelevant. For (0,0) (10,0) (10,10) (0,10)
// the terms are 0, 100, 100 and 0, which gives 100.
double VectorreadContourArea(const std::vector<POINT>& points) {
    double twice = 0.0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const POINT& a = points[i];
        // The modulo supplies the edge from the last point back to the first, since stored
        // contours do not repeat their starting point.
        const POINT& b = points[(i + 1) % n];
        twice += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return std::abs(twice) / 2.0;
}

// Right and bottom are the largest coordinates themselves, not one past them. An empty contour
// gives an all-zero rectangle.
RECT VectorreadBounds(const std::vector<POINT>& points) {
    RECT r{0, 0, 0, 0};
    if (points.empty())
        return r;
    r = RECT{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// Even-odd test: counts the edges that a ray from p towards larger x crosses. The whole polygon is
// charged to the budget before the walk, so the budget may end below zero by part of one contour.
bool VectorreadInside(const std::vector<POINT>& polygon, const POINT& p, std::int64_t& budget) {
    bool inside = false;
    budget -= std::int64_t(polygon.size());
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const POINT& a = polygon[i];
        const POINT& b = polygon[j];
        // An end exactly at p's height counts as not below it, so a vertex on the ray is counted
        // once and not twice. Horizontal edges fail the test, which also keeps the division below
        // from dividing by zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = double(b.x - a.x) * double(p.y - a.y) / double(b.y - a.y) + double(a.x);
            if (double(p.x) < x)
                inside = !inside;
        }
    }
    return inside;
}

// Turns the painted paths into regions, within the point limit, the cancel flag and the deadline.
class VectorreadCollector {
public:
    VectorreadCollector(std::vector<CVectorread::Region>& regions, std::size_t maxPoints,
                        const std::atomic<bool>* cancel, std::chrono::steady_clock::time_point deadline)
        : m_Regions(regions), m_MaxPoints(maxPoints), m_Cancel(cancel), m_Deadline(deadline) {}

    // Called once for each recorded path, in painting order. The cancel flag and the deadline are
    // looked at here, so a read stops between paths and not within one.
    void Take(const QPainterPath& path, const QPen& pen, const QBrush& brush, const QTransform& transform) {
        if (m_Fault != CVectorread::Fault::None)
            return;
        if ((m_Cancel && m_Cancel->load()) || std::chrono::steady_clock::now() > m_Deadline) {
            m_Fault = CVectorread::Fault::Stopped;
            return;
        }
        COLORREF fill = kVectorreadNoFill, line = 0;
        const bool filled = VectorreadPaintColor(brush, fill);
        const bool stroked = pen.style() != Qt::NoPen && VectorreadPaintColor(pen.brush(), line);
        // Returning before the fields of the last fill are touched means that an invisible path
        // between a fill and its stroke does not separate the two.
        if (!filled && !stroked)
            return;
        // A shape both filled and stroked comes as its fill, then the same path stroked: one region.
        const bool strokeOfLastFill = !filled && m_LastFillOnly && transform == m_LastTransform && path == m_LastPath;
        // A stroke clears this flag, so only the first stroke after a fill merges with it;
        // stroking the same path again makes a region of its own.
        m_LastFillOnly = filled && !stroked;
        if (m_LastFillOnly) {
            m_LastPath = path;
            m_LastTransform = transform;
            // One path may yield several regions. All regions from this index to the end of the
            // list belong to this fill, because another visible path would replace or clear the
            // remembered one.
            m_LastFirstRegion = m_Regions.size();
        }
        // A real fill of the no-fill colour would read as no fill: it moves to its neighbour.
        if (filled && fill == kVectorreadNoFill)
            fill = RGB(12, 34, 57);
        // Width 0 marks a path without a stroke. A visible stroke gets at least 1, so a hairline
        // cannot be mistaken for none.
        int width = 0;
        if (stroked) {
            // The root of the determinant is the mean scale of the two axes. At ten design units
            // per unit the determinant is 100 and the scale 10, so a width of 1.2 becomes 12. A
            // cosmetic pen ignores the transform.
            const double scale = pen.isCosmetic() ? 1.0 : std::sqrt(std::abs(transform.determinant()));
            const double w = pen.widthF() * scale;
            width = std::isfinite(w) ? int(std::clamp(std::lround(std::min(w, 1.0e6)), 1L, 1'000'000L)) : 1;
        }
        if (strokeOfLastFill) {
            // Only line and width are filled in. The points were stored and counted with the fill,
            // so the stroke adds nothing to the point total.
            for (size_t i = m_LastFirstRegion; i < m_Regions.size(); ++i) {
                m_Regions[i].line = line;
                m_Regions[i].lineWidth = width;
            }
            return;
        }

        // The transform is applied before curves are flattened, so the points come out in design
        // coordinates, one polygon for each subpath.
        const QList<QPolygonF> polygons = path.toSubpathPolygons(transform);
        std::vector<CVectorread::Contour> contours;
        for (const QPolygonF& polygon : polygons) {
            CVectorread::Contour contour;
            contour.points.reserve(size_t(polygon.size()));
            for (const QPointF& q : polygon) {
                if (!std::isfinite(q.x()) || !std::isfinite(q.y()))
                    return; // a path with a point at infinity has no shape to take
                // Clamping comes before rounding, so the result fits LONG and later coordinate
                // differences stay within 32 bits.
                const POINT p{LONG(std::lround(std::clamp(q.x(), -kVectorreadCoordLimit, kVectorreadCoordLimit))),
                              LONG(std::lround(std::clamp(q.y(), -kVectorreadCoordLimit, kVectorreadCoordLimit)))};
                // Neighbours that round to the same point are stored once, which leaves no
                // zero-length edges and keeps them out of the point count.
                if (contour.points.empty() || contour.points.back().x != p.x || contour.points.back().y != p.y)
                    contour.points.push_back(p);
            }
            // The size test matters for a contour that shrank to a single point, whose front and
            // back are the same element.
            const bool ends = contour.points.size() > 2 && contour.points.front().x == contour.points.back().x &&
                              contour.points.front().y == contour.points.back().y;
            if (ends)
                contour.points.pop_back();
            // A fill closes its contours whether or not the path does.
            contour.closed = ends || filled;
            // A contour that rounding reduced to one point is dropped before it is counted.
            if (contour.points.size() < 2)
                continue;
            // The total runs over all paths of the picture. Reaching the limit exactly is allowed;
            // one point more is a fault.
            m_nPoints += contour.points.size();
            if (m_nPoints > m_MaxPoints) {
                m_Fault = CVectorread::Fault::TooManyPoints;
                return;
            }
            contours.push_back(std::move(contour));
        }
        AddRegions(std::move(contours), line, width, fill);
    }

    CVectorread::Fault Fault() const { return m_Fault; }
    std::size_t PointCount() const { return m_nPoints; }

private:
    // Contours inside an odd number of others are holes of the nearest one around them; the
    // others (and every open contour) are regions.
    void AddRegions(std::vector<CVectorread::Contour> contours, COLORREF line, int width, COLORREF fill) {
        const size_t n = contours.size();
        std::vector<double> area(n);
        std::vector<RECT> bounds(n);
        for (size_t i = 0; i < n; ++i) {
            // Open contours get area 0, so they sort last and can neither hold another contour nor
            // lie in one.
            area[i] = contours[i].closed ? VectorreadContourArea(contours[i].points) : 0.0;
            bounds[i] = VectorreadBounds(contours[i].points);
        }
        std::vector<size_t> bySize(n);
        std::iota(bySize.begin(), bySize.end(), size_t(0));
        // Going from largest to smallest settles the depth of each possible container before the
        // contours inside it are looked at. The stable sort keeps equal areas in path order.
        std::stable_sort(bySize.begin(), bySize.end(), [&](size_t a, size_t b) { return area[a] > area[b]; });
        std::vector<int> parent(n, -1), depth(n, 0);
        std::int64_t budget = kVectorreadNestingBudget;
        for (size_t k = 0; k < n && n > 1; ++k) {
            const size_t i = bySize[k];
            if (!contours[i].closed)
                continue;
            // The nearest container is the smallest of the larger closed contours holding it.
            for (size_t m = k; m-- > 0 && budget > 0;) {
                const size_t j = bySize[m];
                const RECT& outer = bounds[j];
                const RECT& inner = bounds[i];
                // The cheap comparisons run first, so the edge walk is spent only on a larger
                // contour whose bounds enclose this one.
                if (!contours[j].closed || area[j] <= area[i] || inner.left < outer.left || inner.top < outer.top ||
                    inner.right > outer.right || inner.bottom > outer.bottom)
                    continue;
                // Only the first point is tested. For squares of side 60, 40 and 20 inside each
                // other the depths are 0, 1 and 2: a region, its hole, and an island that is a
                // region again.
                if (VectorreadInside(contours[j].points, contours[i].points.front(), budget)) {
                    parent[i] = int(j);
                    depth[i] = depth[j] + 1;
                    break;
                }
            }
        }
        // Maps a contour to its place in the region list, which differs from its index because
        // earlier paths are already in the list and holes are skipped.
        std::vector<int> regionOf(n, -1);
        for (size_t i = 0; i < n; ++i) {
            if (depth[i] % 2 == 1)
                continue;
            CVectorread::Region region;
            region.outer = std::move(contours[i]);
            region.line = line;
            region.lineWidth = width;
            region.fill = fill;
            regionOf[i] = int(m_Regions.size());
            m_Regions.push_back(std::move(region));
        }
        // Holes need a second pass because a path may name a hole before the contour around it. A
        // parent of odd depth cannot occur here, so the region has been made by now.
        for (size_t i = 0; i < n; ++i)
            if (depth[i] % 2 == 1 && parent[i] >= 0 && regionOf[size_t(parent[i])] >= 0)
                m_Regions[size_t(regionOf[size_t(parent[i])])].holes.push_back(std::move(contours[i]));
    }

    // A reference to the reader's own list: regions land there at once, and the reader must clear
    // them when a fault is reported.
    std::vector<CVectorread::Region>& m_Regions;
    std::size_t m_MaxPoints;
    const std::atomic<bool>* m_Cancel;
    std::chrono::steady_clock::time_point m_Deadline;
    std::size_t m_nPoints = 0;
    CVectorread::Fault m_Fault = CVectorread::Fault::None;
    bool m_LastFillOnly = false;
    QPainterPath m_LastPath;
    QTransform m_LastTransform;
    size_t m_LastFirstRegion = 0;
};

// Null means that the allocation failed. An empty contour still gives a block, which has to be
// freed like any other.
POINT* VectorreadCopyPoints(const std::vector<POINT>& points) {
    auto* copy = static_cast<POINT*>(VectorreadAlloc(points.size() * sizeof(POINT)));
    if (copy && !points.empty())
        std::memcpy(copy, points.data(), points.size() * sizeof(POINT));
    return copy;
}

} // namespace

// Sets no fault itself; each caller records Unreadable when this returns false.
bool CVectorread::ReadFile(const char* path, std::vector<char>& bytes) {
    bytes.clear();
    if (!path)
        return false;
    // A regular file only (a pipe would never end), no larger than the limit.
    std::string read;
    if (ReadRegularFile(path, m_Limits.maxFileBytes, read) != 0)
        return false;
    bytes.assign(read.begin(), read.end());
    return true;
}

// The size is zeroed first, so a refused document does not keep the previous picture's size. Null
// data is Unreadable, whereas a valid pointer with zero bytes goes on to the scan.
bool CVectorread::Check(const void* data, std::size_t size) {
    m_PictureSize = SIZE{0, 0};
    if (!data || size > m_Limits.maxFileBytes) {
        m_Fault = Fault::Unreadable;
        return false;
    }
    // fromRawData does not copy, so the caller's buffer must outlive this array. The same holds
    // for the renderers built from raw data below.
    const QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), qsizetype(size));
    const SvgScanResult scan = ScanSvg(bytes, m_Limits.maxDepth, m_Limits.maxDrawnElements);
    if (scan.verdict != SvgScanResult::Verdict::Taken) {
        m_Fault = scan.verdict == SvgScanResult::Verdict::TooComplex ? Fault::TooComplex : Fault::NotPicture;
        return false;
    }
    // Text is laid out with the fonts of the window system, which needs the GUI application.
    if (scan.hasText && !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_Fault = Fault::NoText;
        return false;
    }
    // The cap of 1.0e9 keeps the rounded value within a 32-bit LONG. A width of 40 mm becomes
    // 4000.
    const auto hundredths = [](double mm) { return LONG(std::lround(std::min(mm * 100.0, 1.0e9))); };
    m_PictureSize = SIZE{hundredths(scan.widthMM), hundredths(scan.heightMM)};
    m_Fault = Fault::None;
    return true;
}

BOOL CVectorread::LoadPicture(const char* path) {
    std::vector<char> bytes;
    if (!ReadFile(path, bytes)) {
        // Check does not run on this path, so the old size has to be cleared here.
        m_PictureSize = SIZE{0, 0};
        m_Fault = Fault::Unreadable;
        return FALSE;
    }
    return LoadPictureData(bytes.data(), bytes.size());
}

// Regions from an earlier read stay as they are; only the size and the fault change.
BOOL CVectorread::LoadPictureData(const void* data, std::size_t size) {
    if (!Check(data, size))
        return FALSE;
    QSvgRenderer renderer(QByteArray::fromRawData(static_cast<const char*>(data), qsizetype(size)));
    if (!renderer.isValid()) {
        // Check had already stored a size when the renderer turned the document down, so it is
        // taken back.
        m_PictureSize = SIZE{0, 0};
        m_Fault = Fault::NotPicture;
        return FALSE;
    }
    return TRUE;
}

int CVectorread::ProcessMetafile(const char* path, const CRect& target, const std::atomic<bool>* cancel) {
    // Cleared before the file is opened, so a file that cannot be read does not leave the previous
    // picture's regions behind.
    m_Regions.clear();
    m_nPoints = 0;
    std::vector<char> bytes;
    if (!ReadFile(path, bytes)) {
        m_Fault = Fault::Unreadable;
        return 0;
    }
    return ProcessMetafileData(bytes.data(), bytes.size(), target, cancel);
}

int CVectorread::ProcessMetafileData(const void* data, std::size_t size, const CRect& target,
                                     const std::atomic<bool>* cancel) {
    // The clock starts before the scan and the parse, so their time counts towards the limit.
    // Reading the file in ProcessMetafile does not.
    const auto deadline = std::chrono::steady_clock::now() + m_Limits.timeLimit;
    m_Regions.clear();
    m_nPoints = 0;
    if (!Check(data, size))
        return 0;
    QSvgRenderer renderer(QByteArray::fromRawData(static_cast<const char*>(data), qsizetype(size)));
    if (!renderer.isValid()) {
        m_Fault = Fault::NotPicture;
        return 0;
    }
    QRectF box = renderer.viewBoxF();
    if (box.isEmpty())
        box = QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize()));
    const double tw = double(target.right) - double(target.left);
    const double th = double(target.bottom) - double(target.top);
    // Also guards the divisions below against a box without width or height.
    if (box.isEmpty() || tw <= 0 || th <= 0) {
        m_Fault = Fault::None;
        return 1; // nothing to draw into, or nothing drawn: no regions, no failure
    }
    // The picture keeps its proportions, centred in the target.
    const double scale = std::min(tw / box.width(), th / box.height());
    // A 200 x 100 box in a 1000 x 1000 target has the scale min(5, 10) = 5, hence 1000 x 500
    // placed 250 below the top.
    const double w = box.width() * scale, h = box.height() * scale;
    const QRectF bounds(target.left + (tw - w) / 2.0, target.top + (th - h) / 2.0, w, h);

    // Declared outside the block so that it outlives the device, whose sink refers to it, and can
    // be asked for its result after painting has ended.
    VectorreadCollector collector(m_Regions, m_Limits.maxPoints, cancel, deadline);
    {
        RecordingDevice device([&](const QPainterPath& path, const QPen& pen, const QBrush& brush,
                                   const QTransform& transform) { collector.Take(path, pen, brush, transform); });
        QPainter painter(&device);
        renderer.render(&painter, bounds);
        painter.end();
    }
    m_Fault = collector.Fault();
    if (m_Fault != Fault::None) {
        m_Regions.clear();
        m_nPoints = 0;
        return 0;
    }
    m_nPoints = collector.PointCount();
    // Success does not promise regions: a picture whose paths are all invisible ends here with an
    // empty list.
    return 1;
}

// The record is built in a local and copied out only when complete, so a failure leaves the
// caller's record as it was. On success the old pointers in it are overwritten without being
// freed.
int CVectorread::GetOneRegionInfo(int index, tagREGIONINFO* info, bool*) {
    if (!info || index < 0 || index >= GetRegionNumber())
        return 0;
    const Region& region = m_Regions[size_t(index)];
    tagREGIONINFO record;
    record.rect = VectorreadBounds(region.outer.points);
    record.pPoints = VectorreadCopyPoints(region.outer.points);
    if (!record.pPoints)
        return 0;
    record.nPoints = int(region.outer.points.size());
    record.bClosed = region.outer.closed ? 1 : 0;
    record.crLine = region.line;
    record.nLineWidth = region.lineWidth;
    record.crFill = region.fill;
    if (!region.holes.empty()) {
        const size_t count = region.holes.size();
        record.pSubRegions = static_cast<tagSUBREGIONINFO*>(VectorreadAlloc(count * sizeof(tagSUBREGIONINFO)));
        if (!record.pSubRegions) {
            VectorreadFreeRegionInfo(&record);
            return 0;
        }
        // The block comes from malloc uninitialised. Every entry is reset before the count is set,
        // so that freeing after a failed copy meets null pointers in the entries not yet reached.
        for (size_t i = 0; i < count; ++i)
            record.pSubRegions[i] = tagSUBREGIONINFO{};
        record.nSubRegions = int(count);
        for (size_t i = 0; i < count; ++i) {
            const Contour& hole = region.holes[i];
            tagSUBREGIONINFO& sub = record.pSubRegions[i];
            sub.rect = VectorreadBounds(hole.points);
            sub.pPoints = VectorreadCopyPoints(hole.points);
            if (!sub.pPoints) {
                VectorreadFreeRegionInfo(&record);
                return 0;
            }
            sub.nPoints = int(hole.points.size());
            sub.bClosed = hole.closed ? 1 : 0;
            // A contour has no paint of its own; a hole repeats the line colour and width of the
            // region around it.
            sub.crLine = region.line;
            sub.nLineWidth = region.lineWidth;
        }
    }
    *info = record;
    return 1;
}
