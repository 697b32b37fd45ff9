// Copy, cut, delete and paste through the window layer's clipboard, with the editing view over a
// real design: what is pasted writes the same block as what was copied, groups travel only when
// selected, and a damaged or foreign block adds nothing.
#include "editor/ui/view/tests/EditStepFixture.h"
#include "editor/ui/document/WindowClipboard.h"

#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/services/WindowlessServices.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/MemFile.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Runs the document's copy, cut, delete and paste commands against the system clipboard, with the
// host services pointed at the editing view and at a clipboard object held by the fixture. A test
// builds objects, selects them and takes the bytes that WriteClipboardBlock gives for the
// selection as its measure: a copy must place these bytes, and the objects a paste leaves selected
// must write them again. Tests of refused input compare a Snapshot from before the command with
// one from after it. The system clipboard is shared between tests, so it is emptied both in SetUp
// and in TearDown.
class DocClipboard : public EditStepFixture {
protected:
    // Threads of the installed system chart: their ids survive the thread list.
    static constexpr UINT kThreadA = 110;
    static constexpr UINT kThreadB = 111;

    // The base SetUp has to come first, because the lines after it use its app, doc and view.
    void SetUp() override {
        EditStepFixture::SetUp();
        int error = 0;
        app.m_ColData.InitColorDB(CString(SHAREDBASE_COLOR_DIR), error);
        app.m_ColData.SetDefaultColorNames();
        Host().m_pDesignView = view;
        // Tool 0 is the select tool; copy and cut do nothing with another one, as the test with
        // tool 3 shows.
        Host().m_nCurrentTool = 0;
        Host().m_pClipboard = &m_Clipboard;
        ClearClipboard();
    }
    // The clipboard outlives the fixture, so a block left on it would be seen by the next test.
    void TearDown() override {
        ClearClipboard();
        EditStepFixture::TearDown();
    }

    // The cast to a reference throws when the document runs on other services, so a wrong set-up
    // ends the test instead of writing through a bad pointer.
    CWindowlessDocServices& Host() { return dynamic_cast<CWindowlessDocServices&>(doc->DocServices()); }
    // The host is given the address of this member, so the address must be set again once the
    // document has been reopened.
    CWindowClipboard m_Clipboard;
    // Registering the same name again gives the same format number, so the tests and the
    // document's own code meet on one format without sharing a variable.
    static UINT Format() { return RegisterClipboardFormat(CHoopdeskDoc::kClipboardFormat); }

