// A long seeded sequence of edits on a small design that holds every kind of object, with undos
// and redos in between: after every undo and every redo the design is, byte for byte, what it
// was at that point of its history (every object's memory record and links, the four lists in
// order, the page); undoing everything gives the start, redoing everything the end. Rotations and
// scales by factors other than powers of two are left out: their undo is the inverse in floating
// point and not exact. Point edits of outlines, punched objects and stitch data are among them.
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"

#include "editor/model/commands/AttributeCmds.h"
#include "editor/model/commands/HoleCmds.h"
#include "editor/model/commands/LetterCmds.h"
#include "editor/model/commands/ObjectListCmds.h"
#include "editor/model/commands/PageCmds.h"
#include "editor/model/commands/PointCmds.h"
#include "editor/model/commands/PunchPointCmds.h"
#include "editor/model/commands/SewAttrCmds.h"
#include "editor/model/commands/SewOrderCmds.h"
#include "editor/model/commands/StampCmds.h"
#include "editor/model/commands/TextCmds.h"
#include "editor/model/commands/TextFormCmds.h"
#include "editor/model/commands/TextSewAttrCmds.h"
#include "editor/model/commands/TransformCmds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace cmdtest;

namespace {

class RandomEdits {
public:
    // With textForms the edits are those that replace texts by texts on a path and deformed
    // texts and back, with moves in between.
    // With monogram the design holds a monogram too.
    explicit RandomEdits(unsigned seed, bool textForms = false, bool monogram = false)
        : m_Random(seed), m_Design(100000), m_bTextForms(textForms), m_bMonogram(monogram) {
        Build();
    }

    void Run(int steps) {
        m_History.push_back(State());
        m_Kinds.push_back(-1);
        for (int i = 0; i < steps; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            // The view's selection is its own between edits; no stale pointer is kept in it.
            m_Design.host.m_Selection.RemoveAll();
            m_Design.host.m_SelectedGroups.RemoveAll();
            const int choice = Pick(10);
            if (choice < 2 && m_nCursor > 0) {
                m_Design.Undo();
                --m_nCursor;
                ASSERT_EQ(State(), m_History[m_nCursor]) << "after an undo of edit " << m_Kinds[m_nCursor + 1];
            } else if (choice < 3 && m_nCursor + 1 < m_History.size()) {
                m_Design.Redo();
                ++m_nCursor;
                ASSERT_EQ(State(), m_History[m_nCursor]) << "after a redo of edit " << m_Kinds[m_nCursor];
            } else {
                Edit();
                if (HasFatalFailure())
                    return;
            }
        }
        while (m_nCursor > 0) {
            m_Design.Undo();
            --m_nCursor;
            ASSERT_EQ(State(), m_History[m_nCursor]) << "undoing everything, edit " << m_Kinds[m_nCursor + 1];
        }
        ASSERT_EQ(State(), m_History.front()) << "everything undone";
        while (m_nCursor + 1 < m_History.size()) {
            m_Design.Redo();
            ++m_nCursor;
            ASSERT_EQ(State(), m_History[m_nCursor]) << "redoing everything, edit " << m_Kinds[m_nCursor];
        }
        ASSERT_EQ(State(), m_History.back()) << "everything redone";
    }

private:
    static bool HasFatalFailure() { return testing::Test::HasFatalFailure(); }

    std::string State() {
        const Document::Page& p = m_Design.doc.m_Page;
        std::ostringstream page;
        page << "page " << p.custom << " " << p.sheetId << " " << p.userHoop.nWidthMM << " "
             << static_cast<LPCTSTR>(p.userHoop.strComment) << " " << p.rotate << " " << p.width << " " << p.height << " "
             << p.partial << " " << p.overlap << " " << p.bk << " " << p.pg << "\n";
        return Snapshot(m_Design) + page.str();
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_Random); }
    template <class T> T Pick(const std::vector<T>& items) { return items[size_t(Pick(int(items.size())))]; }

    // The design: outlines of every shape (one owning a hole, one carrying a text), a punched
    // object, stitch data, a text of the name-drop list, a group.
    void Build() {
        Design& d = m_Design;
        for (WORD c : {'H', 'I', 'O'})
            d.host.m_Fonts.m_Shapes[{1, c}] = lettertest::ShapeO();
        CEmbRect* owner = d.Add(d.NewRect(0, 0, 300));
        CEmbRect* hole = d.Add(d.NewRect(100, 100, 60));
        CObList holes;
        holes.AddTail(hole);
        owner->SetDoughnut(holes);
        d.Add(d.NewRect(400, 0, 200, TRUE));
        d.Add(d.NewCircle(700, 0, 150));
        CEmbLine* carrier = d.Add(d.NewLine({{0, 500}, {200, 450}, {400, 520}}, TRUE));
        PathText* text = d.Add(d.NewPathText("HI", 0, 500));
        carrier->SetFittedText(text);
        d.Add(d.NewLine({{500, 400}, {700, 400}, {650, 600}, {520, 580}}, FALSE));
        d.Add(d.NewPunch(800, 300));
        d.Add(d.NewStitches(900, 500));
        // A name field: its region parts together where its region part 0 stands, its line
        // parts where its line part 1 stands.
        CEmbNText* name = d.NewText("HIO", 300, 800);
        d.doc.m_ObjList.AddTail(name);
        d.doc.m_NameDropList.AddTail(name);
        CSewOrderList& order = d.doc.GetSewOrderList();
        for (int part : {0, 2, 4, 1, 3, 5}) {
            CSewOrderElement e(name, part);
            order.AddTail(e);
        }
        // A text laid out in its frame, outside the name drop: its letters change together, and
        // its name-drop letters follow their colours.
        CEmbNText* framed = d.Add(d.NewText("OHI", 600, 800));
        for (const auto& letter : framed->GetLetters()) {
            letter->SetRegionColor(12);
            letter->m_LineColor = 13;
        }
        framed->SetFrame(TRUE);
        framed->MakeFrameLetters();
        // A monogram in a positional font, whose codes move with its fonts.
        if (m_bMonogram)
            d.Add(d.NewMonogram(400, {'A', 'B' + 32, 'C' + 64}));
        owner->InsertStamp(CStampInfo(nullptr, 150, 40, 30, 30, 10), -1);
        auto* group = new CGroupObject;
        CObList members, none;
        members.AddTail(d.Objects()[2]);
        members.AddTail(d.Objects()[3]);
        group->SetMembers(members, none);
        d.doc.m_GroupList.AddTail(group);
    }

