// The marching outline: pixels collected once per selection or view change, drawn per tick.
#include "tracer/engine/top/MarchAnts.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"

#include <cstdint>
#include <cstdlib>

// Turns outlines into runs of device pixels and draws them as dashes of two colours that shift
// along the run. SetOutlines does the costly walk once, so Step only reads stored pixels and asks
// ColourOfSegment which pen each pair takes. The phase links them: SetOutlines zeroes it and Step
// raises it. Stored pixels are tied to the mapping they were collected under, so a new zoom needs
// SetOutlines again.
void CMarchAnts::AddLinePixels(std::vector<CPoint>& out, int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    const bool alongX = dx >= dy;
    const int major = alongX ? dx : dy, minor = alongX ? dy : dx;
    // Starting at half the major length centres the minor steps: (0,0) to (4,2) stores (0,0),
    // (1,0), (2,1), (3,1). Equal end points store nothing.
    int error = major / 2;
    int x = x1, y = y1;
    for (int i = 0; i < major; ++i) {
        out.emplace_back(x, y);
        if (alongX)
            x += sx;
        else
            y += sy;
        error -= minor;
        if (error < 0) {
            if (alongX)
                y += sy;
            else
                x += sx;
            error += major;
        }
    }
}

void CMarchAnts::SetOutlines(CDC* dc, const std::vector<CMAntPointArray>& outlines) {
    m_nDelay = 0;
    m_nPhase = 0;
    m_outlines.clear();
    auto device = [dc](CPoint p) {
        if (dc)
            dc->LPtoDP(&p);
        return p;
    };
    for (const CMAntPointArray& in : outlines) {
        const std::vector<CPoint>& pts = in.points;
        if (pts.empty())
            continue;
        CMAntPointArray out;
        CPoint prev = device(pts[0]);
        for (size_t j = 1; j < pts.size(); ++j) {
            const CPoint cur = device(pts[j]);
            AddLinePixels(out.points, prev.x, prev.y, cur.x, cur.y);
            prev = cur;
        }
        if (in.open) {
            out.points.push_back(prev);
        } else {
            const CPoint first = device(pts[0]);
            AddLinePixels(out.points, prev.x, prev.y, first.x, first.y);
            // Step joins pixel i to i + 1, so the first pixel is repeated at the end to close the
            // ring.
            out.points.push_back(first);
        }
        out.points.shrink_to_fit();
        out.open = 0;
        m_outlines.push_back(std::move(out));
    }
}

COLORREF CMarchAnts::GetFirstColour() const {
    return RGB(BYTE(m_nRed1), BYTE(m_nGreen1), BYTE(m_nBlue1));
}

COLORREF CMarchAnts::GetSecondColour() const {
    return RGB(BYTE(m_nRed2), BYTE(m_nGreen2), BYTE(m_nBlue2));
}

// With dash 5, direction 1 and phase 0, segments 0 to 2 take the second colour and 3 to 7 the
// first; at phase 1 the second colour reaches segment 3.
int CMarchAnts::ColourOfSegment(int i) const {
    // In 64 bits: the offset keeps the dividend positive, and in 32 bits it would wrap once i
    // passes the phase and break the run there.
    const int64_t k = m_nDirection ? (int64_t(i) - m_nPhase + 2147483647) / m_nDash : (int64_t(i) + m_nPhase) / m_nDash;
    return int(k & 1);
}

void CMarchAnts::Step(CDC* dc) {
    if (m_nDelay > 0) {
        --m_nDelay;
        return;
    }
    ++m_nPhase;
    if (!dc)
        return;
    CPen first(PS_DOT, 0, GetFirstColour());
    CPen second(PS_DOT, 0, GetSecondColour());
    CPen* old = dc->SelectObject(&first);
    int selected = 0;
    for (const CMAntPointArray& outline : m_outlines) {
        const int count = int(outline.points.size());
        for (int i = 0; i + 1 < count; ++i) {
            const int colour = ColourOfSegment(i);
            if (colour != selected) {
                dc->SelectObject(colour ? &second : &first);
                selected = colour;
            }
            dc->MoveTo(outline.points[size_t(i)].x, outline.points[size_t(i)].y);
            dc->LineTo(outline.points[size_t(i + 1)].x, outline.points[size_t(i + 1)].y);
        }
    }
    // The old pen goes back before the local pens are destroyed, as a pen must not be deleted
    // while selected.
    dc->SelectObject(old);
}