    // A failed assertion leaves only this helper, with the failure recorded; the calling test goes
    // on. The return type has to be void for ASSERT_TRUE to compile.
    static void ClearClipboard() {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
    }
    // The bytes under the format, empty when there are none.
    static Bytes ClipboardBytes() {
        Bytes bytes;
        // The result is also empty when the clipboard cannot be opened.
        if (!OpenClipboard(nullptr))
            return bytes;
        // The handle stays the clipboard's property, so it is locked, copied and unlocked here but
        // not freed.
        if (auto block = static_cast<HGLOBAL>(GetClipboardData(Format()))) {
            const auto* data = static_cast<const BYTE*>(GlobalLock(block));
            // The length is the size of the whole memory block, so comparing it with a written
            // block relies on the copy allocating exactly the bytes it wrote.
            bytes.assign(data, data + GlobalSize(block));
            GlobalUnlock(block);
        }
        CloseClipboard();
        return bytes;
    }
    static void PutOnClipboard(const Bytes& bytes) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        // A movable block of size 0 has no memory to lock, so nothing is copied for it. The
        // truncation test comes here with length 0 first.
        if (!bytes.empty()) {
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
            GlobalUnlock(block);
        }
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        // Once this call succeeds the system owns the memory, which is why the block is not freed
        // here.
        ASSERT_NE(SetClipboardData(Format(), block), nullptr);
        CloseClipboard();
    }

    // The block the current selection writes.
    Bytes BlockOfSelection() {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            doc->WriteClipboardBlock(ar);
            // Closing flushes the archive's buffer into the file; without it the length taken
            // below could miss the end of the block.
            ar.Close();
        }
        Bytes bytes(size_t(file.GetLength()));
        // Writing left the position at the end of the file, where a read would get nothing.
        file.SeekToBegin();
        file.Read(bytes.data(), UINT(bytes.size()));
        return bytes;
    }

    // Every colour of the outline one thread.
    template <class Path> static Path* Paint(Path* path, UINT color) {
        path->SetLineColor(color);
        path->SetRegionColor(color);
        path->SetRegionColor2(color);
        // Handing the path back lets Paint wrap the call that creates the object.
        return path;
    }
    CEmbLine* Square(int x, int y, UINT color = kThreadA) {
        // FALSE as the last argument closes the outline; Design passes TRUE for its open one.
        return Paint(Line({CPoint(x, y), CPoint(x + 100, y), CPoint(x + 100, y + 100), CPoint(x, y + 100)}, FALSE),
                     color);
    }
    // One object of every kind the editor draws, mirrored here and there, two of them grouped,
    // sewn in an order of their own.
    std::vector<CEmbObj*> Design(CGroupObject** group) {
        CEmbLine* closed = Square(0, 0);
        CEmbLine* open = Paint(Line({CPoint(200, 0), CPoint(300, 50), CPoint(250, 120)}, TRUE), kThreadB);
        CEmbOne* stitches = Stitches(400, 0, kThreadB);
        CEmbPunch* punch = Punch(0, 300);
        punch->SetColor(kThreadA);
        auto* rect = Paint(Add(new CEmbRect(Services(), CRect(200, 300, 400, 400), FALSE)), kThreadB);
        auto* circle = Paint(Add(new CEmbCirc(Services(), CRect(500, 300, 600, 400), 0)), kThreadA);
        open->SetHMirror(TRUE);
        punch->SetVMirror(TRUE);
        *group = Group({closed, open});
        // The objects are returned in order of creation, not of sewing. The truncation test relies
        // on it: indexes 0 to 2 are the closed outline, the open outline and the stitches.
        std::vector<CEmbObj*> all{closed, open, stitches, punch, rect, circle};
        // The list is emptied and filled again as circle, stitches, closed, punch, open, rect. As
        // this differs from the order of creation, a paste that loses the sewing order cannot
        // write the same block.
        doc->m_SewOrderList.RemoveAll();
        for (CEmbObj* object : {static_cast<CEmbObj*>(circle), static_cast<CEmbObj*>(stitches),
                                static_cast<CEmbObj*>(closed), static_cast<CEmbObj*>(punch),
                                static_cast<CEmbObj*>(open), static_cast<CEmbObj*>(rect)})
            doc->m_SewOrderList.AddTail(object->GetSewOrderList());
        return all;
    }
    // Fills the view's lists directly, so a group counts as selected only when it is passed in;
    // with a null group its members are selected as single objects.
    void SelectAll(const std::vector<CEmbObj*>& objects, CGroupObject* group) {
        view->ClearSelection();
        view->m_SelectGroupList.RemoveAll();
        for (CEmbObj* object : objects)
            view->m_SelectList.AddTail(object);
        if (group)
            view->m_SelectGroupList.AddTail(group);
    }
    // What an unchanged design is judged by: the object pointers in their order, the sewing order
    // as pairs of object and part, the number of groups and the number of undo steps. Pointers are
    // compared, not contents, so an equal object put in place of another still counts as a change.
    struct Snapshot {
        std::vector<CObject*> objects;
        std::vector<std::pair<CObject*, int>> order;
        INT_PTR groups;
        int undo;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        Snapshot s{ObjectList(), {}, doc->m_GroupList.GetCount(), UndoCount()};
        for (POSITION pos = doc->m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& e = doc->m_SewOrderList.GetNext(pos);
            s.order.emplace_back(e.m_pObject, e.m_nPart);
        }
        return s;
    }
};