    std::vector<CEmbObj*> ObjectsOf(bool (*test)(CEmbObj*)) {
        std::vector<CEmbObj*> found;
        for (CEmbObj* o : m_Design.Objects())
            if (test(o))
                found.push_back(o);
        return found;
    }
    static bool AnyObject(CEmbObj*) { return true; }
    static bool IsPath(CEmbObj* o) { return dynamic_cast<CEmbPath*>(o) != nullptr; }
    static bool IsLine(CEmbObj* o) { return dynamic_cast<CEmbLine*>(o) != nullptr; }
    static bool IsRect(CEmbObj* o) { return dynamic_cast<CEmbRect*>(o) != nullptr; }
    static bool IsCircle(CEmbObj* o) { return dynamic_cast<CEmbCirc*>(o) != nullptr; }
    static bool IsPunch(CEmbObj* o) { return dynamic_cast<CEmbPunch*>(o) != nullptr; }
    static bool IsStitches(CEmbObj* o) { return dynamic_cast<CEmbOne*>(o) != nullptr; }
    static bool IsPathText(CEmbObj* o) { return dynamic_cast<PathText*>(o) != nullptr; }
    static bool IsUngrouped(CEmbObj* o) { return o->GetGroup() == nullptr; }
    static bool IsPlainText(CEmbObj* o) {
        return dynamic_cast<CEmbNText*>(o) && !dynamic_cast<CFittedText*>(o) && !IsDeformedText(o);
    }
    static bool IsFittedPathText(CEmbObj* o) { return dynamic_cast<CEmbAText*>(o) != nullptr; }
    static bool IsDeformedText(CEmbObj* o) { return dynamic_cast<CEmbDText*>(o) != nullptr; }
    static bool IsFreePath(CEmbObj* o) {
        auto* path = dynamic_cast<CEmbPath*>(o);
        return path && !path->GetFittedText();
    }

    CEmbObj* Fresh() {
        Design& d = m_Design;
        const int x = Pick(800), y = Pick(800);
        switch (Pick(5)) {
        case 0: {
            const int side = 50 + Pick(100);
            return d.NewRect(x, y, side, Pick(2));
        }
        case 1:
            return d.NewCircle(x, y, 50 + Pick(100));
        case 2:
            return d.NewPunch(x, y);
        case 3:
            return d.NewStitches(x, y);
        default:
            return d.NewText(Pick(2) ? "OH" : "I", x, y);
        }
    }

