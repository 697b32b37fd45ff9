/*
 * Examines an SVG document before it is drawn: whether its root is an svg element, how many
 * elements drawing it would take, whether it holds text, and its size in millimetres. ScanSvg
 * reads the XML once into a flat list of nodes with their children and references, then the
 * weigher follows these from the root, so that a short file whose references multiply is measured
 * by what it draws. The size is worked out last, from the root's width and height or else from its
 * view box.
 */
#include "makerlibs/vectorread/internal/SvgScan.h"

#include "platform/core/base/UnitConversions.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vectorread_internal {

namespace {

// A node's index is its place in document order, so the root is node 0.
struct SvgScanNode {
    std::vector<int> children;
    QString reference; // the id a <use> draws; empty otherwise
};

// What drawing a node costs once references are followed: elements drawn, saturated at the limit.
class SvgScanWeigher {
public:
    // The nodes and ids are held by reference and must outlive the weigher. A weight of -1 means
    // not yet weighed.
    SvgScanWeigher(const std::vector<SvgScanNode>& nodes, const QHash<QString, int>& ids, int maxDepth,
                   std::int64_t limit)
        : m_Nodes(nodes), m_Ids(ids), m_MaxDepth(maxDepth), m_Limit(limit), m_Weight(nodes.size(), -1),
          m_Busy(nodes.size(), false) {}

    // -1 for a reference cycle or a depth beyond the limit.
    std::int64_t Weigh(int node, int depth) {
        // A busy node is one on the path now being followed; meeting it again means that it
        // contains or references itself.
        if (depth > m_MaxDepth || m_Busy[size_t(node)])
            return -1;
        // Each finished weight is reused, so an element referenced a thousand times is walked
        // once.
        if (m_Weight[size_t(node)] >= 0)
            return m_Weight[size_t(node)];
        m_Busy[size_t(node)] = true;
        std::int64_t total = 1;
        const auto add = [&](int other) {
            const std::int64_t w = Weigh(other, depth + 1);
            if (w < 0)
                return false;
            // Stopping at one above the limit still shows the excess and keeps the sum from
            // growing without bound. With a limit of 1000, two children of 600 give 601, then
            // 1001.
            total = std::min(m_Limit + 1, total + w);
            return true;
        };
        bool ok = true;
        for (int child : m_Nodes[size_t(node)].children)
            if (!(ok = add(child)))
                break;
        // A referenced element counts again at each reference: a group of 3 shapes weighs 4, a use
        // of it 5, and the svg holding both 10. A reference to an unknown id adds nothing.
        if (ok && !m_Nodes[size_t(node)].reference.isEmpty()) {
            const auto found = m_Ids.constFind(m_Nodes[size_t(node)].reference);
            if (found != m_Ids.constEnd())
                ok = add(found.value());
        }
        // Cleared on the way out, so two references to one element side by side are not taken for
        // a cycle.
        m_Busy[size_t(node)] = false;
        if (!ok)
            return -1;
        m_Weight[size_t(node)] = total;
        return total;
    }

private:
    const std::vector<SvgScanNode>& m_Nodes;
    const QHash<QString, int>& m_Ids;
    int m_MaxDepth;
    std::int64_t m_Limit;
    std::vector<std::int64_t> m_Weight;
    std::vector<bool> m_Busy;
};

// Accepts commas, white space or both between the four numbers, as in "0,0 200 100". On failure
// box is left untouched. Width and height must be above zero because ScanSvg divides by them.
bool SvgScanParseViewBox(const QString& text, QRectF& box) {
    QString spaced = text;
    spaced.replace(QLatin1Char(','), QLatin1Char(' '));
    const QStringList parts = spaced.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return false;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toDouble(&ok);
        if (!ok || !std::isfinite(v[i]))
            return false;
    }
    if (v[2] <= 0 || v[3] <= 0)
        return false;
    box = QRectF(v[0], v[1], v[2], v[3]);
    return true;
}

} // namespace

// Splits the text into its longest numeric start and a unit: "2.5cm" gives 25. Zero stands for
// every length that can't be used: missing, malformed, not positive, or in an unknown unit.
double SvgLengthToMM(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size()) {
        const QChar c = trimmed[end];
        // A sign belongs to the number only at its start or right after the exponent's e.
        const bool exponentSign = (c == QLatin1Char('+') || c == QLatin1Char('-')) && end > 0 &&
                                  (trimmed[end - 1] == QLatin1Char('e') || trimmed[end - 1] == QLatin1Char('E'));
        // An e counts as an exponent only when a digit or sign follows: "1e2mm" is 100 mm, while
        // "2em" stops after the 2 and leaves the unit "em".
        if (c.isDigit() || c == QLatin1Char('.') || ((c == QLatin1Char('+') || c == QLatin1Char('-')) && end == 0) ||
            exponentSign)
            ++end;
        else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && end + 1 < trimmed.size() &&
                 (trimmed[end + 1].isDigit() || trimmed[end + 1] == QLatin1Char('+') ||
                  trimmed[end + 1] == QLatin1Char('-')))
            ++end;
        else
            break;
    }
    bool ok = false;
    const double value = trimmed.left(end).toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return 0.0;
    const QString unit = trimmed.mid(end).trimmed().toLower();
    double mmPerUnit = 0.0;
    if (unit.isEmpty() || unit == QLatin1String("px"))
        mmPerUnit = Units::MmPerDot(96.0);
    else if (unit == QLatin1String("pt"))
        mmPerUnit = Units::MmPerDot(72.0);
    else if (unit == QLatin1String("pc"))
        mmPerUnit = Units::MmPerDot(6.0);
    else if (unit == QLatin1String("in"))
        mmPerUnit = Units::kMmPerInch;
    else if (unit == QLatin1String("cm"))
        mmPerUnit = 10.0;
    else if (unit == QLatin1String("mm"))
        mmPerUnit = 1.0;
    else
        return 0.0; // %, em, ex: relative to something the clip art does not have
    // A finite number can still overflow when multiplied by its unit, hence the second test.
    const double mm = value * mmPerUnit;
    return std::isfinite(mm) ? mm : 0.0;
}