TEST_F(DocClipboard, PastedObjectsWriteTheCopiedBlockAtTheSamePlacesTwice) {
    CGroupObject* group = nullptr;
    const std::vector<CEmbObj*> originals = Design(&group);
    SelectAll(originals, group);
    const Bytes copied = BlockOfSelection();
    doc->OnEditCopy();
    EXPECT_EQ(ClipboardBytes(), copied);

    // The second round pastes while the objects of the first are still selected, and must give the
    // same block again, so a paste may not shift its objects or depend on the selection.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const size_t before = ObjectList().size();
        const INT_PTR orderBefore = doc->m_SewOrderList.GetCount();
        doc->OnEditPaste();
        ASSERT_EQ(ObjectList().size(), before + originals.size());
        // The pasted objects are the selection, with a group of their own, in one undo step.
        ASSERT_EQ(view->m_SelectList.GetCount(), INT_PTR(originals.size()));
        ASSERT_EQ(view->m_SelectGroupList.GetCount(), 1);
        EXPECT_NE(view->m_SelectGroupList.GetHead(), group);
        // The original group is the 1, so the count is 2 after the first paste and 3 after the
        // second.
        EXPECT_EQ(doc->m_GroupList.GetCount(), 1 + round);
        EXPECT_EQ(UndoCount(), round);
        for (POSITION pos = view->m_SelectList.GetHeadPosition(); pos;) {
            auto* pasted = static_cast<CEmbObj*>(view->m_SelectList.GetNext(pos));
            EXPECT_TRUE(std::find(originals.begin(), originals.end(), pasted) == originals.end());
        }
        // Same records, places, mirrors, group and sewing order: the same block.
        EXPECT_EQ(BlockOfSelection(), copied);
        // The list grows by one design's worth of entries each time. With N entries for the
        // originals, round 1 expects N * 2 / 1 = 2N, and round 2 starts at 2N and expects 2N * 3 /
        // 2 = 3N.
        EXPECT_EQ(doc->m_SewOrderList.GetCount(), orderBefore * (round + 1) / round);
    }
    // The clipboard keeps its block for the next paste.
    EXPECT_EQ(ClipboardBytes(), copied);

    // One undo for each paste must bring back the six originals and their single group.
    Undo();
    Undo();
    EXPECT_EQ(ObjectList().size(), originals.size());
    EXPECT_EQ(doc->m_GroupList.GetCount(), 1);
}

TEST_F(DocClipboard, ObjectsTravelToAnotherEditor) {
    CGroupObject* group = nullptr;
    const std::vector<CEmbObj*> originals = Design(&group);
    SelectAll(originals, group);
    const Bytes copied = BlockOfSelection();
    doc->OnEditCopy();
    Reopen();
    // The paste works through the design services and through the host's view and clipboard, so
    // all are connected again after Reopen. From here on only the number of originals is used, not
    // the pointers.
    doc->SetDesignServices(CDesignServices{doc.get(), view, &app, &fonts});
    Host().m_pDesignView = view;
    Host().m_pClipboard = &m_Clipboard;
    // An editor whose last file was an old one pastes the same objects.
    doc->m_nLoadVersion = 40;
    doc->OnEditPaste();
    EXPECT_EQ(ObjectList().size(), originals.size());
    EXPECT_EQ(doc->m_GroupList.GetCount(), 1);
    EXPECT_EQ(BlockOfSelection(), copied);
    // Reading the block must not leave another load version behind in the document.
    EXPECT_EQ(doc->m_nLoadVersion, 40);
}

TEST_F(DocClipboard, AGroupTravelsOnlyWhenSelected) {
    CEmbLine* first = Square(0, 0);
    CEmbLine* second = Square(300, 0);
    CGroupObject* group = Group({first, second});
    for (const bool withGroup : {false, true}) {
        SCOPED_TRACE(withGroup);
        SelectAll({first, second}, withGroup ? group : nullptr);
        doc->OnEditCopy();
        // Counted after the copy and just before the paste. The first round goes from 1 group to
        // 1, the second from 1 to 2.
        const INT_PTR groups = doc->m_GroupList.GetCount();
        doc->OnEditPaste();
        EXPECT_EQ(doc->m_GroupList.GetCount(), groups + (withGroup ? 1 : 0));
        EXPECT_EQ(view->m_SelectGroupList.GetCount(), withGroup ? 1 : 0);
    }
}