    // One edit of a random kind, pushed; its state joins the history at the cursor.
    void Edit() {
        Design& d = m_Design;
        Design::Edit edit(d);
        const std::vector<CEmbObj*> all = ObjectsOf(AnyObject);
        if (all.empty()) {
            edit.Run(new CNewCmd(Fresh()));
            Commit(edit);
            return;
        }
        m_nKind = m_bTextForms ? (Pick(3) ? kTextFormKind : 30) : Pick(30);
        switch (m_nKind) {
        case 0: {
            // A gesture: its first part pushed, its continuations merged.
            CEmbObj* target = Pick(all);
            const int dx = Pick(41) - 20, dy = Pick(41) - 20;
            edit.Run(new CMoveCmd(target, dx, dy));
            Commit(edit, TRUE);
            for (int n = Pick(3); n > 0; --n) {
                const int dx = Pick(11) - 5, dy = Pick(11) - 5;
                Design::Edit more(d);
                more.Run(new CMoveCmd(target, dx, dy));
                ASSERT_TRUE(more.Continue(dx, dy));
                m_History.back() = State();
            }
            return;
        }
        case 1: {
            // A selection moves by one offset: linked objects move once, by the first command
            // that reaches them.
            const int dx = Pick(21) - 10, dy = Pick(21) - 10;
            for (CEmbObj* o : all)
                if (Pick(2))
                    edit.Run(new CMoveScaleCmd(o, dx, dy));
            break;
        }
        case 2: {
            static const std::pair<float, float> factors[] = {{2.0f, 2.0f}, {0.5f, 0.5f}, {-1.0f, 1.0f},
                                                              {1.0f, -1.0f}, {2.0f, 0.5f}, {-2.0f, 1.0f}};
            const auto [sx, sy] = factors[Pick(6)];
            const int cx = Pick(1000), cy = Pick(1000);
            // As the view scales a selection: every object, then the marks cleared.
            std::vector<CEmbObj*> scaled;
            for (CEmbObj* o : all) {
                const CRect box = *o->GetShapeRect();
                // Doubling stops before coordinates outgrow the records' 16 bits.
                const bool grows = std::abs(sx) > 1.0f || std::abs(sy) > 1.0f;
                if (grows && (box.Width() > 1500 || box.Height() > 1500 || std::abs(box.left) > 4000 ||
                              std::abs(box.top) > 4000 || std::abs(cx - box.left) > 3000))
                    continue;
                if (Pick(2))
                    scaled.push_back(o);
            }
            for (CEmbObj* o : scaled)
                edit.Run(new CScaleCmd(o, cx, cy, sx, sy));
            for (CEmbObj* o : scaled)
                edit.Run(new CResetFlagCmd(o, TRUE));
            break;
        }
        case 3: {
            std::vector<CEmbObj*> lines = ObjectsOf(IsLine);
            if (lines.empty())
                break;
            auto* line = static_cast<CEmbLine*>(Pick(lines));
            edit.Run(new COpenCloseCmd(line, !line->IsOpen()));
            break;
        }
        case 4: {
            std::vector<CEmbObj*> rects = ObjectsOf(IsRect);
            if (!rects.empty()) {
                auto* rect = static_cast<CEmbRect*>(Pick(rects));
                edit.Run(new CRoundRectRadiusCmd(rect, Pick(3) * 15));
            }
            std::vector<CEmbObj*> circles = ObjectsOf(IsCircle);
            if (!circles.empty()) {
                auto* circle = static_cast<CEmbCirc*>(Pick(circles));
                const int kind = Pick(3), start = Pick(90), end = 180 + Pick(90);
                edit.Run(new CCircleShapeCmd(circle, kind, float(start), float(end)));
            }
            break;
        }
        case 5: {
            std::vector<CEmbObj*> paths = ObjectsOf(IsPath);
            if (paths.empty())
                break;
            CEmbObj* p = Pick(paths);
            switch (Pick(7)) {
            case 0:
                edit.Run(new CLineSewCmd(p, Pick(2)));
                break;
            case 1:
                edit.Run(new CLineKindCmd(p, Pick(8)));
                break;
            case 2:
                edit.Run(new CLineColorCmd(p, Pick(150)));
                break;
            case 3:
                edit.Run(new CRegionSewCmd(p, Pick(2)));
                break;
            case 4:
                edit.Run(new CRegionKindCmd(p, Pick(11)));
                break;
            case 5:
                edit.Run(new CRegionColorCmd(p, Pick(150)));
                break;
            default: {
                CEmbObj* target = Pick(all);
                edit.Run(new CRegion2ColorCmd(target, Pick(150)));
                break;
            }
            }
            break;
        }
        case 6: {
            std::vector<CEmbObj*> punches = ObjectsOf(IsPunch);
            if (punches.empty())
                break;
            CEmbObj* p = Pick(punches);
            edit.Run(new CPunchBlockKindCmd(p, Pick(2) ? REGION_FILL : REGION_SATIN));
            edit.Run(new CPunchColorCmd(p, Pick(150)));
            edit.Run(new CRegionColorCmd(p, Pick(150)));
            CPunchAttributes values;
            CPunchAttrSet apply;
            for (const PunchAttrInfo& info : kPunchAttrTable)
                if (IsPunchIntAttr(info.attr) && Pick(4) == 0) {
                    values.SetInt(info.attr, Pick(60));
                    apply.Set(info.attr);
                }
            edit.Run(new CPunchAttrCmd(static_cast<CEmbPunch*>(p), values, apply));
            break;
        }
        case 7: {
            std::vector<CEmbObj*> paths = ObjectsOf(IsPath);
            if (paths.empty())
                break;
            // The line widths are left out: setting one makes the object's bound rectangle the
            // shape grown by it, and undo grows it by the old width, which is the rectangle the
            // object had only when it followed that width before.
            static constexpr PathAttr widths[] = {PathAttr::LineZigzagWidth, PathAttr::LineMotifHeight,
                                                  PathAttr::LineEVStroke, PathAttr::LineStemWidth,
                                                  PathAttr::LineCandleSize};
            CPathAttributes values;
            CPathAttrSet apply;
            for (const PathAttrInfo& info : kPathAttrTable)
                if (IsIntAttr(info.attr) && std::find(std::begin(widths), std::end(widths), info.attr) == std::end(widths) &&
                    Pick(6) == 0) {
                    values.SetInt(info.attr, 5 + Pick(60));
                    apply.Set(info.attr);
                }
            if (Pick(2)) {
                CPoints line;
                line.Add(CPoint(0, 0));
                line.Add(CPoint(Pick(500), 300));
                CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
                values.GetPattern(PathAttr::RegionTilePat).Add(piece);
                apply.Set(PathAttr::RegionTilePat);
            }
            edit.Run(new CSewAttrCmd(static_cast<CEmbPath*>(Pick(paths)), values, apply));
            break;
        }
        case 8: {
            std::vector<CEmbObj*> paths = ObjectsOf(IsPath);
            if (paths.empty())
                break;
            auto* p = static_cast<CEmbPath*>(Pick(paths));
            const int last = p->GetLastAnchorSegment();
            if (last >= 0) {
                const int which = Pick(4), section = Pick(last + 1), quarters = Pick(5);
                edit.Run(new CPathEntryExitPositonCmd(p, which, section, float(quarters) / 4.0f));
            }
            if (Pick(2)) {
                const int x = Pick(500), y = Pick(500);
                edit.Run(new CMoveSewAttrBasePointCmd(p, CPoint(x, y)));
            }
            break;
        }
        case 9: {
            // The optimisation over consecutive parts of the sewing order.
            const CSewOrderList& order = d.doc.GetSewOrderList();
            if (order.GetCount() < 2)
                break;
            const int at = Pick(int(order.GetCount()) - 1);
            const CSewOrderElement a = order.GetAt(order.FindIndex(at));
            const CSewOrderElement b = order.GetAt(order.FindIndex(at + 1));
            edit.Run(new COptimizeEntryExitPointCmd(a.m_pObject, a.m_nPart, b.m_pObject, b.m_nPart));
            break;
        }
        case 10: {
            const CSewOrderList& order = d.doc.GetSewOrderList();
            if (order.IsEmpty())
                break;
            const CSewOrderElement e = order.GetAt(order.FindIndex(Pick(int(order.GetCount()))));
            if (Pick(2))
                edit.Run(new CChangeThreadCutCmd(e.m_pObject, e.m_nPart));
            else if (!dynamic_cast<CEmbText*>(e.m_pObject))
                edit.Run(new CChangeColorCmd(e.m_pObject, e.m_nPart, UINT(Pick(150))));
            break;
        }
        case 11: {
            // The sewing-order window drags the parts into another order.
            std::vector<CSewOrderElement> entries;
            const CSewOrderList& order = d.doc.GetSewOrderList();
            for (POSITION pos = order.GetHeadPosition(); pos;)
                entries.push_back(order.GetNext(pos));
            std::shuffle(entries.begin(), entries.end(), m_Random);
            CSewOrderList newOrder;
            for (const CSewOrderElement& e : entries)
                newOrder.AddTail(e);
            edit.Run(new CSewOrderChangeCmd(newOrder, order));
            break;
        }
        case 12: {
            std::vector<CEmbObj*> paths = ObjectsOf(IsPath);
            if (paths.empty())
                break;
            CEmbObj* p = Pick(paths);
            const int count = p->GetStampCount();
            switch (count == 0 ? 0 : Pick(4)) {
            case 0:
            {
                const int x = Pick(300), y = Pick(300), w = 20 + Pick(40), h = 20 + Pick(40), angle = Pick(360);
                edit.Run(new CSetStampCmd(p, CStampInfo(nullptr, x, y, w, h, angle)));
            }
                break;
            case 1: {
                const int index = Pick(count);
                edit.Run(new CDeleteStampCmd(p, p->GetStamp(index), index));
                break;
            }
            case 2: {
                const int index = Pick(count);
                CTilePat pattern;
                CPoints line;
                line.Add(CPoint(0, 0));
                line.Add(CPoint(Pick(1024), 1024));
                CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
                pattern.Add(piece);
                edit.Run(new CChangeStampTilePatCmd(p, index, p->GetStamp(index).m_TilePat, pattern));
                break;
            }
            default:
            {
                const int index = Pick(count), dx = Pick(21) - 10, dy = Pick(21) - 10, dw = Pick(11) - 5,
                          dh = Pick(11) - 5, dangle = Pick(61) - 30;
                edit.Run(new CChangeStampParamsCmd(p, index, dx, dy, dw, dh, dangle));
            }
                break;
            }
            break;
        }
        case 13: {
            CWordArray trims;
            for (int n = Pick(3); n > 0; --n)
                trims.Add(WORD(Pick(2)));
            edit.Run(new CNewCmd(Fresh(), trims.GetSize() ? &trims : nullptr));
            break;
        }
        case 14:
        case 15: {
            // Deletions, the predecessor of each taken when it is made, as the view does; the
            // view deletes a group's members only after dissolving the group.
            for (int n = 1 + Pick(2); n > 0; --n) {
                std::vector<CEmbObj*> left = ObjectsOf(IsUngrouped);
                if (left.empty())
                    break;
                edit.Run(new CDeleteCmd(Pick(left), d.doc.m_ObjList));
            }
            break;
        }
        case 16: {
            // An insertion next to a reference, now and then as the result of a division that
            // replaces the reference. The results are outlines, as those of a division are (every
            // entry of a reference is copied only when it is an outline too), or stitch data
            // inserted one colour part at a time: its second part by a second insertion.
            // A name field's blocks stay whole: nothing is put between its letters.
            std::vector<CEmbObj*> loose;
            for (CEmbObj* o : ObjectsOf(IsUngrouped))
                if (!d.doc.m_NameDropList.Find(o))
                    loose.push_back(o);
            if (loose.empty())
                break;
            CEmbObj* reference = Pick(loose);
            const int kind = Pick(3);
            const int x = Pick(800), y = Pick(800), side = 60 + Pick(100);
            CEmbObj* inserted = kind == 0   ? static_cast<CEmbObj*>(d.NewRect(x, y, side))
                                : kind == 1 ? static_cast<CEmbObj*>(d.NewCircle(x, y, side))
                                            : static_cast<CEmbObj*>(d.NewStitches(x, y));
            const int referencePart = IsPath(reference) ? Pick(4) - (kind == 2 ? 0 : 1) : 0;
            const BOOL before = Pick(2);
            if (Pick(2))
                edit.Run(new CInsertCmd(inserted, reference, referencePart, 0, before));
            else
                edit.Run(new CInsert2Cmd(inserted, reference, referencePart, Pick(2), 0, before));
            if (kind == 2 && Pick(2))
                edit.Run(new CInsertCmd(inserted, reference, referencePart, 1, !before));
            if (Pick(3) == 0) {
                edit.Run(new CDeleteCmd(reference, d.doc.m_ObjList));
                edit.Run(new CRegionsplitCmd);
            }
            break;
        }
        case 17: {
            // Grouping ungrouped objects and outermost groups.
            std::vector<CEmbObj*> loose = ObjectsOf(IsUngrouped);
            CObList members, subGroups;
            for (CEmbObj* o : loose)
                if (Pick(3) == 0)
                    members.AddTail(o);
            const CObList& groups = d.doc.m_GroupList;
            for (POSITION pos = groups.GetHeadPosition(); pos;) {
                auto* g = static_cast<CGroupObject*>(groups.GetNext(pos));
                if (!g->GetParentGroup() && Pick(3) == 0)
                    subGroups.AddTail(g);
            }
            if (members.GetCount() + subGroups.GetCount() < 2)
                break;
            edit.Run(new CGroupCmd(new CGroupObject, members, subGroups, d.doc.m_ObjList));
            break;
        }
        case 18: {
            // Ungrouping brings the group back at the end of the group list: the last one, so that
            // the undo is exact.
            if (d.doc.m_GroupList.IsEmpty())
                break;
            auto* last = static_cast<CGroupObject*>(d.doc.m_GroupList.GetTail());
            if (!last->GetParentGroup())
                edit.Run(new CUnGroupCmd(last));
            break;
        }
        case 19: {
            // The last member of a group replaced (undo appends the old member again).
            if (d.doc.m_GroupList.IsEmpty())
                break;
            auto* group = static_cast<CGroupObject*>(d.doc.m_GroupList.GetHead());
            CObList* members = nullptr;
            group->GetMemberLists(&members, nullptr);
            std::vector<CEmbObj*> loose = ObjectsOf(IsUngrouped);
            if (members->IsEmpty() || loose.empty())
                break;
            auto* old = static_cast<CEmbObj*>(members->GetTail());
            if (Pick(2)) {
                edit.Run(new CReplaceGroupMemberCmd(group, old, Pick(loose)));
            } else {
                CObList fresh;
                for (CEmbObj* o : loose)
                    if (Pick(2))
                        fresh.AddTail(o);
                edit.Run(new CReplaceGroupMemberCmd(group, old, fresh));
            }
            break;
        }
        case 20: {
            std::vector<CEmbObj*> texts = ObjectsOf(IsPathText);
            if (!texts.empty()) {
                auto* text = static_cast<PathText*>(Pick(texts));
                edit.Run(new CMoveOnPathCmd(text, float(Pick(9) - 4) / 8.0f));
            }
            break;
        }
        case 21: {
            std::vector<CEmbObj*> stitches = ObjectsOf(IsStitches);
            if (!stitches.empty()) {
                auto* object = static_cast<CEmbOne*>(Pick(stitches));
                const int cx = Pick(500), cy = Pick(500);
                edit.Run(new CKeepPatternScaleCmd(object, cx, cy, 2.0f, 2.0f));
            }
            break;
        }
        case 22: {
            UserHoopInfo hoop;
            hoop.nWidthMM = 40 + Pick(200);
            hoop.strComment = Pick(2) ? "left" : "right";
            const int custom = Pick(2), sheet = Pick(28), rotate = Pick(2), width = 100 + Pick(300),
                      height = 100 + Pick(300), partial = Pick(10), quarters = Pick(40), bk = Pick(20), pg = Pick(20);
            edit.Run(new CChangeDesignPageCmd(custom, sheet, hoop, rotate, width, height, partial,
                                              float(quarters) / 4.0f, bk, pg));
            break;
        }
        case kTextFormKind:
            for (int n = 1 + Pick(3); n > 0; --n)
                TextFormEdit(edit);
            break;
        case 24:
            OutlinePointEdit(edit);
            break;
        case 25:
            PunchPointEdit(edit);
            break;
        case 26:
            StitchPointEdit(edit);
            break;
        case 27:
            HoleEdit(edit);
            break;
        case 28:
        case 29:
            TextEdit(edit);
            break;
        default: {
            // Among the text forms only outlines move (carrying their texts): a deformed text's
            // placement has fractions, and its move and back is the inverse in floating point.
            const std::vector<CEmbObj*> movable = m_bTextForms ? ObjectsOf(IsPath) : all;
            if (movable.empty())
                break;
            CEmbObj* target = Pick(movable);
            const int dx = Pick(101) - 50, dy = Pick(101) - 50;
            edit.Run(new CMoveCmd(target, dx, dy));
            break;
        }
        }
        Commit(edit);
    }

