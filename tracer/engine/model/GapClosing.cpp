// Gap closing of a traced tree: free ends close to another end of the tree are joined onto it
// with a closing link, the others are lengthened along their own direction.
#include "tracer/engine/model/Trnw.h"

#include <cmath>

namespace {

float Distance(const CFPoint& a, const CFPoint& b) {
    return float(std::hypot(double(a.x) - b.x, double(a.y) - b.y));
}

// Moves p away from `from` by length along the line through both, plus 0.5 a coordinate.
void MoveAway(CFPoint& p, const CFPoint& from, float distance, float length) {
    const double ux = (double(p.x) - from.x) / distance, uy = (double(p.y) - from.y) / distance;
    p.x = float(p.x + ux * length + 0.5);
    p.y = float(p.y + uy * length + 0.5);
}

} // namespace

void CTrnw::ExtendLineEnd(float startLength, float endLength, ItemPoints& points) {
    const int n = int(points.size());
    if (n < 2)
        return;
    if (endLength > 0.0f) {
        const CFPoint last = points[size_t(n - 1)];
        int at = 0;
        for (int i = n - 2; i >= 0; --i)
            if (Distance(points[size_t(i)], last) >= endLength) {
                at = i;
                break;
            }
        const float d = Distance(points[size_t(at)], last);
        if (d > 0.0f)
            MoveAway(points[size_t(n - 1)], points[size_t(at)], d, endLength);
    }
    if (startLength > 0.0f) {
        const CFPoint first = points[0];
        int at = n - 1;
        for (int i = 1; i < n; ++i)
            if (Distance(points[size_t(i)], first) > startLength) {
                at = i;
                break;
            }
        const float d = Distance(points[size_t(at)], first);
        if (d > 0.0f)
            MoveAway(points[0], points[size_t(at)], d, startLength);
    }
}

int CTrnw::CloseTreeGaps(LineItem* head, float tx, float ty) {
    if (!head || !head->points || head->points->empty())
        return 0;
    // The table holds every end of the tree: a tree of any size has all its gaps closed.
    std::vector<TreeEnd> table;
    auto add = [&table](LineItem* line, int point) {
        CFPoint world;
        const CFPoint& local = (*line->points)[size_t(point)];
        ItemToWorld(line, world, local.x, local.y);
        table.push_back({world.x, world.y, line, point});
    };
    add(head, 0);
    BYTE end = 0;
    LineItem* treeHead = FindTreeHead(head, end);
    if (treeHead != head)
        end = 0;
    ForEachInTree(head, end, [&](LineItem* line, BYTE) {
        if (line->points && !line->points->empty())
            add(line, int(line->points->size()) - 1);
    });
    const float extension = (tx + ty - 1.0f) * 2.0f;
    // The head's start is treated only when free: a start that already joins other lines would
    // have its link overwritten. A one-line ring still closes onto itself.
    int others = 0;
    BYTE e = 0;
    JunctionChain(head, e, others);
    if (others == 0)
        CloseOneEnd(table, 0, tx, ty, extension);
    for (int i = 1; i < int(table.size()); ++i) {
        BYTE lineEnd = 1;
        int count = 0;
        JunctionChain(table[size_t(i)].line, lineEnd, count);
        if (count == 0)
            CloseOneEnd(table, i, tx, ty, extension);
    }
    return 1;
}

void CTrnw::CloseOneEnd(std::vector<TreeEnd>& table, int entry, float tx, float ty, float extension) {
    TreeEnd& own = table[size_t(entry)];
    LineItem* line = own.line;
    ItemPoints& points = *line->points;
    const bool atEnd = own.point != 0;
    int partner = -1;
    for (int i = 0; i < int(table.size()); ++i) {
        if (i == entry)
            continue;
        if (std::fabs(table[size_t(i)].x - own.x) <= tx && std::fabs(table[size_t(i)].y - own.y) <= ty) {
            partner = i;
            break;
        }
    }
    if (partner >= 0) {
        // A two-point head is not folded onto itself.
        if (entry == 0 && partner == 1 && points.size() < 3)
            return;
        CFPoint local;
        WorldToItem(line, local, table[size_t(partner)].x, table[size_t(partner)].y);
        points[size_t(own.point)] = local;
        own.x = table[size_t(partner)].x;
        own.y = table[size_t(partner)].y;
        CloseGap(table, partner, line, atEnd, entry);
    } else if (atEnd) {
        ExtendLineEnd(0.0f, extension, points);
    } else {
        ExtendLineEnd(extension, 0.0f, points);
    }
    NormaliseLineFrame(line);
}

void CTrnw::CloseGap(std::vector<TreeEnd>& table, int partner, LineItem* line, bool atEnd, int own) {
    const TreeEnd& other = table[size_t(partner)];
    BYTE elementEnd = other.point == 0 ? 0 : 1;
    int count = 0;
    LineItem* element;
    if (own < partner) {
        element = JunctionChain(other.line, elementEnd, count);
    } else {
        element = Walk(WalkWay::Forward, other.line, true, count, elementEnd);
        elementEnd = BYTE(elementEnd & 1);
    }
    if (!element || (element == line && line->points->size() == 2))
        return;
    const int lineEnd = atEnd ? 1 : 0;
    if (own < partner)
        SetLinkPair(line, lineEnd, element, elementEnd, true);
    else
        SetLinkPair(element, elementEnd, line, lineEnd, true);
}
