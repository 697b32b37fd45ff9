// Chain codes to polylines: the crack-corner walk of short region borders, and the three-stage
// integer pipeline (crack or midpoint stage, chord stage, vertex stage) of long borders and of
// skeleton lines. Every stage keeps its state in the context's CTssm between codes.
#include "tracer/engine/image/ChainTracer.h"
#include "tracer/engine/model/Geocore.h"

#include <cstdlib>

namespace {

// Corner offsets in half pixels by turn index 4 * previous direction + new direction.
constexpr int kOX[16] = {0, 1, 1, -1, 1, 1, 1, 0, -1, 1, 0, -1, -1, 0, -1, -1};
constexpr int kOY[16] = {1, 1, 0, 1, 1, 0, -1, -1, 0, -1, -1, -1, 1, 1, -1, 0};
// Corner transitions by 4 * state + new direction: bit 7 emit, bit 6 jump to the value.
constexpr uint8_t kCT[64] = {
    0x00, 0x80, 0x40, 0x80, 0x00, 0x80, 0x80, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x80, 0x80,
    0x80, 0x00, 0x45, 0x80, 0x80, 0x00, 0x80, 0x45, 0x45, 0x00, 0x80, 0x80, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x80, 0x80, 0x00, 0x4A, 0x4A, 0x80, 0x00, 0x80, 0x80, 0x4A, 0x00, 0x80,
    0x80, 0x80, 0x4F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4F, 0x80, 0x80, 0x00, 0x80, 0x4F, 0x80, 0x00,
};

constexpr int kGrowPoints = 96;
constexpr int kContourThreshold = 48;
constexpr int kSkeletonThreshold = 44;
// A skeleton buffer may not grow past this many bytes (a count word and 8 bytes a point).
constexpr size_t kSkeletonByteLimit = 16772;

inline int Code(uint8_t c) { return c <= 8 ? c : 0; }

// The output buffer grows by 96 points at a time; the skeleton limit is a limit on that growth.
struct PointSink {
    std::vector<CPoint>& buffer;
    size_t byteLimit;
    bool failed = false;