    // Some of the indexes below count, ascending, without repeats.
    CDWordArray SomeIndexes(int count, int atMost) {
        CDWordArray indexes;
        for (int i = 0; i < count && indexes.GetSize() < atMost; ++i)
            if (Pick(3) == 0)
                indexes.Add(DWORD(i));
        if (indexes.IsEmpty() && count > 0)
            indexes.Add(DWORD(Pick(count)));
        return indexes;
    }
    CAnchorPoint SomeAnchor(const CAnchorPoint& near) {
        CAnchorPoint a = near;
        a.Move(Pick(21) - 10, Pick(21) - 10);
        a.m_ctrl1.SetPoint(a.x - Pick(30), a.y + Pick(30) - 15);
        a.m_ctrl2.SetPoint(a.x + Pick(30), a.y + Pick(30) - 15);
        a.m_nFlags = Pick(2) * CAnchorPoint::FlagCtrl1 | Pick(2) * CAnchorPoint::FlagCtrl2 | Pick(3) * 4;
        return a;
    }

    // The point edits of the point-edit tool on an outline line.
    void OutlinePointEdit(Design::Edit& edit) {
        std::vector<CEmbObj*> lines = ObjectsOf(IsLine);
        if (lines.empty())
            return;
        auto* line = static_cast<CEmbLine*>(Pick(lines));
        const int n = line->GetPointCount();
        auto anchorAt = [&](int i) {
            CAnchorPoint a;
            line->GetAnchorPoint(i, a);
            return a;
        };
        const int index = Pick(n);
        switch (Pick(5)) {
        case 0:
            edit.Run(new CMovePointCmd(line, Pick(21) - 10, Pick(21) - 10, SomeIndexes(n, n)));
            break;
        case 1:
            if (n > 3) {
                // Given in any order, at least two points left.
                CDWordArray indexes = SomeIndexes(n, n - 2);
                if (indexes.GetSize() > 1 && Pick(2))
                    std::swap(indexes[0], indexes[indexes.GetSize() - 1]);
                edit.Run(new CDeletePointCmd(line, indexes));
            }
            break;
        case 2: {
            const int previous = index == 0 ? n - 1 : index - 1;
            edit.Run(new CAddPointCmd(line, SomeAnchor(anchorAt(index)), SomeAnchor(anchorAt(previous)),
                                      SomeAnchor(anchorAt(index)), index));
            break;
        }
        case 3:
            switch (Pick(5)) {
            case 0:
                edit.Run(new CToStraightLineCmd(line, index));
                break;
            case 1:
                edit.Run(new CToCurvedLineCmd(line, index));
                break;
            case 2:
                edit.Run(new CToSmoothPointCmd(line, index));
                break;
            case 3:
                edit.Run(new CToSymmetryPointCmd(line, index));
                break;
            default:
                edit.Run(new CToCuspPointCmd(line, index));
                break;
            }
            break;
        default: {
            CAnchorPoint moved = anchorAt(index);
            const CAnchorPoint shaped = SomeAnchor(moved);
            moved.m_ctrl1 = shaped.m_ctrl1;
            moved.m_ctrl2 = shaped.m_ctrl2;
            moved.m_nFlags |= CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
            edit.Run(new CMoveControlPointCmd(line, index, moved));
            break;
        }
        }
    }

