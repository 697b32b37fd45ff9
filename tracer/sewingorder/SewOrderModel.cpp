#include "tracer/sewingorder/SewOrderModel.h"

#include "tracer/engine/top/Othc.h"

#include <algorithm>
#include <set>

bool CSewOrderModel::Build(COthc& engine) {
    m_order.clear();
    CObjlst* areas = nullptr;
    CObjlst* lines = nullptr;
    if (!engine.BuildSewOrderLists(&areas, &lines))
        return false;
    int group = -1, last = -2;
    for (int i = 0; i < areas->GetCount(); ++i) {
        AreaItem* area = AsArea(areas->Entry(i).item);
        if (!area || area->regionSew.regionKind == 0 || area->regionColour < 0)
            continue;
        if (area->regionColour != last)
            ++group;
        last = area->regionColour;
        m_order.push_back({area, area->regionColour, group, true});
    }
    // The colour memory starts again for the lines: a line never shares an area's group.
    last = -2;
    for (int i = 0; i < lines->GetCount(); ++i) {
        LineItem* line = AsLine(lines->Entry(i).item);
        if (!line || line->lineSew.kind == 0 || line->colour < 0)
            continue;
        if (line->colour != last)
            ++group;
        last = line->colour;
        m_order.push_back({line, line->colour, group, false});
    }
    ShowColours();
    return true;
}

int CSewOrderModel::FrameLeft(int index) const {
    int x = kMargin + index * (kFrame + kGap);
    if (m_bColourTab && m_nSeparatorX > -100 && index > m_nLastArea)
        x += kSeparator;
    return x;
}

void CSewOrderModel::Relayout() {
    m_nLastArea = -1;
    m_nSeparatorX = -100;
    if (!m_bColourTab)
        return;
    for (size_t i = 0; i < m_frames.size(); ++i) {
        if (!m_frames[i].entries.front().area) {
            m_nLastArea = int(i) - 1;
            m_nSeparatorX = kMargin + int(i) * (kFrame + kGap) + kSeparator - (kGap + kSeparator) / 2;
            return;
        }
    }
    m_nLastArea = int(m_frames.size()) - 1;
}

void CSewOrderModel::ShowColours() {
    m_bColourTab = true;
    m_nKeyGroup = -1;
    m_frames.clear();
    for (const SewOrderEntry& e : m_order) {
        if (m_frames.empty() || m_frames.back().entries.front().group != e.group)
            m_frames.push_back(Frame{});
        m_frames.back().entries.push_back(e);
    }
    m_nCurrent = -1;
    Relayout();
}

bool CSewOrderModel::ShowParts(COthc& engine) {
    int chosen = -1, count = 0;
    for (size_t i = 0; i < m_frames.size(); ++i)
        if (m_frames[i].selected)
            chosen = int(i), ++count;
    if (!m_bColourTab || count != 1) {
        if (!m_bColourTab)
            ShowColours();
        return false;
    }
    m_nKeyGroup = m_frames[size_t(chosen)].entries.front().group;
    m_bColourTab = false;
    m_frames.clear();
    std::set<const LineItem*> taken;
    for (const SewOrderEntry& e : m_order) {
        if (e.group != m_nKeyGroup)
            continue;
        if (e.area) {
            m_frames.push_back(Frame{{e}, false});
            continue;
        }
        LineItem* line = AsLine(e.object);
        if (taken.count(line))
            continue;
        // The line's whole chain of its colour joins one frame.
        BYTE end = 0;
        LineItem* head = engine.FindColourRunHead(line, true, end);
        std::set<const LineItem*> chain;
        if (head)
            engine.ForEachInColourRun(head, end, true, [&](LineItem* member, BYTE) { chain.insert(member); });
        chain.insert(line);
        Frame frame;
        for (const SewOrderEntry& other : m_order)
            if (other.group == m_nKeyGroup && !other.area && chain.count(AsLine(other.object))) {
                frame.entries.push_back(other);
                taken.insert(AsLine(other.object));
            }
        m_frames.push_back(std::move(frame));
    }
    m_nCurrent = -1;
    Relayout();
    return true;
}

