// What the engine model's tests share: a recording tracing program, an engine over it, lines and
// areas from design points, a check that a network is a valid forest, and a picture of the design
// that two states of the history can be compared by.
#pragma once

#include "tracer/engine/PageGeometry.h"
#include "tracer/engine/SilentTraceProgram.h"
#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/model/Objhst.h"

#include "charts/ColData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// Records what the engine asks of its program.
class RecordingProgram : public CSilentTraceProgram {
public:
    RecordingProgram() { colours.InitColorDB_Glyphwright(); }

    int GetLanguage() const override { return language; }
    const CColData& GetColData() const override { return colours; }
    int GetTraceTool() const override { return tool; }
    void SetTraceTool(int t) override { tool = t; }
    void Beep() override { ++beeps; }
    void ShowSystemModalMessage(UINT id) override { messages.push_back(id); }
    void SetStatusPaneText(const char* text) override { statusTexts.emplace_back(text); }
    int GetProgressOfferedWidth() const override { return offeredWidth; }
    bool FindOrCreateProgress(int width, int height) override {
        if (!progress) {
            progress = true;
            progressWidth = width;
            progressHeight = height;
        }
        return true;
    }
    bool HasProgress() const override { return progress; }
    void SetProgressRange(int range) override { progressRange = range; }
    int GetProgressRange() const override { return progressRange; }
    void SetProgressPos(int position) override { progressPos = position; }
    void RemoveProgress() override { progress = false; }
    void RecalcStatusBarAndRedraw() override { ++redraws; }
    void PumpOneMessage() override { ++pumps; }

    CColData colours; // the font maker's database: grey 120 and black 121
    int language = 0;
    int tool = 0;
    int beeps = 0;
    std::vector<UINT> messages;
    std::vector<std::string> statusTexts;
    int offeredWidth = 200;
    bool progress = false;
    int progressWidth = 0, progressHeight = 0, progressRange = 0, progressPos = 0;
    int redraws = 0;
    int pumps = 0;
};

// The colour ids minus 1 that the engine's defaults give with that database.
inline constexpr int kBlackThread = 120;
inline constexpr int kGreyThread = 119;

// An item of a kind that is neither a line nor an area.
struct ForeignItem : TraceItem {
    ForeignItem() : TraceItem(7) {}
};

class EngineTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (!m_expectWalkFaults)
            EXPECT_EQ(model.GetWalkFaults(), 0) << "a walk stopped at the step limit";
    }

    // A line through the design points, frame normalised.
    LineItem* Line(std::initializer_list<CFPoint> design) {
        LineItem* line = model.NewLineItem();
        line->points = std::make_unique<ItemPoints>(design);
        line->frame = MakeFrame(0, 0, 1, 1);
        line->extent = MakeFrame(0, 0, 1, 1);
        CGeocore::NormaliseLineFrame(line);
        return line;
    }
    LineItem* Line(const std::vector<CFPoint>& design) {
        LineItem* line = model.NewLineItem();
        line->points = std::make_unique<ItemPoints>(design);
        line->frame = MakeFrame(0, 0, 1, 1);
        line->extent = MakeFrame(0, 0, 1, 1);
        CGeocore::NormaliseLineFrame(line);
        return line;
    }
    AreaItem* Area(std::initializer_list<CFPoint> design) {
        AreaItem* area = model.NewAreaItem();
        area->points = std::make_unique<ItemPoints>(design);
        area->frame = MakeFrame(0, 0, 1, 1);
        area->extent = MakeFrame(0, 0, 1, 1);
        CGeocore::NormaliseAreaFrame(area);
        return area;
    }
    // Appends items to the current step.
    void Add(std::initializer_list<TraceItem*> items, int state = STATE_NONE) {
        for (TraceItem* item : items)
            model.CurrentStep().AppendEntry(0, 0, item, nullptr, state, nullptr);
    }
    static void Link(LineItem* from, int fromEnd, LineItem* to, int toEnd, bool closing = false) {
        SetLinkPair(from, fromEnd, to, toEnd, closing);
    }
    // The design position of point i (negative: from the end).
    static CFPoint World(const LineItem* line, int i) {
        const ItemPoints& p = *line->points;
        const CFPoint& local = p[size_t(i < 0 ? int(p.size()) + i : i)];
        CFPoint w;
        CGeocore::ItemToWorld(line, w, local.x, local.y);
        return w;
    }
    std::vector<CFPoint> WorldPoints(const LineItem* line) {
        std::vector<CFPoint> out;
        for (int i = 0; i < int(line->PointCount()); ++i)
            out.push_back(World(line, i));
        return out;
    }
    std::vector<LineItem*> TreeOf(LineItem* line) {
        std::vector<LineItem*> out;
        BYTE end = 0;
        LineItem* head = model.FindTreeHead(line, end);
        model.ForEachInTree(head, end, [&out](LineItem* l, BYTE) { out.push_back(l); });
        return out;
    }
    // The visible items of the current step.
    std::vector<TraceItem*> Visible() {
        std::vector<TraceItem*> out;
        CObjlst& step = model.CurrentStep();
        for (int i = 0; i < step.GetCount(); ++i)
            if (!step.Entry(i).IsDeleted())
                out.push_back(step.Entry(i).item);
        return out;
    }
    std::vector<LineItem*> VisibleLines() {
        std::vector<LineItem*> out;
        for (TraceItem* item : Visible())
            if (LineItem* l = AsLine(item))
                out.push_back(l);
        return out;
    }
    int EntryOf(const TraceItem* item) { return model.CurrentStep().IndexOfItem(item); }
    void SelectTree(LineItem* line) { model.CurrentStep().SelectTree(model, STATE_SELECTED, line); }

    // Empty string when the current step's lines form a valid forest: links stored on both sides
    // with matching kinds, only to visible lines, at most one tree back link per line, every line
    // met exactly once by the walks from the heads, and the ends of a junction at one point.
    std::string NetworkFault() {
        std::vector<LineItem*> lines = VisibleLines();
        std::set<const LineItem*> live(lines.begin(), lines.end());
        if (live.size() != lines.size())
            return "a line in two entries of the step";
        for (LineItem* l : lines) {
            int treeBacks = 0;
            for (int e = 0; e < 2; ++e) {
                if (LineItem* y = ForwardLink(l, e)) {
                    const BYTE k = ForwardKind(l, e);
                    if (!live.count(y))
                        return "a forward link to a line not in the design";
                    if (BackLink(y, k) != l || (BackKind(y, k) & 1) != e ||
                        IsClosingLink(BackKind(y, k)) != IsClosingLink(k))
                        return "a forward link without its back link";
                }
                if (LineItem* y = BackLink(l, e)) {
                    const BYTE k = BackKind(l, e);
                    if (!live.count(y))
                        return "a back link to a line not in the design";
                    if (ForwardLink(y, k) != l || (ForwardKind(y, k) & 1) != e ||
                        IsClosingLink(ForwardKind(y, k)) != IsClosingLink(k))
                        return "a back link without its forward link";
                    if (IsTreeLink(k))
                        ++treeBacks;
                    // Linked lines belong to one tree: a closing link closes a cycle within it.
                    BYTE e1 = 0, e2 = 0;
                    if (model.FindTreeHead(l, e1) != model.FindTreeHead(y, e2))
                        return "a link between two trees";
                    // The two ends of a link lie at one point.
                    const CFPoint a = World(l, e ? -1 : 0), b = World(y, (k & 1) ? -1 : 0);
                    if (std::fabs(a.x - b.x) > 1.0f || std::fabs(a.y - b.y) > 1.0f)
                        return "the ends of a junction apart";
                }
            }
            if (treeBacks > 1)
                return "a line with two tree back links";
            if (!l->points || l->points->empty())
                return "a line without points";
        }
        std::map<const LineItem*, int> met;
        for (LineItem* l : lines) {
            BYTE end = 0;
            if (model.FindTreeHead(l, end) != l)
                continue;
            model.ForEachInTree(l, end, [&met](LineItem* x, BYTE) { ++met[x]; });
        }
        for (LineItem* l : lines)
            if (met[l] != 1)
                return "a line met " + std::to_string(met[l]) + " times by the tree walks";
        return {};
    }

    RecordingProgram program;
    CPageGeometry page;
    CObjhst model{program, page};
    bool m_expectWalkFaults = false;
};