    // The point edits on a punched object, whose figures here are single blocks.
    void PunchPointEdit(Design::Edit& edit) {
        std::vector<CEmbObj*> punches = ObjectsOf(IsPunch);
        if (punches.empty())
            return;
        auto* punch = static_cast<CEmbPunch*>(Pick(punches));
        const int n = punch->GetPointCount();
        const int index = Pick(n);
        switch (Pick(9)) {
        case 0:
            edit.Run(new CMovePunchPointCmd(punch, Pick(21) - 10, Pick(21) - 10, SomeIndexes(n, n)));
            break;
        case 1: {
            // With their partners on the other rail, as the view selects block points.
            CDWordArray indexes = SomeIndexes(n, 2);
            punch->AddPairedBlockPoints(indexes);
            edit.Run(new CDeletePunchPointCmd(punch, indexes));
            break;
        }
        case 2: {
            // A pair put into the rails before pair k.
            if (n < 4 || n % 2 != 0)
                break;
            const int i0 = 2 * (1 + Pick(n / 2 - 1)), i1 = i0 + 1;
            const CAnchorPoint a0 = punch->GetAnchorPoint(i0 - 2), b0 = punch->GetAnchorPoint(i0);
            const CAnchorPoint a1 = punch->GetAnchorPoint(i1 - 2), b1 = punch->GetAnchorPoint(i1);
            CAnchorPoint m0 = a0, m1 = a1;
            m0.x = (a0.x + b0.x) / 2 + Pick(5);
            m0.y = (a0.y + b0.y) / 2;
            m1.x = (a1.x + b1.x) / 2;
            m1.y = (a1.y + b1.y) / 2 + Pick(5);
            const CAddPunchPointCmd::Triple t0 = {SomeAnchor(a0), m0, SomeAnchor(b0)};
            const CAddPunchPointCmd::Triple t1 = {SomeAnchor(a1), m1, SomeAnchor(b1)};
            CDWordArray pair;
            pair.Add(DWORD(i0));
            pair.Add(DWORD(i1));
            edit.Run(new CAddPunchPointCmd(punch, pair, &t0, &t1));
            break;
        }
        case 3:
            edit.Run(new CToStraightPunchLineCmd(punch, index));
            break;
        case 4:
            edit.Run(new CToCurvedPunchLineCmd(punch, index));
            break;
        case 5:
            edit.Run(new CToSmoothPunchPointCmd(punch, index));
            break;
        case 6:
            edit.Run(new CToSymmetryPunchPointCmd(punch, index));
            break;
        case 7:
            edit.Run(new CToCuspPunchPointCmd(punch, index));
            break;
        default: {
            CAnchorPoint moved = punch->GetAnchorPoint(index);
            const CAnchorPoint shaped = SomeAnchor(moved);
            moved.m_ctrl1 = shaped.m_ctrl1;
            moved.m_ctrl2 = shaped.m_ctrl2;
            edit.Run(new CMovePunchControlPointCmd(punch, index, moved, Pick(2)));
            break;
        }
        }
    }

