// What the command tests share: the recording fake of the design's services with a view that
// keeps its selection, a fake document with the four lists, design objects of every kind that
// count their deletions, an edit that runs commands as the view's operations do, and a snapshot
// of a design (every object's memory record, its links, and the four lists in order).
#pragma once

#include "editor/model/commands/Age.h"
#include "editor/model/commands/EditCmd.h"
#include "editor/model/commands/EditDocument.h"
#include "editor/model/commands/UndoManager.h"

#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "testsupport/FakeDesignServices.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace cmdtest {

// ---- The services: the recording fake, whose view keeps its selection as the editing view
// does (an object selected already keeps its place, a marked one is never selected), with the
// built-in sewing as the document's defaults and a fake of the fonts.
class Host : public testsupport::FakeDesignServices {
public:
    Host() {
        m_Default.m_Attr = CPathAttributes::BuiltIn(0);
        m_Default.m_bLineSew = TRUE;
        m_Default.m_bRegionSew = TRUE;
        m_pDefaultSewing = &m_Default;
        m_pPunchSewing = &m_Punch;
        // Every colour the tests use is a thread of the design, as the records need.
        for (UINT id = 0; id < 200; ++id)
            m_Threads.push_back(id);
    }
    CDesignServices Services() {
        CDesignServices services = FakeDesignServices::Services();
        services.pFonts = &m_Fonts;
        return services;
    }
    void AddToSelection(CEmbObj* object, BOOL pointEdit) override {
        FakeDesignServices::AddToSelection(object, pointEdit);
        if (!object->GetMarker() && !m_Selection.Find(object))
            m_Selection.AddTail(object);
    }
    void RemoveFromSelection(CEmbObj* object) override {
        FakeDesignServices::RemoveFromSelection(object);
        if (POSITION pos = m_Selection.Find(object))
            m_Selection.RemoveAt(pos);
    }

    CPathSewing m_Default;
    CPunchSewing m_Punch;
    lettertest::FakeFonts m_Fonts;
};

// ---- The document: the four lists (it owns what the object and group lists hold), the page,
// and the profile; what the store tells it is counted.
class Document : public IEditDocument {
public:
    explicit Document(Host& host) : m_Host(host), m_Services(host.Services()) {}
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document() override { DeleteContents(); }

    void DeleteContents() {
        while (!m_ObjList.IsEmpty())
            delete m_ObjList.RemoveHead();
        while (!m_GroupList.IsEmpty())
            delete m_GroupList.RemoveHead();
        m_NameDropList.RemoveAll();
        m_Host.m_SewOrder.RemoveAll();
    }

    CObList& GetObjList() override { return m_ObjList; }
    CObList& GetGroupList() override { return m_GroupList; }
    CSewOrderList& GetSewOrderList() override { return m_Host.m_SewOrder; }
    CObList& GetNameDropList() override { return m_NameDropList; }
    const CDesignServices& GetDesignServices() const override { return m_Services; }
    void SetModifiedFlag(BOOL modified) override {
        m_bModified = modified;
        ++m_nModifiedSets;
    }
    void InvalidateStitchData() override { ++m_nCacheInvalidations; }
    CString UpdateStatusText() override {
        ++m_nStatusTexts;
        return CString();
    }
    void ReselectGroups(const CObList& groups) override {
        m_ReselectedGroups.emplace_back();
        for (POSITION pos = groups.GetHeadPosition(); pos;) {
            auto* group = static_cast<CGroupObject*>(groups.GetNext(pos));
            m_ReselectedGroups.back().push_back(group);
            group->GetRootGroup()->Select(m_Services, TRUE);
        }
    }
    void GetSheet(int* custom, int* sheetId, UserHoopInfo* userHoop, int* rotate, CSize* customSize,
                  int* partialHoopId, float* overlap, int* bkColor, int* pgColor) const override {
        *custom = m_Page.custom;
        *sheetId = m_Page.sheetId;
        *userHoop = m_Page.userHoop;
        *rotate = m_Page.rotate;
        *customSize = CSize(m_Page.width, m_Page.height);
        *partialHoopId = m_Page.partial;
        *overlap = m_Page.overlap;
        *bkColor = m_Page.bk;
        *pgColor = m_Page.pg;
    }
    void SetSheet(int custom, int sheetId, UserHoopInfo userHoop, int rotate, int width, int height, int partial,
                  float overlap, int bk, int pg) override {
        m_Page = Page{custom, sheetId, userHoop, rotate, width, height, partial, overlap, bk, pg};
    }
    void WriteProfileInt(LPCTSTR section, LPCTSTR key, int value) override {
        m_ProfileWrites.push_back({std::string(section) + "/" + key, std::to_string(value)});
    }
    void WriteProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value) override {
        m_ProfileWrites.push_back({std::string(section) + "/" + key, value});
    }

    struct Page {
        int custom = 0;
        int sheetId = 0;
        UserHoopInfo userHoop;
        int rotate = 0;
        int width = 200;
        int height = 200;
        int partial = 0;
        float overlap = 10.0f;
        int bk = 7;
        int pg = 19;
    };

    Host& m_Host;
    CDesignServices m_Services;
    CObList m_ObjList;
    CObList m_GroupList;
    CObList m_NameDropList;
    BOOL m_bModified = FALSE;
    int m_nModifiedSets = 0;
    int m_nCacheInvalidations = 0;
    int m_nStatusTexts = 0;
    std::vector<std::vector<CGroupObject*>> m_ReselectedGroups;
    Page m_Page;
    std::vector<std::pair<std::string, std::string>> m_ProfileWrites;
};

