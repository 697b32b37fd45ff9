#include "stitch/lines/MotifLine.h"

#include "stitch/expander/RunSpacing.h"
#include "stitch/model/SewFig.h"

#include "geometry/AffineTrans.h"
#include "geometry/Geocmn.h"
#include "stitch/model/internal/PointMath.h"

#include <cmath>
#include <memory>

namespace {

constexpr float kJoinPitch = 20.0f;      // joining runs: stitches of about 2 mm
constexpr double kJoinTolerance = 100.0; // they keep only the sharp corners of their route
constexpr double kMinMotifLength = 5.0;
constexpr double kFlatEnds = 5.0;           // motif ends this close to the line take joining runs
constexpr double kBaselineOffsetFrom = 2.0; // offset runs only for ends farther off the line
constexpr int kMinRunInterval = 10;         // and only for gaps of 1 mm or more
constexpr int kBox = 1024;
constexpr int kCentre = 512;
constexpr UINT kGeneratedColor = 103;

using Path = std::vector<CPoint>;

CFPoint Float(const CPoint& p) {
    return CFPoint(float(p.x), float(p.y));
}

// The inner points of a joining run along r.
CFPoints JoinRun(const CFPoints& r) {
    CFPoints inner;
    if (r.GetSize() >= 2)
        ExpandLinePartToRun_PreferIntervalEquality(r, 0, int(r.GetUpperBound()), kJoinPitch, &inner, 0,
                                                   kJoinTolerance);
    return inner;
}

void AddToTravel(Path* t, const CPoint& p) {
    if (t->empty() || t->back() != p)
        t->push_back(p);
}

// The motif pattern's one polyline, or null when the pattern does not hold exactly one piece
// with a polyline.
bool MotifPolyline(const CTilePat& pattern, CPoints* poly) {
    if (pattern.GetSize() != 1 || pattern[0].GetPolyNum() < 1)
        return false;
    *poly = pattern[0].GetPolyAt(0);
    return true;
}

CTilePat OnePiece(const CPoints& poly) {
    CPoints copy = poly;
    CTilePat pattern;
    CPatData piece(PolyTypeLine, &copy, CPoint(0, 0));
    pattern.Add(piece);
    return pattern;
}

// The polyline mirrored across the line (y), end for end (x, order reversed so that each motif
// still starts at its left end), or both.
CPoints Mirrored(const CPoints& poly, bool mirrorY, bool mirrorX) {
    CPoints out;
    const int n = poly.GetSize();
    for (int k = 0; k < n; ++k) {
        CPoint p;
        poly.GetAt(mirrorX ? n - 1 - k : k, &p);
        out.Add(mirrorX ? kBox - p.x : p.x, mirrorY ? kBox - p.y : p.y);
    }
    return out;
}

double Length(const CPoint& a, const CPoint& b) {
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

// The points of a path without consecutive repeats; the indexes keep to their points.
Path WithoutRepeats(const Path& in, int* first, int* second) {
    Path out;
    const int f = *first, s = *second;
    for (size_t i = 0; i < in.size(); ++i) {
        if (i > 0 && in[i] == in[i - 1]) {
            if (int(i) <= f)
                --*first;
            if (int(i) <= s)
                --*second;
            continue;
        }
        out.push_back(in[i]);
    }
    return out;
}

} // namespace

int CMotifLine::Get2MotifPat(const CTilePat* pattern, MotifHArrange h, MotifVArrange v, CTilePat* first,
                             CTilePat* second) {
    if (!pattern || pattern->GetSize() == 0 || (*pattern)[0].GetPolyNum() < 1)
        return 0;
    // The arrangements come from files unchecked; a pair outside the table arranges nothing
    // rather than passing for another pair.
    const auto known = [](int a) { return a >= 0 && a <= 2; };
    if (!known(h) || !known(v))
        return 0;
    const CPoints q = (*pattern)[0].GetPolyAt(0);
    const auto y = [&] { return OnePiece(Mirrored(q, true, false)); };
    const auto x = [&] { return OnePiece(Mirrored(q, false, true)); };
    const auto xy = [&] { return OnePiece(Mirrored(q, true, true)); };
    const auto set = [&](const CTilePat& a) {
        *first = a;
        return 0;
    };
    const auto pair = [&](const CTilePat& a, const CTilePat& b) {
        *first = a;
        *second = b;
        return 1;
    };
    switch (h * 3 + v) {
    case 0:
        return set(*pattern);
    case 1:
        return set(x());
    case 2:
        return pair(*pattern, x());
    case 3:
        return set(y());
    case 4:
        return set(xy());
    case 5:
        return pair(y(), xy());
    case 6:
        return pair(*pattern, y());
    case 7:
        return pair(x(), xy());
    case 8:
        return pair(*pattern, xy());
    default:
        return 0;
    }
}

int CMotifLine::GetOffsetPLB(CPolylineBufI* line, int offset, int open) {
    const CPolylineBufI copy = *line;
    line->RemoveAll();
    const int n = copy.m_nCount;
    const auto v = [&](int i) { return copy.m_pBuf[size_t(i)]; };
    int s = 0;
    double remaining = offset;
    for (int i = 1; i < n; ++i) {
        const double length = Length(v(i - 1), v(i));
        if (length > remaining) {
            const CPoint prev = v(i - 1), next = v(i);
            const CPoint start(CEMath::round(prev.x + (next.x - prev.x) * remaining / length),
                               CEMath::round(prev.y + (next.y - prev.y) * remaining / length));
            if (start != next)
                line->AddPoint(start);
            s = i;
            break;
        }
        remaining -= length;
    }
    for (int i = s; i < n; ++i)
        line->AddPoint(v(i));
    if (open) {
        // Lengthened by the offset; a last segment without length gives no direction to do it in.
        if (n >= 2 && line->m_nCount > 0) {
            const CPoint a = v(n - 2), b = v(n - 1);
            const double length = Length(a, b);
            if (length > 0)
                line->m_pBuf[size_t(line->m_nCount) - 1] =
                    CPoint(CEMath::round(b.x + (b.x - a.x) * double(offset) / length),
                           CEMath::round(b.y + (b.y - a.y) * double(offset) / length));
        }
    } else {
        for (int i = 0; i < s; ++i)
            line->AddPoint(v(i));
    }
    return s;
}

void CMotifLine::MakeOneMotifLine(const CTilePat& pattern, const CFPoint& p1, const CFPoint& p2, int height,
                                  int runPitch, MotifPaths* paths) const {
    Path& m = paths->motif;
    Path& t = paths->travel;
    CPoints poly;
    if (!MotifPolyline(pattern, &poly) || poly.GetSize() < 1) {
        m.push_back(Round(p1));
        m.push_back(Round(p2));
        return;
    }
    CPoint first, last;
    poly.GetAt(0, &first);
    poly.GetAt(poly.GetSize() - 1, &last);
    const float theta = float(std::atan2(double(p2.y) - p1.y, double(p2.x) - p1.x) * 57.29577951308232);
    const float d = float(std::hypot(double(p2.x) - p1.x, double(p2.y) - p1.y));
    CAffineTrans turn;
    turn.Rotate(theta);
    CFPoints motif;
    for (int k = 0; k < poly.GetSize(); ++k) {
        CPoint p;
        poly.GetAt(k, &p);
        const float x = float(p.x - first.x) * d / float(last.x - first.x);
        const float y = float(((p.y - kCentre) * height) / kBox);
        float ox = 0, oy = 0;
        turn.Transform(x, y, &ox, &oy);
        motif.Add(CFPoint(ox + p1.x, oy + p1.y));
    }
    const CFPoint& start = motif[0];
    const CFPoint& end = motif[motif.GetUpperBound()];
    if (!m.empty()) {
        CFPoints r;
        r.Add(Float(m.back()));
        r.Add(start);
        for (const CFPoint& q : JoinRun(r)) {
            m.push_back(Round(q));
            AddToTravel(&t, Round(q));
        }
    }
    CFPoints inner;
    if (motif.GetSize() >= 2)
        ExpandLinePartToRun_PreferVertex2(motif, 0, int(motif.GetUpperBound()), float(runPitch), &inner);
    m.push_back(Round(start));
    for (const CFPoint& q : inner)
        m.push_back(Round(q));
    m.push_back(Round(end));

    CFPoints chord;
    chord.Add(start);
    chord.Add(end);
    CFPoints straight;
    ExpandLinePartToRun_PreferVertex2(chord, 0, 1, float(runPitch), &straight);
    AddToTravel(&t, Round(start));
    for (const CFPoint& q : straight)
        AddToTravel(&t, Round(q));
    AddToTravel(&t, Round(end));
}

void CMotifLine::MakeMotifPolylineFromEndToEnd(const CPolylineBufI& line, int open, int entry, int exit,
                                               const CTilePat* pattern, int width, int height, int offset,
                                               int interval, int runPitch, MotifHArrange h, MotifVArrange v,
                                               MotifPaths* paths) const {
    Path& m = paths->motif;
    Path& t = paths->travel;
    int mE = 0, mX = 0, tE = 0, tX = 0;
    CPolylineBufI w = line;
    const int s = offset != 0 ? GetOffsetPLB(&w, offset, open) : 0;
    const int n = w.m_nCount;

    CPoints poly;
    const bool usable = pattern && MotifPolyline(*pattern, &poly) && poly.GetSize() >= 2;
    CPoint first, last;
    if (usable) {
        poly.GetAt(0, &first);
        poly.GetAt(poly.GetSize() - 1, &last);
    }
    const float length = usable ? float(((last.x - first.x) * width) / kBox) : 0.0f;

    CArray<float, float> fractions;
    CUIntArray segments;
    int dE = 0, dX = 0;
    bool laid = false;
    CTilePat pat1, pat2;
    int alternate = 0;
    if (usable && length >= kMinMotifLength && n >= 2) {
        alternate = Get2MotifPat(pattern, h, v, &pat1, &pat2);
        // The shifted line begins with the offset point unless that fell on vertex s: the
        // caller's vertices then sit one further on.
        const int inserted = offset != 0 && n - (open ? line.m_nCount - s : line.m_nCount) == 1 ? 1 : 0;
        int we = entry - s + inserted, wx = exit - s + inserted;
        if (we < 0)
            we += line.m_nCount;
        if (wx < 0)
            wx += line.m_nCount;
        laid = GetDividePoints(w, we, wx, fractions, segments, &dE, &dX, length, float(offset),
                               float(interval), open) != 0;
    }
    if (!laid) {
        // The line itself, without motifs.
        for (int i = 0; i < n; ++i)
            m.push_back(w.m_pBuf[size_t(i)]);
        mE = entry;
        mX = exit;
    } else {
        const double endY = ((first.y + last.y - kBox) * height) / 2048.0;
        const int count = int(fractions.GetSize());
        const auto point = [&](int k) {
            const UINT u = segments[k];
            const float f = fractions[k];
            const CPoint& a = w.m_pBuf[size_t(u % UINT(n))];
            const CPoint& b = w.m_pBuf[size_t((u + 1) % UINT(n))];
            return CFPoint((1 - f) * a.x + f * b.x, (1 - f) * a.y + f * b.y);
        };
        // With an offset on an open line, the motifs that would fall in the lengthened end, or
        // within half a box of it, are left out.
        int lastMotif = count;
        const bool trailingDropped = offset != 0 && open;
        if (trailingDropped) {
            double budget = offset + width / 2.0;
            lastMotif = 0;
            for (int k = count - 1; k >= 1; --k) {
                const CFPoint a = point(k - 1), b = point(k);
                const double dist = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
                if (dist > budget) {
                    lastMotif = k - 1;
                    break;
                }
                budget -= dist;
            }
        }
        const auto lastIndex = [](const Path& p) { return p.empty() ? 0 : int(p.size()) - 1; };
        for (int k = 0; k + 1 < count; ++k) {
            const CFPoint pk = point(k), pn = point(k + 1);
            if (k % 2 == 0) {
                if (k <= lastMotif)
                    MakeOneMotifLine(alternate && k % 4 != 0 ? pat2 : pat1, pk, pn, height, runPitch, paths);
            } else {
                const bool flipEnds = h == MotifHAlternate;
                CFPoints r;
                bool run = false;
                const auto addRoute = [&] {
                    r.Add(pk);
                    for (UINT j = segments[k] + 1; j <= segments[k + 1]; ++j)
                        r.Add(Float(w.m_pBuf[size_t(j % UINT(n))]));
                    r.Add(pn);
                };
                if (!m_bOffsetBaseline) {
                    run = flipEnds || (std::fabs(endY) <= kFlatEnds && interval >= kMinRunInterval);
                    if (run) {
                        if (!m.empty())
                            r.Add(Float(m.back()));
                        addRoute();
                    }
                } else {
                    run = flipEnds || interval >= kMinRunInterval;
                    if (run) {
                        addRoute();
                        if (!flipEnds && std::fabs(endY) > kBaselineOffsetFrom) {
                            // Moved sideways to the height of the motif ends.
                            const double dist = h == MotifHUpsideDown ? endY : -endY;
                            CFPoint* moved = nullptr;
                            int movedCount = 0;
                            if (CGeocmn::CreateOffsetFLine(r.GetData(), int(r.GetSize()), dist, 1, moved,
                                                           movedCount)) {
                                const std::unique_ptr<CFPoint[]> owned(moved);
                                r.RemoveAll();
                                for (int i = 0; i < movedCount; ++i)
                                    r.Add(moved[i]);
                            }
                        }
                    }
                }
                if (run && r.GetSize() > 0) {
                    if (flipEnds) {
                        m.push_back(Round(r[0]));
                        AddToTravel(&t, Round(r[0]));
                    }
                    for (const CFPoint& q : JoinRun(r)) {
                        m.push_back(Round(q));
                        AddToTravel(&t, Round(q));
                    }
                    if (flipEnds) {
                        m.push_back(Round(r[r.GetUpperBound()]));
                        AddToTravel(&t, Round(r[r.GetUpperBound()]));
                    }
                }
            }
            // With an offset the end of an open line is only reached after the loop.
            if (k + 2 == count && trailingDropped)
                continue;
            if (dE == k + 1) {
                mE = lastIndex(m);
                tE = lastIndex(t);
            }
            if (dX == k + 1) {
                mX = lastIndex(m);
                tX = lastIndex(t);
            }
        }

        if (open) {
            // The end point, across the last segment at the height of the motif ends.
            const CPoint a = w.m_pBuf[size_t(n) - 2], b = w.m_pBuf[size_t(n) - 1];
            const double across = h == MotifHUpsideDown ? -endY : h == MotifHAlternate ? 0 : endY;
            const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, ul = std::hypot(ux, uy);
            const CFPoint e =
                ul == 0 ? Float(a) : CFPoint(float(b.x + across * -uy / ul), float(b.y + across * ux / ul));
            if (!m.empty()) {
                CFPoints r;
                r.Add(Float(m.back()));
                r.Add(e);
                for (const CFPoint& q : JoinRun(r)) {
                    m.push_back(Round(q));
                    AddToTravel(&t, Round(q));
                }
            }
            m.push_back(Round(e));
            if (trailingDropped) {
                if (dE == count - 1) {
                    mE = lastIndex(m);
                    tE = lastIndex(t);
                }
                if (dX == count - 1) {
                    mX = lastIndex(m);
                    tX = lastIndex(t);
                }
            }
        }

        if (offset != 0 && open && !m.empty()) {
            // Lead-in from the line's true start, along its vertices, displaced like the first motif.
            const CSize delta = m.front() - w.m_pBuf[0];
            CPoint c = m.front();
            for (int vtx = s - 1; vtx >= 0; --vtx) {
                const CPoint q = line.m_pBuf[size_t(vtx)] + delta;
                const int steps = CEMath::round(Length(q, c) / 20.0);
                for (int i = steps - 1; i >= 0; --i) {
                    const CPoint p(q.x + CEMath::round(double(i) * (c.x - q.x) / steps),
                                   q.y + CEMath::round(double(i) * (c.y - q.y) / steps));
                    m.insert(m.begin(), p);
                    t.insert(t.begin(), p);
                    ++mE;
                    ++mX;
                    ++tE;
                    ++tX;
                }
                if (entry < s && entry == vtx)
                    mE = tE = 0;
                if (exit < s && exit == vtx)
                    mX = tX = 0;
                c = q;
            }
            // Tail: the last offset length collapses onto the line's true end.
            const CSize eps = m.back() - w.m_pBuf[size_t(n) - 1];
            const CPoint z = line.m_pBuf[size_t(line.m_nCount) - 1] + eps;
            const auto trim = [&](Path* p) {
                double budget = offset;
                for (size_t i = p->size() - 1; i >= 1; --i) {
                    const double step = Length((*p)[i - 1], (*p)[i]);
                    if (step > budget) {
                        for (size_t j = i; j < p->size(); ++j)
                            (*p)[j] = z;
                        return;
                    }
                    budget -= step;
                }
            };
            trim(&m);
            if (!t.empty())
                trim(&t);
        }
    }

    paths->motif = WithoutRepeats(m, &mE, &mX);
    paths->travel = WithoutRepeats(t, &tE, &tX);
    paths->motifEntry = mE;
    paths->motifExit = mX;
    paths->travelEntry = tE;
    paths->travelExit = tX;
}

void CMotifLine::MakeMotifPolylineSewingOrder(const MotifPaths& paths, int open, int bShortWay,
                                              CPolylineBufI* out) const {
    const Path& m = paths.motif;
    const Path& t = paths.travel;
    const int nM = int(m.size()), nT = int(t.size());
    // Inclusive ranges, forward or backward; indexes outside the path are left out.
    const auto put = [&](const Path& p, int from, int to) {
        const int n = int(p.size());
        if (n == 0)
            return;
        const int step = from <= to ? 1 : -1;
        for (int i = from;; i += step) {
            if (i >= 0 && i < n)
                out->AddPoint(p[size_t(i)]);
            if (i == to)
                break;
        }
    };
    const auto up = [&](const Path& p, int from, int to) {
        if (from <= to)
            put(p, from, to);
    };
    const auto down = [&](const Path& p, int from, int to) {
        if (from >= to)
            put(p, from, to);
    };
    const int mE = paths.motifEntry, mX = paths.motifExit, tE = paths.travelEntry, tX = paths.travelExit;
    const bool forward = mE < mX;
    if (open) {
        if (forward) {
            down(t, tE, 0);
            up(m, 0, mX);
            up(t, tX, nT - 1);
            down(m, nM - 1, mX);
        } else {
            up(t, tE, nT - 1);
            down(m, nM - 1, mX);
            down(t, tX, 0);
            up(m, 0, mX);
        }
    } else if (bShortWay) {
        if (forward) {
            up(t, tE, tX);
            down(m, mX - 1, 0);
            down(m, nM - 2, mX);
        } else {
            down(t, tE, tX);
            up(m, mX + 1, nM - 1);
            up(m, 1, mX);
        }
    } else {
        if (forward) {
            down(t, tE, 0);
            down(t, nT - 2, tX);
            up(m, mX + 1, nM - 1);
            up(m, 1, mX);
        } else {
            up(t, tE, nT - 1);
            up(t, 1, tX);
            down(m, mX - 1, 0);
            down(m, nM - 2, mX);
        }
    }
}

void CMotifLine::MakeMotifPolyline(const CPolylineBufI& line, int open, int entry, int exit,
                                   const CTilePat* pattern, int width, int height, int offset, int interval,
                                   int runPitch, MotifHArrange h, MotifVArrange v, CPolylineBufI* out) {
    const int n = line.m_nCount;
    // Nothing to lay a motif along.
    if (n == 0)
        return;
    if (!open && line.m_pBuf[0] == line.m_pBuf[size_t(n) - 1]) {
        if (entry == n - 1)
            entry = 0;
        if (exit == n - 1)
            exit = 0;
    }
    MotifPaths paths;
    MakeMotifPolylineFromEndToEnd(line, open, entry, exit, pattern, width, height, offset, interval, runPitch,
                                  h, v, &paths);
    Path& m = paths.motif;
    if (!open && !m.empty() && m.back() != m.front()) {
        const int lastIndex = int(m.size()) - 1;
        if (paths.motifEntry == lastIndex)
            ++paths.motifEntry;
        if (paths.motifExit == lastIndex)
            ++paths.motifExit;
        CFPoints r;
        r.Add(Float(m.back()));
        r.Add(Float(m.front()));
        for (const CFPoint& q : JoinRun(r))
            m.push_back(Round(q));
        m.push_back(m.front());
    }
    double total = 0, part = 0;
    const int lo = std::min(entry, exit), hi = std::max(entry, exit);
    for (int i = 0; i + 1 < n; ++i) {
        const double length = Length(line.m_pBuf[size_t(i)], line.m_pBuf[size_t(i) + 1]);
        total += length;
        if (lo <= i && i + 1 <= hi)
            part += length;
    }
    if (!open)
        total += Length(line.m_pBuf[size_t(n) - 1], line.m_pBuf[0]);
    MakeMotifPolylineSewingOrder(paths, open, part <= total / 2, out);
}

void CMotifLine::MakeMotifLineBlock(const CPolylineBufI& outline, CSewFig* fig, const CTilePat* pattern,
                                    int width, int height, int offset, int interval, int runPitch,
                                    MotifHArrange h, MotifVArrange v) {
    MotifPaths paths;
    MakeMotifPolylineFromEndToEnd(outline, 0, 0, 0, pattern, width, height, offset, interval, runPitch, h, v,
                                  &paths);
    Path& m = paths.motif;
    if (!m.empty() && m.back() != m.front())
        m.push_back(m.front());
    CPoints points;
    for (const CPoint& p : m)
        points.Add(p);
    fig->Add(CSewFigSeg(SewFigRun, points, kGeneratedColor));
}