    // The point edits on stitch data, the list-level ones changing the sewing order when a
    // colour part goes.
    void StitchPointEdit(Design::Edit& edit) {
        std::vector<CEmbObj*> stitches = ObjectsOf(IsStitches);
        if (stitches.empty())
            return;
        auto* object = static_cast<CEmbOne*>(Pick(stitches));
        const int n = object->GetPointCount();
        if (n == 0)
            return;
        const CPoint point(Pick(100), Pick(100));
        switch (Pick(4)) {
        case 0:
            edit.Run(new CMoveStitchPointCmd(object, Pick(21) - 10, Pick(21) - 10, SomeIndexes(n, n)));
            break;
        case 1: {
            CDWordArray indexes;
            if (Pick(2))
                object->SelectPartPoints(Pick(object->GetPartCount(0)), indexes);
            else
                indexes = SomeIndexes(n, 3);
            edit.Run(new CDeleteStitchPointCmd(object, indexes));
            break;
        }
        case 2:
            edit.Run(new CAddStitchPointCmd(object, point, Pick(n + 1)));
            break;
        default:
            edit.Run(new CInsertFeedSegmentCmd(object, point, Pick(n)));
            break;
        }
    }

    // Paths made holes of an outer path that is no hole, or released from it; now and then a path
    // that already is a hole, or a path that is none.
    void HoleEdit(Design::Edit& edit) {
        std::vector<CEmbObj*> outers, free;
        for (CEmbObj* o : ObjectsOf(IsPath)) {
            auto* path = static_cast<CEmbPath*>(o);
            if (!path->IsDoughnutHole())
                outers.push_back(o);
            if (!path->IsInDoughnut())
                free.push_back(o);
        }
        if (outers.empty())
            return;
        auto* outer = static_cast<CEmbPath*>(Pick(outers));
        CObList holes, listed;
        outer->GetDoughnutHoles(holes);
        for (POSITION pos = holes.GetHeadPosition(); pos;) {
            CObject* hole = holes.GetNext(pos);
            if (Pick(2))
                listed.AddTail(hole);
        }
        if (Pick(2)) {
            for (CEmbObj* o : free)
                if (o != outer && Pick(3) == 0)
                    listed.AddTail(o);
            if (!listed.IsEmpty())
                edit.Run(new CSetDoughnutCmd(outer, listed));
        } else {
            if (!free.empty() && Pick(3) == 0 && Pick(free) != outer)
                listed.AddTail(free.front() == outer ? free.back() : free.front());
            if (!listed.IsEmpty())
                edit.Run(new CClearDoughnutCmd(outer, listed));
        }
    }