// ---- Objects that count their deletions.
template <class Object> class Counted : public Object {
public:
    template <class... Args>
    explicit Counted(int* deaths, Args&&... args) : Object(std::forward<Args>(args)...), m_pDeaths(deaths) {}
    ~Counted() override { ++*m_pDeaths; }

private:
    int* m_pDeaths;
};

inline CPoints PointsOf(std::initializer_list<CPoint> points) {
    CPoints list;
    for (const CPoint& p : points)
        list.Add(p);
    return list;
}

inline CSewSeg StitchRun(UINT color, std::initializer_list<CPoint> points) {
    return CSewSeg(SewSegStitch, color, PointsOf(points), 1);
}

// A stitch-data object of two colour parts, its extent the stitches' box.
inline CSew TwoColourStitches(int x, int y) {
    CSew sew;
    sew.InsertAt(0, StitchRun(5, {CPoint(x, y), CPoint(x + 30, y), CPoint(x + 30, y + 30)}));
    sew.InsertAt(1, StitchRun(9, {CPoint(x + 30, y + 30), CPoint(x, y + 40), CPoint(x + 10, y + 60)}));
    return sew;
}
inline CMask ExtentOf(const CSew& sew) {
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    return mask;
}

// A punched figure of one satin block.
inline CSewFig BlockFigure(int x, int y) {
    CSewFig fig;
    fig.Add(lettertest::Column({{CPoint(x, y), CPoint(x, y + 20)},
                                {CPoint(x + 40, y), CPoint(x + 40, y + 20)},
                                {CPoint(x + 80, y + 10), CPoint(x + 80, y + 30)}}));
    return fig;
}

// ---- A text on a path as the commands see one: a text that is the path's fitted text.
class PathText : public CEmbNText, public CFittedText {
public:
    PathText(const CDesignServices& services, CLetterList letters, int x, int y)
        : CEmbNText(services, std::move(letters), CLineStarts{}, x, y, 0, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1) {}
    CEmbObj* GetTextObject() override { return this; }
    void RecalcLayout() override {
        ++m_nLayouts;
        CEmbNText::RecalcLayout();
    }
    void SetMovedMark(BOOL moved) override { m_bMovedMark = moved; }
    void MoveAlongPath(float change) override {
        m_fOffset += change;
        RecalcLayout();
    }
    // Moving a path text moves it once per operation, as the mark says.
    void Move(int dx, int dy) override {
        if (m_bMovedMark)
            return;
        m_bMovedMark = TRUE;
        CEmbNText::Move(dx, dy);
    }

    int m_nLayouts = 0;
    BOOL m_bMovedMark = FALSE;
    float m_fOffset = 0.0f;
};

// ---- A design on the fake services, with a store, and the objects it makes.
class Design {
public:
    explicit Design(int maxUndoSteps = 20) : store(maxUndoSteps) {
        host.m_Fonts.m_Shapes[{0, 'H'}] = lettertest::ShapeH();
        host.m_Fonts.m_Shapes[{0, 'I'}] = lettertest::ShapeI();
        host.m_Fonts.m_Shapes[{0, 'O'}] = lettertest::ShapeO();
    }
    ~Design() {
        // The store first: what its commands own is out of the document's lists.
        store.Clear();
        doc.DeleteContents();
    }

    const CDesignServices& Services() const { return doc.m_Services; }