// Everything of the visible design that an edit may change, in step order, items named by their
// position among the visible items so that links compare across steps.
struct DesignPicture {
    struct Item {
        int kind = 0;
        std::vector<float> numbers;
        std::vector<int> links;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items;
    bool operator==(const DesignPicture&) const = default;
};

// Where two pictures differ, for the failure messages.
inline void PrintTo(const DesignPicture& picture, std::ostream* os) {
    *os << picture.items.size() << " items:";
    for (const DesignPicture::Item& item : picture.items) {
        *os << " [kind " << item.kind;
        for (float v : item.numbers)
            *os << " " << v;
        *os << " |";
        for (int v : item.links)
            *os << " " << v;
        *os << "]";
    }
}

inline DesignPicture Picture(CObjhst& model) {
    DesignPicture picture;
    CObjlst& step = model.CurrentStep();
    std::unordered_map<const TraceItem*, int> index;
    std::vector<TraceItem*> visible;
    for (int i = 0; i < step.GetCount(); ++i)
        if (!step.Entry(i).IsDeleted()) {
            index[step.Entry(i).item] = int(visible.size());
            visible.push_back(step.Entry(i).item);
        }
    auto ref = [&index](const TraceItem* item) {
        if (!item)
            return -1;
        const auto it = index.find(item);
        return it == index.end() ? -2 : it->second;
    };
    for (TraceItem* item : visible) {
        DesignPicture::Item out;
        out.kind = item->kind;
        auto add = [&out](float v) { out.numbers.push_back(v); };
        add(item->scaleX);
        add(item->scaleY);
        for (const CFRect* r : {&item->frame, &item->extent}) {
            add(r->left);
            add(r->top);
            add(r->right);
            add(r->bottom);
        }
        if (item->points)
            for (const CFPoint& p : *item->points) {
                add(p.x);
                add(p.y);
            }
        if (const LineItem* l = AsLine(item)) {
            for (const LineItem* link : {l->startPrev, l->startNext, l->endPrev, l->endNext})
                out.links.push_back(ref(link));
            for (BYTE k : {l->startPrevKind, l->startNextKind, l->endPrevKind, l->endNextKind})
                out.links.push_back(k);
            out.links.push_back(l->startSegment);
            add(l->startFraction);
            out.links.push_back(l->colour);
            out.links.push_back(l->lineSew.kind);
            out.links.push_back(l->lineSew.secondValue);
        } else if (const AreaItem* a = AsArea(item)) {
            out.links.insert(out.links.end(), {a->seedPoint.x, a->seedPoint.y, a->regionColour, a->lineColour,
                                               a->regionSew.regionKind, a->regionSew.cCircleCenterX,
                                               a->regionSew.cCircleCenterY, a->regionSew.radialCenterX,
                                               a->regionSew.radialCenterY, int(a->stamps.GetSize())});
        }
        picture.items.push_back(std::move(out));
    }
    return picture;
}