    // The text commands on plain texts and texts on paths.
    void TextEdit(Design::Edit& edit) {
        std::vector<CEmbText*> texts;
        for (CEmbObj* o : m_Design.Objects())
            if (auto* text = dynamic_cast<CEmbText*>(o); text && text->GetLetterCount() > 0)
                texts.push_back(text);
        if (texts.empty())
            return;
        CEmbText* text = Pick(texts);
        const int n = text->GetLetterCount();
        CDWordArray letters = SomeIndexes(n, n);
        if (text->IsFrame()) {
            FramedTextEdit(edit, text, letters);
            return;
        }
        if (auto* monogram = dynamic_cast<CEmbMText*>(text)) {
            MonogramEdit(edit, monogram, letters);
            return;
        }
        // Heights are left out: they pass through the letters' design units, and on a text whose
        // placement is not the identity their undo is the inverse in floating point.
        switch (Pick(7)) {
        case 0: {
            CLetterSewAttrChange change;
            if (Pick(2)) {
                change.RegionDensity.m_bApply = TRUE;
                change.RegionDensity.m_Values.assign(size_t(letters.GetSize()), 20 + Pick(40));
            }
            if (Pick(2)) {
                change.LineZigzagWidth.m_bApply = TRUE;
                change.LineZigzagWidth.m_Values.assign(size_t(letters.GetSize()), 10 + Pick(40));
            }
            if (Pick(2)) {
                CPoints line;
                line.Add(CPoint(0, 0));
                line.Add(CPoint(Pick(1024), 1024));
                CTilePat pattern;
                CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
                pattern.Add(piece);
                change.RegionTilePat.m_bApply = TRUE;
                change.RegionTilePat.m_Values.assign(size_t(letters.GetSize()), pattern);
            }
            edit.Run(new CTextSewAttrCmd(text, letters, change, Pick(2), Pick(3), Pick(2), Pick(3)));
            break;
        }
        case 1:
            switch (Pick(6)) {
            case 0:
                edit.Run(new CTextColorCmd(text, UINT(Pick(150)), letters));
                break;
            case 1:
                edit.Run(new CTextLineColorCmd(text, UINT(Pick(150))));
                break;
            case 2:
                edit.Run(new CTextLineSewCmd(text, Pick(2), letters));
                break;
            case 3:
                edit.Run(new CTextRegionSewCmd(text, Pick(2), letters));
                break;
            case 4:
                edit.Run(new CTextKindCmd(text, Pick(3), letters));
                break;
            default:
                edit.Run(new CTextLineKindCmd(text, Pick(4), letters));
                break;
            }
            break;
        case 2:
            edit.Run(new CTextAttrCmd(text, letters, Pick(2), float(Pick(21) - 10), Pick(2),
                                      float(Pick(21) - 10), Pick(2), float(Pick(90))));
            break;
        case 3:
            edit.Run(new CTextAttrCmd(text, FALSE, 0, FALSE, 0, FALSE, 0, Pick(2), float(Pick(20)), Pick(2),
                                      float(80 + Pick(40)), Pick(2), Pick(2), Pick(2), Pick(3)));
            break;
        case 4: {
            CLetterList replacement;
            const char* contents = Pick(2) ? "OHI" : "IO";
            for (const char* c = contents; *c; ++c)
                replacement.push_back(lettertest::FontLetter(
                    0, WORD(*c), 100.0f, m_Design.host.m_Fonts.m_Shapes[{0, WORD(*c)}], UINT(Pick(150))));
            edit.Run(
                new CEditTextCmd(text, std::move(replacement), Pick(2) ? CLineStarts{0, 1} : CLineStarts{}));
            break;
        }
        case 5:
            edit.Run(new CTextFontCmd(text, Pick(2), nullptr, letters));
            break;
        default:
            edit.Run(new CTextShiftPosCmd(text, float(2 * (Pick(21) - 10))));
            break;
        }
    }

    // A monogram's fonts (positional or not, so that its codes move), its letters' values and its
    // contents: letters of a font that is not positional under their plain codes.
    void MonogramEdit(Design::Edit& edit, CEmbMText* monogram, const CDWordArray& letters) {
        static const int fonts[] = {400, 401, 410, 411};
        switch (Pick(7)) {
        case 0:
            edit.Run(new CMonogramTextFontCmd(monogram, fonts[Pick(4)], nullptr, letters));
            break;
        case 1:
            edit.Run(new CMonogramTextColorCmd(monogram, UINT(Pick(150)), letters));
            break;
        case 2:
            edit.Run(new CMonogramLineColorCmd(monogram, UINT(Pick(150)), letters));
            break;
        case 3:
            edit.Run(new CMonogramLineSewCmd(monogram, Pick(2), letters));
            break;
        case 4:
            edit.Run(new CMonogramRegionSewCmd(monogram, Pick(2), letters));
            break;
        case 5:
            edit.Run(new CMonogramTextKindCmd(monogram, Pick(3), letters));
            break;
        default: {
            CLetterList replacement;
            for (int k = 1 + Pick(3); k > 0; --k)
                replacement.push_back(lettertest::FontLetter(410, WORD('A' + Pick(3)), 100.0f, lettertest::ShapeO(),
                                                             UINT(Pick(150))));
            edit.Run(new CEditMonogramContentsCmd(monogram, std::move(replacement), CLineStarts{}));
            break;
        }
        }
    }