TEST_F(DocClipboard, CopyAndCutNeedASelectionAndTheSelectTool) {
    CEmbLine* square = Square(0, 0);
    struct Case {
        bool select;
        int tool;
    };
    // Each case breaks one of the two conditions: the right tool with nothing selected, then a
    // selected square with tool 3. The clipboard starts empty, so bytes found later would come
    // from these commands.
    for (const Case& c : {Case{false, 0}, Case{true, 3}}) {
        SCOPED_TRACE(c.tool);
        view->ClearSelection();
        if (c.select)
            Select({square});
        Host().m_nCurrentTool = c.tool;
        doc->OnEditCopy();
        EXPECT_TRUE(ClipboardBytes().empty());
        doc->OnEditCut();
        EXPECT_TRUE(ClipboardBytes().empty());
        EXPECT_EQ(ObjectList(), std::vector<CObject*>{square});
    }
}

TEST_F(DocClipboard, CutCopiesThenDeletesAsOneStep) {
    CEmbLine* square = Square(0, 0);
    CEmbLine* other = Square(300, 0);
    Select({square});
    const Bytes copied = BlockOfSelection();
    doc->OnEditCut();
    EXPECT_EQ(ClipboardBytes(), copied);
    EXPECT_EQ(ObjectList(), std::vector<CObject*>{other});
    EXPECT_TRUE(view->m_SelectList.IsEmpty());
    // Copying adds no undo step of its own, so the whole cut is taken back with one undo.
    EXPECT_EQ(UndoCount(), 1);
    doc->OnEditPaste();
    EXPECT_EQ(ObjectList().size(), 2u);
    // The paste selects what it added, so the selection now writes the block of the square that
    // was cut.
    EXPECT_EQ(BlockOfSelection(), copied);
}

TEST_F(DocClipboard, DeleteLeavesTheDesignToAFocusedTextInput) {
    CEmbLine* square = Square(0, 0);
    Select({square});
    // The frame answers whether a text input has the focus; here the host stands for it.
    Host().m_bTextInputFocused = TRUE;
    doc->OnEditDelete();
    EXPECT_EQ(ObjectList(), std::vector<CObject*>{square});
    Host().m_bTextInputFocused = FALSE;
    doc->OnEditDelete();
    EXPECT_TRUE(ObjectList().empty());
    // This count covers both calls, so the refused delete left no undo step either.
    EXPECT_EQ(UndoCount(), 1);
}

// A view whose background picture is shown: Delete takes the picture alone.
class PictureView : public CWindowlessView {
public:
    // TRUE says that a picture was shown and has been removed, after which the document must leave
    // the objects alone.
    BOOL RemoveShownBackgroundImage() override {
        ++removed;
        return TRUE;
    }
    // Only counts, so a call made by mistake shows up in the test while the objects stay as they
    // are.
    void DeleteObjects(CAge*) override { ++deletions; }
    int removed = 0;
    int deletions = 0;
};

TEST_F(DocClipboard, DeleteWithTheBackgroundPictureShownRemovesOnlyThePicture) {
    PictureView picture;
    Host().m_pDesignView = &picture;
    CEmbLine* square = Square(0, 0);
    picture.GetSelection().AddTail(square);
    doc->OnEditDelete();
    EXPECT_EQ(picture.removed, 1);
    EXPECT_EQ(picture.deletions, 0);
    EXPECT_EQ(ObjectList(), std::vector<CObject*>{square});
    // The list is emptied before the local view goes out of scope; the square itself stays in the
    // document.
    picture.GetSelection().RemoveAll();
}