    bool Append(int x, int y) {
        if (!buffer.empty() && buffer.back().x == x && buffer.back().y == y)
            return true;
        if (buffer.size() == buffer.capacity()) {
            const size_t grown = buffer.capacity() + kGrowPoints;
            if (4 + grown * 8 > byteLimit) {
                failed = true;
                return false;
            }
            buffer.reserve(grown);
        }
        buffer.push_back(CPoint(x, y));
        return true;
    }
};

void ClearVertexStage(CTssm& s) {
    s.vCount = s.vWriteIndex = s.vReadIndex = 0;
    s.refDx = s.refDy = s.straight = s.hold = 0;
    for (int i = 0; i < 4; ++i)
        s.vRingX[i] = s.vRingY[i] = 0;
}

void StartChordStage(CTssm& s, int window) {
    s.cCount = 0;
    s.window = window;
    s.cWriteIndex = s.cReadIndex = 0;
    for (int i = 0; i < 8; ++i)
        s.cRingX[i] = s.cRingY[i] = 0;
}

// True when the stage has an output in outX, outY.
bool ChordStage(CTssm& s) {
    if (s.cCount < s.window) {
        s.cRingX[s.cWriteIndex] = s.outX;
        s.cRingY[s.cWriteIndex] = s.outY;
        s.cWriteIndex = (s.cWriteIndex + 1) & 7;
        ++s.cCount;
        return false;
    }
    const int inX = s.outX, inY = s.outY;
    s.outX = inX + s.cRingX[s.cReadIndex];
    s.outY = inY + s.cRingY[s.cReadIndex];
    s.cReadIndex = (s.cReadIndex + 1) & 7;
    s.cRingX[s.cWriteIndex] = inX;
    s.cRingY[s.cWriteIndex] = inY;
    s.cWriteIndex = (s.cWriteIndex + 1) & 7;
    return true;
}

void StoreVertexInput(CTssm& s) {
    s.vRingX[s.vWriteIndex] = s.outX;
    s.vRingY[s.vWriteIndex] = s.outY;
    s.vWriteIndex = (s.vWriteIndex + 1) & 3;
}

// True with a vertex in outX, outY.
bool VertexStage(CTssm& s, int threshold, bool skeleton) {
    const int curX = s.outX, curY = s.outY;
    if (s.vCount <= 4) {
        if (s.hold > s.vCount) {
            ++s.vCount;
            return false;
        }
        bool emitted = false;
        if (s.hold == s.vCount) {
            emitted = !skeleton || s.hold > 0;
            s.vCount = s.hold = 0;
        } else if (s.vCount == 4) {
            s.vReadIndex = 1;
            s.refDx = curX - s.vRingX[0];
            s.refDy = curY - s.vRingY[0];
        }
        StoreVertexInput(s);
        ++s.vCount;
        return emitted; // the current point, still in outX, outY
    }
    const int backX = s.vRingX[s.vReadIndex], backY = s.vRingY[s.vReadIndex];
    const int dx = curX - backX, dy = curY - backY;
    const int e = std::abs(dx - s.refDx) + std::abs(dy - s.refDy);
    s.vReadIndex = (s.vReadIndex + 1) & 3;
    StoreVertexInput(s);
    if (s.straight + 4 * e > threshold) {
        s.outX = backX;
        s.outY = backY;
        s.refDx = dx;
        s.refDy = dy;
        s.straight = 0;
        return true;
    }
    ++s.straight;
    return false;
}

// The crack stage of a region border: true with a crack point (quarter pixels) in outX, outY.
bool CrackStage(CTssm& s, uint8_t code) {
    const int c = Code(code);
    bool out = false;
    if (s.code1 == 0) {
        s.cx += kChainDX[c];
        s.cy += kChainDY[c];
        s.runX += s.cx;
        s.runY += s.cy;
    } else {
        const int t = 4 * (s.code1 >> 1 & 3) + (c >> 1 & 3);
        const int hx = 2 * s.cx + kOX[t], hy = 2 * s.cy + kOY[t];
        s.outX = s.runX + hx;
        s.outY = s.runY + hy;
        s.runX = hx;
        s.runY = hy;
        s.cx += kChainDX[c];
        s.cy += kChainDY[c];
        out = true;
    }
    s.code3 = s.code2;
    s.code2 = s.code1;
    s.code1 = uint8_t(c);
    return out;
}

// The midpoint stage of a skeleton line: the midpoint of the previous step in quarter pixels.
void MidpointStage(CTssm& s, uint8_t code) {
    const int c = Code(code);
    s.outX = s.runX + 2 * s.cx;
    s.outY = s.runY + 2 * s.cy;
    s.runX = 2 * s.cx;
    s.runY = 2 * s.cy;
    s.cx += kChainDX[c];
    s.cy += kChainDY[c];
    s.code3 = s.code2;
    s.code2 = s.code1;
    s.code1 = uint8_t(c);
}

} // namespace

std::vector<CPoint> CGeocore::NextContourPolyline(CChvec& context, int chainIndex, int startX, int startY,
                                                  const uint8_t*& cursor) {
    const uint8_t* codes = cursor;
    int n = 0;
    while (codes[n] != 255)
        ++n;
    cursor = codes + n + 1;
    const int minimum = chainIndex == 0 ? context.m_nShortestOuter : context.m_nShortestInner;
    if (n < minimum || n == 0)
        return {};
    context.m_nStartX = startX;
    context.m_nStartY = startY;
    std::vector<CPoint> buffer;
    buffer.reserve(kGrowPoints);
    const int count = n > 23 ? SmoothContourPolyline(context, buffer, codes, n) : CornerPolyline(context, buffer, codes, n);
    if (count == 0) {
        context.m_nFailed = 1;
        return {};
    }
    if (count <= 2)
        return {};
    return buffer;
}