    // A frame text's letters hold one value of each kind that these commands change (all letters
    // take the first entry's, undo the first letter's former value), so they undo exactly; its
    // contents and fonts are left alone.
    void FramedTextEdit(Design::Edit& edit, CEmbText* text, const CDWordArray& letters) {
        switch (Pick(6)) {
        case 0:
            edit.Run(new CTextColorCmd(text, UINT(Pick(150)), letters));
            break;
        case 1:
            edit.Run(new CTextLineColorCmd(text, UINT(Pick(150)), letters));
            break;
        case 2:
            edit.Run(new CTextLineSewCmd(text, Pick(2), letters));
            break;
        case 3:
            edit.Run(new CTextRegionSewCmd(text, Pick(2)));
            break;
        case 4:
            edit.Run(new CTextKindCmd(text, Pick(3), letters));
            break;
        default:
            edit.Run(new CTextLineKindCmd(text, Pick(4), letters));
            break;
        }
    }

    // A text fitted to a free path or released from it, or its placement changed; a text deformed
    // (again) or undeformed, an envelope's rate changed or an envelope turned (which does nothing).
    // An arc's rate and rotation move its circle in floating point, and their undo is the inverse
    // there: the arc kinds' own tests have them.
    void TextFormEdit(Design::Edit& edit) {
        CObList& objects = m_Design.doc.m_ObjList;
        switch (Pick(4)) {
        case 0: {
            std::vector<CEmbObj*> texts = ObjectsOf(IsPlainText), paths = ObjectsOf(IsFreePath);
            if (!texts.empty() && !paths.empty())
                edit.Run(new CFitTextToPathCmd(static_cast<CEmbText*>(Pick(texts)), static_cast<CEmbPath*>(Pick(paths)),
                                               Pick(3), Pick(3), Pick(2), Pick(2), objects));
            break;
        }
        case 1: {
            std::vector<CEmbObj*> texts = ObjectsOf(IsFittedPathText);
            if (texts.empty())
                break;
            auto* text = static_cast<CEmbAText*>(Pick(texts));
            if (Pick(2)) {
                edit.Run(new CReleaseTextFromPathCmd(text, objects));
            } else {
                // Not the scaled alignment: each layout of it scales the placement again by a
                // factor that is 1 only up to rounding, so a move of its path and back drifts.
                static const int alignments[] = {CEmbAText::AlignStart, CEmbAText::AlignCentre, CEmbAText::AlignEnd,
                                                 CEmbAText::AlignSpaced};
                edit.Run(new CFitTextToPathAttrCmd(text, alignments[Pick(4)], Pick(3), Pick(2), Pick(2),
                                                   float(Pick(5)) / 4.0f));
            }
            break;
        }
        case 2: {
            std::vector<CEmbObj*> texts = ObjectsOf(IsPlainText), deformed = ObjectsOf(IsDeformedText);
            texts.insert(texts.end(), deformed.begin(), deformed.end());
            if (!texts.empty())
                edit.Run(new CSetDeformTextCmd(static_cast<CEmbText*>(Pick(texts)), Pick(26), float(10 + Pick(60)),
                                               objects));
            break;
        }
        default: {
            std::vector<CEmbObj*> deformed = ObjectsOf(IsDeformedText);
            if (deformed.empty())
                break;
            auto* text = static_cast<CEmbDText*>(Pick(deformed));
            const int choice = CEmbDText::IsArcKind(text->GetDeformKind()) ? 0 : Pick(3);
            if (choice == 0)
                edit.Run(new CClearDeformTextCmd(text, objects));
            else if (choice == 1)
                edit.Run(new CDeformRateCmd(text, float(10 + Pick(60))));
            else
                edit.Run(new CDeformArcRotateCmd(text, float(Pick(8) * 45)));
            break;
        }
        }
    }

    void Commit(Design::Edit& edit, BOOL gestureStart = FALSE) {
        edit.Push(gestureStart);
        m_History.resize(m_nCursor + 1);
        m_History.push_back(State());
        m_Kinds.resize(m_nCursor + 1);
        m_Kinds.push_back(m_nKind);
        ++m_nCursor;
    }

    std::mt19937 m_Random;
    Design m_Design;
    std::vector<std::string> m_History;
    std::vector<int> m_Kinds; // which kind of edit made each state, for the failure messages
    int m_nKind = -1;
    size_t m_nCursor = 0;
    bool m_bTextForms = false;
    bool m_bMonogram = false;
    static constexpr int kTextFormKind = 32;
};

} // namespace

TEST(RandomizedUndoTest, EveryStateComesBackByteForByte) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        RandomEdits edits(seed);
        edits.Run(300);
        if (HasFatalFailure())
            return;
    }
}

// The texts of the design replaced by texts on a path and deformed texts and back, again and
// again, objects moved in between.
TEST(RandomizedUndoTest, TextFormsComeBackByteForByte) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        RandomEdits edits(seed, true);
        edits.Run(300);
        if (HasFatalFailure())
            return;
    }
}

// The same mix of edits on a design that also holds a monogram: its fonts move its codes, its
// contents change in and out of the positional fonts.
TEST(RandomizedUndoTest, AMonogramComesBackByteForByte) {
    for (unsigned seed : {5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        RandomEdits edits(seed, false, true);
        edits.Run(300);
        if (HasFatalFailure())
            return;
    }
}