TEST_F(DocClipboard, PasteWithoutObjectDataTellsTheUser) {
    Square(0, 0);
    const Snapshot before = Take();
    doc->OnEditPaste();
    // SetUp emptied the clipboard, so no block is there. Comparing the whole list means the
    // message is shown once and is the only one.
    EXPECT_EQ(Host().MessageIds(), std::vector<UINT>{8850});
    EXPECT_EQ(Take(), before);
}

TEST_F(DocClipboard, PastingThreadsTheColourDatabaseLacksRegistersThem) {
    // The copying editor knows a thread of the user's own chart.
    CColData copying;
    CEmbThreadCol mine("777", RGB(1, 2, 3), "Mine", 0, "My chart", "My chart", 0);
    // Must come before mine.GetID() is read for the square below, as the id used there is the one
    // under which the copying database knows the thread.
    copying.FindAndRegisterID(mine, FALSE);
    app.m_pColData = &copying;
    Select({Square(0, 0, mine.GetID())});
    doc->OnEditCopy();

    // Swapping this pointer lets one application play both editors. It also has to leave the local
    // database before that goes out of scope.
    app.m_pColData = &app.m_ColData;
    // Read before the paste: one thread is missing, so it must be registered under this very id
    // and move the next free id up by one.
    const UINT next = app.m_ColData.GetNextID();
    doc->OnEditPaste();
    EXPECT_EQ(app.m_ColData.GetNextID(), next + 1);
    EXPECT_EQ(app.m_ColData.GetEmbThreadCol(next).GetDescription(), CString("Mine"));
    EXPECT_EQ(Host().m_nPaletteBuilds, 1);
    auto* pasted = static_cast<CEmbLine*>(view->m_SelectList.GetHead());
    // The outline must carry the id from the pasting database, not the one it had when copied.
    EXPECT_EQ(pasted->GetLineColor(FALSE), next);
}

TEST_F(DocClipboard, ABlockHoldingAForeignClassAddsNothing) {
    // A copied outline whose record names a class of the same length that is no design object.
    Select({Square(0, 0)});
    Bytes bytes = BlockOfSelection();
    // Both names have 8 letters, so the stored name length and the place of all later bytes stay
    // valid, and the class itself is what makes the load fail.
    const std::string own = "CEmbLine", foreign = "CObArray";
    const auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.end());
    ASSERT_NE(at, bytes.end());
    std::copy(foreign.begin(), foreign.end(), at);
    PutOnClipboard(bytes);
    // With nothing selected beforehand, the empty selection checked at the end shows that the
    // failed paste selected nothing.
    view->ClearSelection();
    const Snapshot before = Take();
    EXPECT_THROW(doc->OnEditPaste(), CArchiveException);
    EXPECT_EQ(Take(), before);
    EXPECT_TRUE(view->m_SelectList.IsEmpty());
}

TEST_F(DocClipboard, EveryTruncationOfABlockLeavesTheDesignUnchanged) {
    CGroupObject* group = nullptr;
    const std::vector<CEmbObj*> originals = Design(&group);
    // Both members of the group and one object outside it, so that cuts can fall inside object
    // records as well as inside the group's data.
    SelectAll({originals[0], originals[1], originals[2]}, group);
    const Bytes block = BlockOfSelection();
    view->ClearSelection();
    view->m_SelectGroupList.RemoveAll();
    const Snapshot before = Take();
    // Taken while the clipboard is empty. Each put replaces the block before it and ClearClipboard
    // drops the last, so the count must return to this value unless a failed paste keeps memory.
    const size_t live = GlobalBlocks::LiveCount();
    for (size_t length = 0; length < block.size(); ++length) {
        PutOnClipboard(Bytes(block.begin(), block.begin() + std::ptrdiff_t(length)));
        // A cut block may end in an exception or in a quiet return; both are accepted as long as
        // the design and the selection stay as they were.
        try {
            doc->OnEditPaste();
        } catch (const CException&) {
        }
        ASSERT_EQ(Take(), before) << length;
        ASSERT_TRUE(view->m_SelectList.IsEmpty()) << length;
    }
    ClearClipboard();
    EXPECT_EQ(GlobalBlocks::LiveCount(), live);
}

} // namespace