int CGeocore::CornerPolyline(CChvec& context, std::vector<CPoint>& out, const uint8_t* codes, int n) {
    CTssm& s = context.m_tssm;
    const int first = Code(codes[0]);
    s.cornerState = uint8_t((first >> 1 & 3) | 0x80);
    s.cx = context.m_nStartX + kChainDX[first];
    s.cy = context.m_nStartY + kChainDY[first];
    for (int i = 0; i < n; ++i) {
        const int code = Code(codes[(i + 1) % n]);
        const int d = code >> 1 & 3;
        const int state = s.cornerState;
        int t;
        bool emit;
        if (state & 0x80) {
            t = ((state & 0x7F) * 4 + d) & 0xFF;
            emit = true;
        } else {
            const uint8_t entry = kCT[(4 * state + d) & 63];
            if (entry & 0x80) {
                t = (4 * state + d) & 15;
                emit = true;
            } else if (entry & 0x40) {
                t = entry & ~0x40;
                emit = false;
            } else {
                t = (4 * state + d) & 15;
                emit = false;
            }
        }
        s.cornerState = uint8_t(t);
        if (emit)
            out.push_back(CPoint(8 * s.cx + 4 * kOX[t & 15], 8 * s.cy + 4 * kOY[t & 15]));
        s.cx += kChainDX[code];
        s.cy += kChainDY[code];
    }
    return int(out.size());
}

int CGeocore::SmoothContourPolyline(CChvec& context, std::vector<CPoint>& buffer, const uint8_t* codes, int n) {
    CTssm& s = context.m_tssm;
    PointSink sink{buffer, size_t(-1)};
    s.cx = s.runX = context.m_nStartX;
    s.cy = s.runY = context.m_nStartY;
    s.code3 = 1;
    s.code2 = s.code1 = 0;
    StartChordStage(s, context.m_nSmoothing - 1);
    ClearVertexStage(s);
    // The closed border is walked two codes past its start so that the windows fill.
    for (int i = 0; i < n + 2; ++i) {
        if (!CrackStage(s, codes[i % n]) || !ChordStage(s) || !VertexStage(s, kContourThreshold, false))
            continue;
        if (!sink.Append(s.outX, s.outY)) {
            buffer.clear();
            return 0;
        }
    }
    const int last = (s.vReadIndex + 1) & 3;
    if (!sink.Append(s.vRingX[last], s.vRingY[last])) {
        buffer.clear();
        return 0;
    }
    return int(buffer.size());
}

std::vector<CPoint> CGeocore::SkeletonPolyline(const uint8_t* codes, CChvec& context, int n, int startX, int startY) {
    context.m_nStartX = startX;
    context.m_nStartY = startY;
    std::vector<CPoint> buffer;
    buffer.reserve(kGrowPoints);
    if (SmoothSkeletonPoints(context, buffer, codes, n) == 0) {
        context.m_nFailed = 1;
        return {};
    }
    return buffer;
}

int CGeocore::SmoothSkeletonPoints(CChvec& context, std::vector<CPoint>& buffer, const uint8_t* codes, int n) {
    CTssm& s = context.m_tssm;
    PointSink sink{buffer, kSkeletonByteLimit};
    s.cx = context.m_nStartX;
    s.cy = context.m_nStartY;
    s.runX = 2 * s.cx;
    s.runY = 2 * s.cy;
    s.code3 = s.code2 = s.code1 = 0;
    StartChordStage(s, context.m_nSmoothing - 1);
    ClearVertexStage(s);
    for (int i = 0; i < n; ++i) {
        MidpointStage(s, codes[i]);
        if (!ChordStage(s) || !VertexStage(s, kSkeletonThreshold, true))
            continue;
        if (!sink.Append(s.outX, s.outY)) {
            buffer.clear();
            return 0;
        }
    }
    if (!sink.Append(8 * s.cx, 8 * s.cy)) {
        buffer.clear();
        return 0;
    }
    return int(buffer.size());
}