SvgScanResult ScanSvg(const QByteArray& bytes, int maxDepth, std::int64_t maxDrawnElements) {
    SvgScanResult result;
    // A compressed document is not unpacked: its packed size says nothing about what it holds.
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0x1f && uchar(bytes[1]) == 0x8b)
        return result;

    QXmlStreamReader reader(bytes);
    std::vector<SvgScanNode> nodes;
    QHash<QString, int> ids;
    std::vector<int> open;
    QString widthText, heightText;
    bool rootSeen = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = reader.name();
            if (!rootSeen) {
                // Leaving here, or at a reading error below, returns the verdict the result was
                // constructed with.
                if (name != QLatin1String("svg"))
                    return result;
                rootSeen = true;
                const QXmlStreamAttributes attributes = reader.attributes();
                widthText = attributes.value(QLatin1String("width")).toString();
                heightText = attributes.value(QLatin1String("height")).toString();
                QRectF box;
                if (SvgScanParseViewBox(attributes.value(QLatin1String("viewBox")).toString(), box))
                    result.viewBox = box;
            }
            // Checked before the node is stored, so neither the nesting nor the node list grows
            // past its limit, however long the document is.
            if (int(open.size()) >= maxDepth || std::int64_t(nodes.size()) >= maxDrawnElements) {
                result.verdict = SvgScanResult::Verdict::TooComplex;
                return result;
            }
            const int index = int(nodes.size());
            nodes.emplace_back();
            // The innermost open element is the parent; only the root has none.
            if (!open.empty())
                nodes[size_t(open.back())].children.push_back(index);
            open.push_back(index);
            if (name == QLatin1String("text") || name == QLatin1String("tspan") || name == QLatin1String("textArea"))
                result.hasText = true;
            // The names compared carry no namespace prefix, so href and xlink:href both match. A
            // repeated id keeps the last element that has it. Only references within the document,
            // starting with #, are followed.
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                if (attribute.name() == QLatin1String("id"))
                    ids.insert(attribute.value().toString(), index);
                else if (attribute.name() == QLatin1String("href") && attribute.value().startsWith(QLatin1Char('#')))
                    nodes.back().reference = attribute.value().mid(1).toString();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (!open.empty())
                open.pop_back();
        }
    }
    if (reader.hasError() || !rootSeen)
        return result;

    // Weighing waits for the end of the document because a reference may name an element that
    // comes later.
    SvgScanWeigher weigher(nodes, ids, maxDepth, maxDrawnElements);
    const std::int64_t drawn = weigher.Weigh(0, 0);
    if (drawn < 0 || drawn > maxDrawnElements) {
        result.verdict = SvgScanResult::Verdict::TooComplex;
        return result;
    }

    // A width such as "100%" comes back as 0 and so counts as missing below. With a view box of
    // 200 by 100 and only a height of 50 mm, the width becomes 100 mm.
    double width = SvgLengthToMM(widthText);
    double height = SvgLengthToMM(heightText);
    const QRectF& box = result.viewBox;
    if (!box.isEmpty()) {
        // A missing side follows the view box's proportions; both missing, the view box in pixels.
        if (width <= 0 && height > 0)
            width = height * box.width() / box.height();
        else if (height <= 0 && width > 0)
            height = width * box.height() / box.width();
        else if (width <= 0 && height <= 0) {
            // Seventeen digits carry the double through text unchanged, and the missing unit makes
            // it pixels. Large values are written with an exponent, which SvgLengthToMM reads.
            width = SvgLengthToMM(QString::number(box.width(), 'g', 17));
            height = SvgLengthToMM(QString::number(box.height(), 'g', 17));
        }
    }
    // The proportion may have overflowed; a side that is not finite is reported as 0, meaning
    // unknown, and the document is still taken.
    result.widthMM = width > 0 && std::isfinite(width) ? width : 0.0;
    result.heightMM = height > 0 && std::isfinite(height) ? height : 0.0;
    result.verdict = SvgScanResult::Verdict::Taken;
    return result;
}

} // namespace vectorread_internal