    // Objects made in the design; Add also puts them into the lists as a loaded design has them.
    CEmbRect* NewRect(int x, int y, int side = 100, BOOL rounded = FALSE) {
        return new Counted<CEmbRect>(&deaths, Services(), CRect(x, y, x + side, y + side), rounded);
    }
    // Its rectangles those of its outline, as the tools make lines.
    CEmbLine* NewLine(std::initializer_list<CPoint> points, BOOL open) {
        auto* line = new Counted<CEmbLine>(&deaths, Services(), CRect(0, 0, 100, 100), PointsOf(points), open);
        line->UpdateShapeRect();
        return line;
    }
    CEmbCirc* NewCircle(int x, int y, int side = 100) {
        return new Counted<CEmbCirc>(&deaths, Services(), CRect(x, y, x + side, y + side), 0);
    }
    CEmbPunch* NewPunch(int x, int y) {
        return new Counted<CEmbPunch>(&deaths, Services(), CRect(x, y, x + 80, y + 30), BlockFigure(x, y));
    }
    CEmbOne* NewStitches(int x, int y) {
        const CSew sew = TwoColourStitches(x, y);
        return new Counted<CEmbOne>(&deaths, Services(), sew, ExtentOf(sew), 1);
    }
    // A text of the letters of the string in font 0 (H, I and O have shapes).
    CEmbNText* NewText(const char* text, int x, int y) {
        auto* made = new Counted<CEmbNText>(&deaths, Services(), Letters(text), CLineStarts{}, x, y, 0, 100, 0, FALSE,
                                            0, 0, FALSE, FALSE, 1, 1);
        made->RecalcLayout();
        return made;
    }
    PathText* NewPathText(const char* text, int x, int y) {
        auto* made = new Counted<PathText>(&deaths, Services(), Letters(text), x, y);
        made->CEmbNText::RecalcLayout();
        return made;
    }
    // A monogram of the codes in the font at (500, 500). The monogram fonts 400, 401, 410 and 411
    // have a shape under every code from A to C shifted by 64, so that a code a wrong shift gives
    // still loads and the codes themselves show the fault.
    CEmbMText* NewMonogram(int font, std::initializer_list<WORD> codes) {
        for (int f : {400, 401, 410, 411})
            for (WORD c = 'A'; c <= 'C' + 64; ++c)
                host.m_Fonts.m_Shapes[{f, c}] = lettertest::ShapeO();
        CLetterList letters;
        for (WORD c : codes)
            letters.push_back(lettertest::FontLetter(font, c, 100.0f, lettertest::ShapeO()));
        auto* monogram = new Counted<CEmbMText>(&deaths, Services(), std::move(letters), FALSE, 0, CLineStarts{}, 500,
                                                500, 0, 100, 0, FALSE, 0, 0);
        monogram->RecalcLayout();
        return monogram;
    }
    CLetterList Letters(const char* text) {
        CLetterList letters;
        for (const char* c = text; *c; ++c)
            letters.push_back(lettertest::FontLetter(0, WORD(*c), 100.0f, host.m_Fonts.m_Shapes[{0, WORD(*c)}],
                                                     UINT(5 + (c - text))));
        return letters;
    }
    // Appends the object to the object list and its parts to the sewing order (trim 1).
    template <class Object> Object* Add(Object* object) {
        doc.m_ObjList.AddTail(object);
        doc.GetSewOrderList().AddTail(object->GetSewOrderList());
        return object;
    }

    // Runs commands as an edit does: each applied as it is made, the moved marks cleared after
    // the step, then one push.
    class Edit {
    public:
        explicit Edit(Design& design) : m_Design(design), m_Step(std::make_unique<CAge>()) {}
        template <class Command> Command* Run(Command* command) {
            command->Apply(m_Design.doc);
            m_Step->AddTail(command);
            return command;
        }
        void Push(BOOL gestureStart = FALSE) {
            m_Design.ClearMovedMarks();
            m_Design.store.PushAction(std::move(m_Step), m_Design.doc, FALSE, FALSE, gestureStart);
        }
        // The continuation of a gesture: merged into the newest step when the store takes it
        // (the new step is then discarded), else pushed. TRUE when merged.
        BOOL Continue(int dx, int dy) {
            m_Design.ClearMovedMarks();
            if (!m_Design.store.AddToLastMove(dx, dy, m_Design.doc)) {
                Push();
                return FALSE;
            }
            CUndoManager::DeleteUndoStep(*m_Step);
            m_Step.reset();
            return TRUE;
        }

    private:
        Design& m_Design;
        std::unique_ptr<CAge> m_Step;
    };

    // What a moving edit does after building its step: the marks of its selection, with the
    // linked partners the view adds to it, cleared; here those of every object.
    void ClearMovedMarks() {
        for (CEmbObj* object : Objects()) {
            if (auto* path = dynamic_cast<CEmbPath*>(object))
                path->ClearMovedMark(TRUE);
            if (auto* text = dynamic_cast<CFittedText*>(object))
                text->SetMovedMark(FALSE);
        }
    }

    void Undo() { store.Undo(host.m_Selection, host.m_SelectedGroups, doc); }
    void Redo() { store.Redo(host.m_Selection, host.m_SelectedGroups, doc); }

