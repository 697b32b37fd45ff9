/*
 * Prints the routes of the sample letters for a person to read and holds no expectations of its
 * own. One helper condenses a route into a line of jumps, coverage and block counts, and the
 * others list its segments. In all of them a set gets its scale and connect type, then the input,
 * and is converted last.
 */
#include "Letters.h"
#include "Route.h"
#include "branching/FKColumnSet.h"
#include <gtest/gtest.h>
#include <cstdio>

static void Check(const char* name, CFKSew sew, int connect, DWORD under) {
    // Middles of the input columns.
    std::vector<CFKFPoint> samples;
    // Points come in pairs, one rung per pair, so i steps by 2 and i + 3 must exist to close a
    // quad. The fractions keep the samples off the rungs, where two quads meet.
    for (CFKSewSeg* s : sew) if (s->GetKind() == FKSEG_COLUMN)
        for (INT_PTR i = 0; i + 3 < s->m_Points.GetSize(); i += 2)
            for (double f : {0.1, 0.5, 0.9}) {
                auto m1 = CFKFPoint((s->m_Points[i].x + s->m_Points[i+1].x)/2, (s->m_Points[i].y + s->m_Points[i+1].y)/2);
                auto m2 = CFKFPoint((s->m_Points[i+2].x + s->m_Points[i+3].x)/2, (s->m_Points[i+2].y + s->m_Points[i+3].y)/2);
                samples.push_back(CFKFPoint(m1.x + (m2.x-m1.x)*f, m1.y + (m2.y-m1.y)*f));
            }
    CFKColumnSet set;
    // Scale and connect type go in before InputSew, which builds the links with them. The underlay
    // kind can wait until just before Convert.
    set.SetScale(3.0);
    set.SetConnectType(FKConnectType(connect));
    set.InputSew(sew);
    set.SetUnderlayKind(under);
    CFKSew out;
    set.Convert(&out);
    auto jumps = route::Jumps(out);
    int uncovered = 0, twice = 0;
    // An uncovered sample is a gap in the top satin. One covered twice may be natural, as where
    // the strokes of the X cross.
    for (auto& p : samples) { int c = route::BlocksCovering(out, p, false); if (c == 0) ++uncovered; if (c > 1) ++twice; }
    printf("%s c%d u%x: %d segs, jumps:", name, connect, under, int(out.GetSize()));
    // Segment j + 1 exists for each j, because route::Jumps looks at pairs of neighbours.
    for (int j : jumps) printf(" %d(%.1f,%.1f->%.1f,%.1f)", j, route::End(*out[j]).x, route::End(*out[j]).y, route::Start(*out[j+1]).x, route::Start(*out[j+1]).y);
    printf("  uncovered %d/%d, twice %d, blocks %d, underlay blocks %d\n", uncovered, int(samples.size()), twice, route::CountBlocks(out, false), route::CountBlocks(out, true));
}

TEST(Explore, Letters) {
    // Three connect types, six underlay masks and seven letters give 126 lines.
    for (int c : {0, 1, 2})
        for (DWORD u : {0x0u, 0x1u, 0x2u, 0x3u, 0x4u, 0x7u}) {
            Check("I", letters::LetterI(), c, u);
            Check("T", letters::LetterT(), c, u);
            Check("O", letters::LetterO(), c, u);
            Check("X", letters::LetterX(), c, u);
            Check("Loop", letters::LetterLoop(), c, u);
            Check("t", letters::LetterSmallT(), c, u);
            Check("i", letters::LetterSmallI(), c, u);
        }
}
static void Dump(const char* name, CFKSew sew, int connect, DWORD under) {
    CFKColumnSet set;
    set.SetScale(3.0);
    set.SetConnectType(FKConnectType(connect));
    int ok = set.InputSew(sew);
    set.SetUnderlayKind(under);
    CFKSew out;
    set.Convert(&out);
    printf("== %s connect %d under %x: input %d, %d segs, entry (%.1f %.1f) exit (%.1f %.1f)\n", name, connect, under, ok, int(out.GetSize()),
        set.GetEntryPoint().x, set.GetEntryPoint().y, set.GetExitPoint().x, set.GetExitPoint().y);
    for (CFKSewSeg* s : out) {
        printf("  %s%s %d: [%.1f,%.1f -> %.1f,%.1f]", s->GetKind() ? "COL" : "run", s->IsUnderlay() ? "(u)" : "", int(s->m_Points.GetSize()),
          route::Start(*s).x, route::Start(*s).y, route::End(*s).x, route::End(*s).y);
        // Eight points are the first four rungs of a block, which is enough to see where it starts
        // and which way it runs.
        for (int i = 0; i < s->m_Points.GetSize() && i < 8; ++i) printf(" (%.1f,%.1f)", s->m_Points[i].x, s->m_Points[i].y);
        printf("\n");
    }
}
TEST(Explore, Dumps) {
    Dump("i", letters::LetterSmallI(), 0, 1);
    Dump("i", letters::LetterSmallI(), 2, 0);
    Dump("Loop", letters::LetterLoop(), 0, 0);
    Dump("t", letters::LetterSmallT(), 0, 0);
}
// Moves the points in place through the segment pointers.
static CFKSew Shift(CFKSew sew, float dx, float dy) { for (auto* s : sew) for (auto& p : s->m_Points) { p.x += dx; p.y += dy; } return sew; }
// The set is taken by reference, so the same set can be converted and printed more than once.
static void DumpSet(CFKColumnSet& set, const char* name) {
    CFKSew out; set.Convert(&out);
    printf("== %s: %d segs, entry (%.1f %.1f) exit (%.1f %.1f) jumps %d\n", name, int(out.GetSize()),
        set.GetEntryPoint().x, set.GetEntryPoint().y, set.GetExitPoint().x, set.GetExitPoint().y, int(route::Jumps(out).size()));
    for (CFKSewSeg* s : out) {
        printf("  %s%s %d: [%.1f,%.1f -> %.1f,%.1f]\n", s->GetKind() ? "COL" : "run", s->IsUnderlay() ? "(u)" : "", int(s->m_Points.GetSize()),
          route::Start(*s).x, route::Start(*s).y, route::End(*s).x, route::End(*s).y);
    }
}
TEST(Explore, TwoLetters) {
    for (int c : {0, 1}) {
        CFKColumnSet a, b;
        for (auto* s : {&a, &b}) { s->SetScale(3); s->SetConnectType(FKConnectType(c)); }
        a.InputSew(letters::LetterSmallT());
        b.InputSew(Shift(letters::LetterI(), 0, -400));
        // Needs the input of both sets, and comes before the conversions so that both routes use
        // the chosen points.
        a.DecideConnectPoint(b);
        DumpSet(a, "t");
        DumpSet(b, "I");
        // Routes the t again with an underlay, from the same input and connection points.
        a.SetUnderlayKind(3);
        DumpSet(a, "t u3");
    }
}