void CSewOrderModel::Click(int index, bool ctrl, bool shift) {
    if (index < 0 || index >= int(m_frames.size()))
        return;
    if (ctrl) {
        m_frames[size_t(index)].selected = !m_frames[size_t(index)].selected;
    } else if (shift && m_nCurrent >= 0) {
        const int a = std::min(m_nCurrent, index), b = std::max(m_nCurrent, index);
        for (int i = 0; i < int(m_frames.size()); ++i)
            m_frames[size_t(i)].selected = i >= a && i <= b;
    } else {
        for (Frame& f : m_frames)
            f.selected = false;
        m_frames[size_t(index)].selected = true;
    }
    m_nCurrent = index;
}

int CSewOrderModel::SelectionKind() const {
    int kind = 0;
    for (const Frame& f : m_frames)
        if (f.selected)
            kind |= f.entries.front().area ? 1 : 2;
    return m_bColourTab ? kind : (kind ? 1 : 0);
}

bool CSewOrderModel::Packed(bool front) const {
    const int kind = SelectionKind();
    const int n = int(m_frames.size());
    int count = 0;
    for (const Frame& f : m_frames)
        count += f.selected;
    if (count == 0)
        return true;
    int first = 0, last = n - 1;
    if (kind == 2)
        first = m_nLastArea + 1;
    if (kind == 1 && m_bColourTab)
        last = m_nLastArea;
    const int from = front ? first : last - count + 1;
    for (int i = 0; i < count; ++i)
        if (from + i < 0 || from + i >= n || !m_frames[size_t(from + i)].selected)
            return false;
    return true;
}

bool CSewOrderModel::CanMoveFront() const {
    return SelectionKind() != 3 && !Packed(true);
}

bool CSewOrderModel::CanMoveBack() const {
    return SelectionKind() != 3 && !Packed(false);
}

void CSewOrderModel::MoveAfter(int anchor) {
    if (SelectionKind() == 3)
        return;
    std::vector<Frame> moved, rest;
    int anchorInRest = -1;
    for (int i = 0; i < int(m_frames.size()); ++i) {
        if (m_frames[size_t(i)].selected) {
            moved.push_back(m_frames[size_t(i)]);
        } else {
            rest.push_back(m_frames[size_t(i)]);
            if (i <= anchor)
                anchorInRest = int(rest.size()) - 1;
        }
    }
    rest.insert(rest.begin() + (anchorInRest + 1), moved.begin(), moved.end());
    m_frames = std::move(rest);
    RebuildOrder();
}

void CSewOrderModel::MoveToFront() {
    if (!CanMoveFront())
        return;
    MoveAfter(SelectionKind() == 2 && m_bColourTab ? m_nLastArea : -1);
}

void CSewOrderModel::MoveToBack() {
    if (!CanMoveBack())
        return;
    MoveAfter(SelectionKind() == 1 && m_bColourTab ? m_nLastArea : int(m_frames.size()) - 1);
}

void CSewOrderModel::MoveForward() {
    if (!CanMoveFront())
        return;
    const int start = SelectionKind() == 2 && m_bColourTab ? m_nLastArea + 1 : 0;
    for (int i = start + 1; i < int(m_frames.size()); ++i)
        if (m_frames[size_t(i)].selected && !m_frames[size_t(i - 1)].selected)
            std::swap(m_frames[size_t(i)], m_frames[size_t(i - 1)]);
    RebuildOrder();
}

void CSewOrderModel::MoveBackward() {
    if (!CanMoveBack())
        return;
    const int end = SelectionKind() == 1 && m_bColourTab ? m_nLastArea : int(m_frames.size()) - 1;
    for (int i = end - 1; i >= 0; --i)
        if (m_frames[size_t(i)].selected && !m_frames[size_t(i + 1)].selected)
            std::swap(m_frames[size_t(i)], m_frames[size_t(i + 1)]);
    RebuildOrder();
}