    std::vector<CEmbObj*> Objects() const {
        std::vector<CEmbObj*> list;
        for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;)
            list.push_back(static_cast<CEmbObj*>(doc.m_ObjList.GetNext(pos)));
        return list;
    }
    std::vector<CEmbObj*> Selected() const {
        std::vector<CEmbObj*> list;
        for (POSITION pos = host.m_Selection.GetHeadPosition(); pos;)
            list.push_back(static_cast<CEmbObj*>(host.m_Selection.GetNext(pos)));
        return list;
    }
    // The sewing order as "object#part" with the object's index in the object list ("?" when it
    // is not in the list) and a "/" after a part whose thread is not cut.
    std::string Order() const {
        std::ostringstream out;
        const std::vector<CEmbObj*> objects = Objects();
        const CSewOrderList& order = host.m_SewOrder;
        for (POSITION pos = order.GetHeadPosition(); pos;) {
            const CSewOrderElement& e = order.GetNext(pos);
            const auto at = std::find(objects.begin(), objects.end(), e.m_pObject);
            out << (out.tellp() ? " " : "");
            if (at == objects.end())
                out << "?";
            else
                out << (at - objects.begin());
            out << "#" << e.m_nPart << (e.m_bThreadCut == 1 ? "" : e.m_bThreadCut == 0 ? "/" : "~");
        }
        return out.str();
    }

    Host host;
    Document doc{host};
    CUndoManager store;
    int deaths = 0;
};

// ---- Snapshots

using Bytes = std::vector<BYTE>;

// The object's record in memory form, as copy, paste and the clipboard write it.
inline Bytes MemoryRecord(CEmbObj* object, const CDesignServices& services) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CDesignServices::Of(ar) = services;
        object->Serialize(ar);
        ar.Close();
    }
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// The state of a design as bytes and names: every object's memory record and what links it to
// other objects (its group; an outline's owner, holes and fitted text; a text's letters, until
// texts have records of their own), the groups with their members, the sewing order with its
// trim flags and the name-drop list, all in order.
inline std::string Snapshot(const Design& design) {
    std::ostringstream out;
    std::map<const void*, int> id;
    const std::vector<CEmbObj*> objects = design.Objects();
    for (size_t i = 0; i < objects.size(); ++i)
        id[objects[i]] = int(i);
    const CObList& groups = design.doc.m_GroupList;
    int g = 0;
    for (POSITION pos = groups.GetHeadPosition(); pos;)
        id[groups.GetNext(pos)] = 1000 + g++;
    auto name = [&](const void* p) {
        if (!p)
            return std::string("-");
        const auto found = id.find(p);
        return found == id.end() ? std::string("?") : std::to_string(found->second);
    };
    auto names = [&](const CObList& list) {
        std::string text = "[";
        for (POSITION pos = list.GetHeadPosition(); pos;)
            text += name(list.GetNext(pos)) + (pos ? "," : "");
        return text + "]";
    };
    for (CEmbObj* object : objects) {
        out << "object " << name(object) << " " << object->GetRuntimeClass()->m_lpszClassName << " group "
            << name(object->GetGroup()) << " record ";
        // In hexadecimal, written at once: a byte at a time through the stream took half of a
        // long randomized run's time.
        const Bytes record = MemoryRecord(object, design.Services());
        std::string hex(2 * record.size(), '0');
        for (size_t i = 0; i < record.size(); ++i) {
            hex[2 * i] = "0123456789abcdef"[record[i] >> 4];
            hex[2 * i + 1] = "0123456789abcdef"[record[i] & 15];
        }
        out << hex;
        if (auto* path = dynamic_cast<CEmbPath*>(object)) {
            CObList holes;
            path->GetDoughnutHoles(holes);
            out << " owner " << name(path->GetDoughnutOwner()) << " holes " << names(holes) << " text "
                << (path->GetFittedText() ? name(path->GetFittedText()->GetTextObject()) : "-");
        }
        if (auto* pathText = dynamic_cast<PathText*>(object))
            out << " offset " << pathText->m_fOffset;
        if (auto* text = dynamic_cast<CEmbText*>(object)) {
            out << " letters";
            for (const auto& letter : text->GetLetters())
                out << " " << letter->m_Code << "/" << letter->m_FontID << "/" << letter->m_Size << "/"
                    << letter->m_Scale << "/" << letter->m_RegionColor << "/" << letter->m_LineColor;
        }
        out << "\n";
    }
    for (POSITION pos = groups.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(groups.GetNext(pos));
        CObList* members = nullptr;
        CObList* subGroups = nullptr;
        group->GetMemberLists(&members, &subGroups);
        out << "group " << name(group) << " parent " << name(group->GetParentGroup()) << " members "
            << names(*members) << " sub-groups " << names(*subGroups) << "\n";
    }
    out << "order " << design.Order() << "\n";
    out << "name drop " << names(design.doc.m_NameDropList) << "\n";
    return out.str();
}

} // namespace cmdtest