std::optional<CSewOrderModel::Insertion> CSewOrderModel::InsertionFor(int x) const {
    const int kind = SelectionKind();
    if (kind == 0 || kind == 3)
        return std::nullopt;
    int first = 0;
    if (m_bColourTab && m_nSeparatorX > -100) {
        if ((kind == 1 && x > m_nSeparatorX) || (kind == 2 && x < m_nSeparatorX))
            return std::nullopt;
        if (kind == 2)
            first = m_nLastArea + 1;
    }
    for (int i = first; i < int(m_frames.size()); ++i) {
        const int left = FrameLeft(i), centre = left + kFrame / 2;
        if (centre > x)
            return Insertion{i - 1 < first ? (first == 0 ? -1 : first - 1) : i - 1, left - 5};
        if (x - centre <= kFrame + kGap)
            return Insertion{i, left + kFrame + 5};
    }
    return std::nullopt;
}

std::optional<int> CSewOrderModel::InsertionAt(int x) const {
    if (const std::optional<Insertion> at = InsertionFor(x))
        return at->anchor;
    return std::nullopt;
}

int CSewOrderModel::TotalWidth() const {
    int width = kMargin + int(m_frames.size()) * (kFrame + kGap);
    if (m_bColourTab && m_nSeparatorX > -100)
        width += kSeparator;
    return width;
}

void CSewOrderModel::SelectInBand(int left, int right, bool keep) {
    if (left > right)
        std::swap(left, right);
    for (int i = 0; i < int(m_frames.size()); ++i) {
        const int centre = FrameLeft(i) + kFrame / 2;
        if (centre >= left && centre < right) {
            m_frames[size_t(i)].selected = true;
            m_nCurrent = i;
        } else if (!keep) {
            m_frames[size_t(i)].selected = false;
        }
    }
}

void CSewOrderModel::DeselectAll() {
    for (Frame& f : m_frames)
        f.selected = false;
}

std::vector<TraceItem*> CSewOrderModel::SelectedObjects() const {
    std::vector<TraceItem*> out;
    std::set<const TraceItem*> seen;
    for (const Frame& f : m_frames)
        if (f.selected)
            for (const SewOrderEntry& e : f.entries)
                if (seen.insert(e.object).second)
                    out.push_back(e.object);
    return out;
}

bool CSewOrderModel::OneColourFrameSelected() const {
    if (!m_bColourTab)
        return false;
    int count = 0;
    for (const Frame& f : m_frames)
        count += f.selected;
    return count == 1;
}

double CSewOrderModel::ScrollRatio(int total, int page, int maximum) {
    if (total <= kMaxScroll || maximum - page <= 0)
        return 1.0;
    return double(total - page) / double(maximum - page);
}

int CSewOrderModel::ParkedLeft(int left, int clientWidth) {
    if (left < -100)
        return -200;
    if (left + kFrame > clientWidth + 100)
        return clientWidth + 100;
    return left;
}

void CSewOrderModel::RebuildOrder() {
    std::vector<SewOrderEntry> order;
    if (m_bColourTab) {
        for (const Frame& f : m_frames)
            order.insert(order.end(), f.entries.begin(), f.entries.end());
    } else {
        size_t i = 0;
        while (i < m_order.size() && m_order[i].group != m_nKeyGroup)
            order.push_back(m_order[i++]);
        for (const Frame& f : m_frames)
            order.insert(order.end(), f.entries.begin(), f.entries.end());
        while (i < m_order.size() && m_order[i].group == m_nKeyGroup)
            ++i;
        order.insert(order.end(), m_order.begin() + std::ptrdiff_t(i), m_order.end());
    }
    m_order = std::move(order);
    Relayout();
}

void CSewOrderModel::Apply(COthc& engine) const {
    std::vector<TraceSewOrderData> data(m_order.size());
    std::vector<TraceSewOrderData*> order;
    for (size_t i = 0; i < m_order.size(); ++i) {
        data[i].object = m_order[i].object;
        order.push_back(&data[i]);
    }
    engine.ApplySewOrder(order);
    engine.EndSewOrder(1);
}
