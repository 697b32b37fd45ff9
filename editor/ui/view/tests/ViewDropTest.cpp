// Drops onto the editing view, delivered as the window system delivers them: the desktop's files
// with and without Ctrl, the design browser's lists, the import dialog's design with its feedback
// rectangle, and lists from other programs that are cut short, empty, too long or name no file.
#include "editor/model/document/tests/DocImportSupport.h"

#include "shared/image/EmbImage.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/ui/view/DroppedBlocks.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/dragdrop/OleDataSource.h"
#include "platform/ui/dragdrop/QtDragDrop.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/Drops.h"

#include <QImage>
#include <QList>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using docimport::ImportFixture;

// The left button stays in the mask because a drag holds it down. The helpers default to
// MK_LBUTTON alone, so a drop with kCtrl differs from a plain one by the Ctrl key only.
constexpr UINT kCtrl = MK_LBUTTON | MK_CONTROL;

// Two routes lead into the view. DropFiles hands ready-made mime data straight to a simulated
// drag, as another program's drag would arrive. DragBlock starts from a COleDataSource, so the
// mime data is what this program's own drag source produces, and the effect the source gets back
// can be checked too.
class ViewDrop : public ImportFixture {
protected:
    void TearDown() override {
        // The runner is installed through a free function and captures locals of DragBlock by
        // reference, so none may stay behind for the next test.
        SetDragRunner(nullptr);
        ImportFixture::TearDown();
    }

    // A DST file of a row of stitches, from the filter's own writer.
    std::string DstFile(const std::string& name) {
        const std::string path = Path(name);
        CDstFilter dst;
        // The export is checked here, so that a file that could not be written shows up as such
        // and not as a drop that imported nothing.
        EXPECT_TRUE(ExportStitchFile(dst, path.c_str(), docimport::BoxedDesign(docimport::RowStitches(20, 0, 200, 0))));
        return path;
    }
    // A native design file holding one square; the design is empty afterwards.
    std::string NativeFile(const std::string& name) {
        // The square is built in the test's own document, which is then written out and emptied.
        // Call this before adding objects that a test wants to keep: EmptyDesign would take them
        // too.
        Line({CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(0, 100)}, FALSE, Thread(1));
        const std::string path = Path(name);
        WriteNative(path, 90);
        EmptyDesign();
        // Building and emptying the design are edits of their own. With the flag cleared, a later
        // IsModified speaks for the drop.
        doc->SetModifiedFlag(FALSE);
        return path;
    }
    std::string PictureFile(const std::string& name, int width = 8, int height = 4) {
        const std::string path = Path(name);
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The format is named outright, so the content is PNG whatever extension the file name
        // carries.
        EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    std::string Folder(const std::string& name) {
        const std::string path = Path(name);
        // A folder that already exists is no error for create_directory, so a name may be used
        // twice in one test.
        std::filesystem::create_directory(path);
        return path;
    }

    // A named pipe: a reader that opened it would wait for a writer that never comes.
    std::string Pipe(const std::string& name) {
        const std::string path = Path(name);
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    }

    // The caller owns the returned object. The URLs keep the order of the paths, which matters
    // because the first native design and the last file of a list are treated specially.
    static QMimeData* FileList(const std::vector<std::string>& paths) {
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const std::string& path : paths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        mime->setUrls(urls);
        return mime;
    }
    // The desktop's files dropped in the middle of the view; the action the drop reported.
    Qt::DropAction DropFiles(const std::vector<std::string>& paths, UINT keys = MK_LBUTTON) {
        // Declared before the drag, which gets only the raw pointer, so the mime data is destroyed
        // after it.
        std::unique_ptr<QMimeData> mime(FileList(paths));
        UiTest::Drag drag(mime.get());
        return drag.DropAt(view, CPoint(300, 200), keys);
    }

    // A drag of this program carrying the block under the registered format, run by the body.
    static DROPEFFECT DragBlock(const char* format, const std::vector<BYTE>& bytes,
                                const std::function<void(QMimeData*)>& body) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        // An empty vector may return a null data pointer, which memcpy must not be given even for
        // zero bytes. The empty block is still offered under its format.
        if (!bytes.empty()) {
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
            GlobalUnlock(block);
        }
        COleDataSource source;
        // The data source takes over the memory handle, so it is not freed here. Registering a
        // format name again yields the same number, which is how source and view agree on the
        // format.
        source.CacheGlobalData(CLIPFORMAT(RegisterClipboardFormat(format)), block);
        // The runner stands in for the modal drag loop, and DoDragDrop calls it before returning,
        // so capturing the locals by reference is sound. It answers IgnoreAction whatever
        // happened: a DROPEFFECT_COPY returned below must come from the drop that the body played.
        SetDragRunner([&](QMimeData* data, Qt::DropActions) {
            body(data);
            return Qt::IgnoreAction;
        });
        const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        SetDragRunner(nullptr);
        return effect;
    }
    // The design browser's block dropped in the middle of the view; the effect it reported back.
    DROPEFFECT DropBrowserBlock(const std::vector<BYTE>& bytes, UINT keys = MK_LBUTTON) {
        // What DropAt returns is not passed on. The result is the effect DoDragDrop hands to the
        // source, which is what the browser itself would see.
        return DragBlock("MORVANEDESIGNVAULTFORMAT 9.0", bytes, [&](QMimeData* data) {
            UiTest::Drag drag(data);
            drag.DropAt(view, CPoint(300, 200), keys);
        });
    }
    static std::vector<BYTE> BrowserBlock(const std::vector<std::string>& paths) {
        // The block is a run of paths, each ended by a zero, with one more zero closing the list:
        // "a" and "bc" become a, 0, b, c, 0, 0.
        return DroppedBlocks::WriteDesignvaultPaths(paths);
    }
};

TEST_F(ViewDrop, CtrlShowsCopyAndImportsEveryDesignOfTheList) {
    const std::vector<std::string> files = {DstFile("one.dst"), DstFile("two.dst"), DstFile("three.dst")};
    std::unique_ptr<QMimeData> mime(FileList(files));
    {
        // This drag only hovers and ends with the scope. Had hovering imported anything, the count
        // after the real drop would be more than 3.
        UiTest::Drag drag(mime.get());
        EXPECT_EQ(drag.MoveTo(view, CPoint(300, 200), kCtrl), Qt::CopyAction);
        // The same drag without Ctrl turns to a move, so the action is worked out anew on each
        // move and not fixed on entry.
        EXPECT_EQ(drag.MoveTo(view, CPoint(310, 200)), Qt::MoveAction);
    }
    EXPECT_EQ(DropFiles(files, kCtrl), Qt::CopyAction);
    EXPECT_EQ(ObjectCount(), 3);
    // The quiet flag must be back at zero after a list of several files, or later imports would
    // still run under it.
    EXPECT_EQ(doc->m_bQuietImport, 0);
    EXPECT_TRUE(frame.openedFiles.empty());
}

TEST_F(ViewDrop, WithoutAKeyTheFirstNativeDesignOpensAndTheRestIsIgnored) {
    const std::string first = NativeFile("first.pes");
    // The native design stands second, behind a stitch file, so "first" means the first of its
    // kind and not the head of the list. A second native design and a picture follow it to show
    // that both are passed over.
    const std::vector<std::string> files = {DstFile("stitches.dst"), first, NativeFile("second.pes"), PictureFile("pic.png")};
    EXPECT_NE(DropFiles(files), Qt::IgnoreAction);
    EXPECT_EQ(frame.openedFiles, std::vector<std::string>{first});
    EXPECT_TRUE(view->m_Image.IsEmpty());
    // The stitch file ahead of the design was not imported either: importing takes Ctrl.
    EXPECT_EQ(ObjectCount(), 0);
}

TEST_F(ViewDrop, APictureFirstBecomesTheSelectedBackgroundImageCentredOnThePage) {
    // NativeFile empties the document, so both files are made before the line that is to be
    // selected.
    const std::string picture = PictureFile("pic.png", 300, 120);
    const std::string design = NativeFile("design.pes");
    // Something has to be selected beforehand, or the empty selection checked after the drop would
    // prove nothing.
    view->SelectObjectOrGroup(Line({CPoint(0, 0), CPoint(100, 0)}, FALSE, Thread(1)));
    ASSERT_FALSE(view->m_SelectList.IsEmpty());
    doc->SetModifiedFlag(FALSE);
    // Calls recorded while the test was being set up are dropped, so a BackToSelect found later
    // was made by the drop.
    frame.calls.clear();
    // The counter is compared with its value before the drop, since the preparation may have
    // raised it already.
    const int printResets = Host().m_nPrintPositionResets;
    DropFiles({picture, design});
    ASSERT_FALSE(view->m_Image.IsEmpty());
    EXPECT_EQ(Host().m_nPrintPositionResets, printResets + 1);
    EXPECT_EQ(std::string(view->m_Image.GetPath().GetString()), picture);
    const CRect placed = view->m_Image.GetPlacedRect();
    const CRect page = doc->m_WrkSheet.GetSheetRect();
    // The centres meet up to the rounding of the placed rectangle to whole units.
    EXPECT_NEAR((placed.left + placed.right) / 2.0, (page.left + page.right) / 2.0, 1.0);
    EXPECT_NEAR((placed.top + placed.bottom) / 2.0, (page.top + page.bottom) / 2.0, 1.0);
    // The picture is 300 by 120, a ratio of 2.5. Asking for more than 2 leaves room for rounding,
    // yet fails if the sides were swapped or the picture squeezed into a square.
    EXPECT_GT(placed.Width(), 2 * placed.Height());
    EXPECT_EQ(view->m_Image.GetDisplayMode(), CEmbImage::kShowPlain);
    EXPECT_TRUE(view->m_Image.IsSelected());
    EXPECT_TRUE(view->m_SelectList.IsEmpty());
    EXPECT_NE(std::find(frame.calls.begin(), frame.calls.end(), "BackToSelect"), frame.calls.end());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(frame.openedFiles.empty());
}

TEST_F(ViewDrop, APictureThatDoesNotLoadLeavesThePreviousPictureAsItWas) {
    DropFiles({PictureFile("first.png")});
    ASSERT_FALSE(view->m_Image.IsEmpty());
    // The picture is moved off the centre it was dropped on. A failed load that placed it afresh
    // would then show in the rectangle.
    view->MoveBackgroundImage(250.0f, -40.0f);
    const CRect before = view->m_Image.GetPlacedRect();
    // The first drop and the move both come before this line, so the flag checked at the end
    // covers the failed loads alone.
    doc->SetModifiedFlag(FALSE);
    // Taken for a picture by its content, then gone before the view loads it.
    const std::string vanished = PictureFile("vanished.png", 20, 20);
    // The file must pass as a picture while it exists, so that the failure below lies in loading
    // and not in classifying.
    ASSERT_EQ(view->ClassifyDroppedFile(CString(vanished.c_str())), 1);
    std::filesystem::remove(vanished);
    EXPECT_FALSE(view->LoadDroppedImage(CString(vanished.c_str())));
    // Six bytes, the start of a PNG signature without its end or any picture data: a file that
    // exists and can be read but cannot be decoded.
    nativefile::WriteAll(Path("cut.png"), nativefile::ByteBuilder().Raw("\x89PNG\r\n").bytes);
    EXPECT_FALSE(view->LoadDroppedImage(CString(Path("cut.png").c_str())));
    EXPECT_EQ(std::string(view->m_Image.GetPath().GetString()), Path("first.png"));
    EXPECT_EQ(view->m_Image.GetPlacedRect(), before);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ViewDrop, FilesOfAnotherFormatOnlyOpenTheLastThroughTheApplication) {
    // The file expected to open is the last of the list, though it is written first, so the order
    // of creation plays no part.
    const std::string last = DstFile("b.dst");
    DropFiles({DstFile("a.dst"), last});
    EXPECT_EQ(frame.openedFiles, std::vector<std::string>{last});
    EXPECT_EQ(ObjectCount(), 0);
}

TEST_F(ViewDrop, FilesAreClassifiedByNameAndContent) {
    const std::string picture = PictureFile("pic.png");
    const nativefile::Bytes pictureBytes = nativefile::ReadAll(picture);
    const std::string upper = NativeFile("DESIGN.PES");
    // In the results 0 is a native design, 1 a picture and 2 neither. The same PNG bytes are
    // stored under two names: the .pes name rules out a picture and gives 2, while .txt leaves the
    // choice to the content and gives 1.
    nativefile::WriteAll(Path("picture.pes"), pictureBytes); // a broken native design
    nativefile::WriteAll(Path("picture.txt"), pictureBytes);
    nativefile::WriteAll(Path("notes.txt"), nativefile::ByteBuilder().Raw("stitches").bytes);
    struct Case {
        std::string path;
        int kind;
    };
    // The upper-case extension counts as native. Folders and missing files give 2 in spite of a
    // .pes or .png name, so the name alone is not enough.
    for (const Case& c : {Case{upper, 0}, Case{Path("picture.pes"), 2}, Case{picture, 1}, Case{Path("picture.txt"), 1},
                          Case{Path("notes.txt"), 2}, Case{Folder("folder.pes"), 2}, Case{Folder("folder.png"), 2},
                          Case{Path("missing.pes"), 2}, Case{Path("missing.png"), 2}})
        EXPECT_EQ(view->ClassifyDroppedFile(CString(c.path.c_str())), c.kind) << c.path;
}

TEST_F(ViewDrop, ABrokenNativeDesignIsNotTriedAsAPicture) {
    // The content is a valid picture, so a fallback from native design to picture would succeed
    // and fill m_Image.
    nativefile::WriteAll(Path("broken.pes"), nativefile::ReadAll(PictureFile("pic.png")));
    DropFiles({Path("broken.pes")});
    EXPECT_TRUE(view->m_Image.IsEmpty());
    // Nothing was handled: the last file goes to the application's open, with its own messages.
    EXPECT_EQ(frame.openedFiles, std::vector<std::string>{Path("broken.pes")});
}

TEST_F(ViewDrop, AnImportDialogDesignShowsARectangleThatFollowsTheCursorAndIsPlacedAtTheDrop) {
    // The dialog's state and the path of its design come from the frame, while the dragged block
    // carries only the extent. Both have to be in place before the drag.
    frame.importDialogActive = TRUE;
    frame.importDialogPath = CString(DstFile("import.dst").c_str());
    const std::vector<BYTE> extent = DroppedBlocks::WriteImportExtent({-100, -50, 100, 50});
    CRect expected(-100, -50, 100, 50);
    // The expected size goes through the view's own mapping, in place, so the test does not depend
    // on the zoom in force.
    view->LogicalToDeviceRect(expected);
    const DROPEFFECT effect = DragBlock("MORVANEEMBIMPORTDLGFORMAT 9.0", extent, [&](QMimeData* data) {
        UiTest::Drag drag(data);
        EXPECT_EQ(drag.MoveTo(view, CPoint(200, 150)), Qt::CopyAction);
        const CRect shown = view->m_rcDragFeedback;
        EXPECT_EQ(shown.Width(), expected.Width());
        EXPECT_EQ(shown.Height(), expected.Height());
        // The extent is centred on the origin, so its device rectangle shifts until its middle
        // lies on the cursor at (200, 150).
        EXPECT_EQ((shown.left + shown.right) / 2, 200);
        EXPECT_EQ((shown.top + shown.bottom) / 2, 150);
        drag.MoveTo(view, CPoint(230, 140));
        // The cursor went from (200, 150) to (230, 140), and the rectangle must follow by exactly
        // (30, -10) with its size unchanged.
        EXPECT_EQ(view->m_rcDragFeedback, shown + CPoint(30, -10));
        // Leaving clears the rectangle and imports nothing. The drop that follows enters the view
        // again, so an abandoned hover must not spoil a later one.
        drag.Leave();
        EXPECT_TRUE(view->m_rcDragFeedback.IsRectNull());
        EXPECT_EQ(ObjectCount(), 0);
        drag.DropAt(view, CPoint(250, 180));
    });
    EXPECT_EQ(effect, DROPEFFECT_COPY);
    EXPECT_TRUE(view->m_rcDragFeedback.IsRectNull());
    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_TRUE(frame.Called("BackToSelect"));
    // Placed at the drop point: the imported row is centred there in design units.
    CPoint at(250, 180);
    // The mapping overwrites the point, which then holds the drop position in design units. Both
    // ways of rounding are covered by the tolerance of 1.
    view->MapDeviceToLogical(at);
    const CRect box = *LastObject()->GetBoundRect();
    EXPECT_NEAR((box.left + box.right) / 2, at.x, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, at.y, 1);
}

TEST_F(ViewDrop, AnImportDialogBlockCutShortShowsNoRectangleAndAnExtentBeyondAnyDesignIsStillCentredOnTheCursor) {
    frame.importDialogActive = TRUE;
    // The sides are 1073741824 long and still fit 32 bits, but the sums do not: left plus right is
    // 3221225470 and top plus bottom is -3221225472. Finding the middle by adding two edges in 32
    // bits would overflow.
    const std::vector<BYTE> whole = DroppedBlocks::WriteImportExtent({INT32_MAX / 2, INT32_MIN, INT32_MAX, INT32_MIN / 2});
    // An extent is four 32-bit numbers, 16 bytes, so 15 bytes is the longest block that is still
    // too short.
    for (const std::vector<BYTE>& block : {whole, std::vector<BYTE>(whole.begin(), whole.begin() + 15)}) {
        DragBlock("MORVANEEMBIMPORTDLGFORMAT 9.0", block, [&](QMimeData* data) {
            UiTest::Drag drag(data);
            // A block cut short is no extent: the drag is taken, without a rectangle.
            EXPECT_EQ(drag.MoveTo(view, CPoint(200, 150)), Qt::CopyAction);
            const CRect shown = view->m_rcDragFeedback;
            if (block.size() < 16) {
                EXPECT_TRUE(shown.IsRectNull());
            } else {
                EXPECT_EQ((shown.left + shown.right) / 2, 200);
                EXPECT_EQ((shown.top + shown.bottom) / 2, 150);
            }
            drag.Leave();
        });
        EXPECT_TRUE(view->m_rcDragFeedback.IsRectNull());
    }
}

TEST_F(ViewDrop, AnImportDialogDragIsRefusedWhileTheDialogIsNotActive) {
    // The design's path is set and only the active flag is left alone, so the refusal comes from
    // the flag and not from a missing file.
    frame.importDialogPath = CString(DstFile("import.dst").c_str());
    const DROPEFFECT effect =
        DragBlock("MORVANEEMBIMPORTDLGFORMAT 9.0", DroppedBlocks::WriteImportExtent({0, 0, 10, 10}), [&](QMimeData* data) {
            UiTest::Drag drag(data);
            EXPECT_EQ(drag.MoveTo(view, CPoint(200, 150)), Qt::IgnoreAction);
            // The drop is delivered although the move was refused. The view must turn it down on
            // its own and not rely on the source to stop.
            drag.DropAt(view, CPoint(200, 150));
        });
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    EXPECT_TRUE(view->m_rcDragFeedback.IsRectNull());
    EXPECT_EQ(ObjectCount(), 0);
    // The refusal comes before the frame is even asked for the dialog's design.
    EXPECT_FALSE(frame.Called("GetImportDialogDesign"));
}

TEST_F(ViewDrop, ABrowserDropReportsNotDoneEvenWhenItsDesignsWereTaken) {
    const std::string design = NativeFile("design.pes");
    // The effect is NONE although the next line shows the design was opened, so the effect does
    // not tell the source whether anything was taken.
    EXPECT_EQ(DropBrowserBlock(BrowserBlock({DstFile("a.dst"), design})), DROPEFFECT_NONE);
    EXPECT_EQ(frame.openedFiles, std::vector<std::string>{design});
    EXPECT_EQ(DropBrowserBlock(BrowserBlock({DstFile("b.dst"), DstFile("c.dst")}), kCtrl), DROPEFFECT_NONE);
    // The two objects both come from the Ctrl drop. The first drop opened its native design
    // through the frame and left a.dst alone.
    EXPECT_EQ(ObjectCount(), 2);
    EXPECT_EQ(doc->m_bQuietImport, 0);
}

TEST_F(ViewDrop, HostileBrowserBlocksTakeOnlyWholePathsOfRegularFiles) {
    const std::string a = DstFile("a.dst");
    const std::string b = DstFile("b.dst");
    std::vector<BYTE> unended = BrowserBlock({a, b});
    unended.resize(unended.size() - 2); // b without its zero, and no closing zero
    // A zero at the very start reads as the closing zero of an empty list, so the two whole paths
    // behind it must not be reached.
    std::vector<BYTE> emptyFirst = {0};
    const std::vector<BYTE> list = BrowserBlock({a, b});
    emptyFirst.insert(emptyFirst.end(), list.begin(), list.end());
    // A list this long is refused as a whole, not cut to the bound: the expected count is 0.
    const std::vector<std::string> tooMany(10000, a);
    struct Case {
        const char* what;
        std::vector<BYTE> block;
        int imported;
    };
    for (const Case& c : {Case{"a last path without its zero", unended, 1}, Case{"an empty block", {}, 0},
                          Case{"an empty first path", emptyFirst, 0}, Case{"10,000 paths", BrowserBlock(tooMany), 0},
                          Case{"a folder and a missing file", BrowserBlock({Folder("dir.dst"), Path("gone.dst"), a}), 1}}) {
        // Each case starts from an empty design, so the count belongs to its own block. The
        // unended list gives 1 because a still has its zero, and the folder case gives 1 because a
        // is its only regular file.
        EmptyDesign();
        DropBrowserBlock(c.block, kCtrl);
        EXPECT_EQ(ObjectCount(), c.imported) << c.what;
    }
    // Without Ctrl a list naming no regular file opens nothing.
    DropBrowserBlock(BrowserBlock({Folder("dir.pes"), Path("gone.pes")}));
    EXPECT_TRUE(frame.openedFiles.empty());
}

// Another machine's file, a folder, a missing file and a pipe are left out of the list.
TEST_F(ViewDrop, DesktopListsTakeOnlyLocalRegularFilesAndNoListAboveTheBound) {
    const std::string a = DstFile("a.dst");
    auto mime = std::make_unique<QMimeData>();
    // The second URL carries the path of the existing a.dst on another host. If the host were
    // ignored, a would be imported twice and the count would be 2.
    mime->setUrls({QUrl("http://example.invalid/x.dst"), QUrl("file://otherhost" + QString::fromStdString(a)),
                   QUrl::fromLocalFile(QString::fromStdString(Folder("dir.dst"))),
                   QUrl::fromLocalFile(QString::fromStdString(Path("gone.dst"))),
                   QUrl::fromLocalFile(QString::fromStdString(Pipe("pipe.dst"))),
                   QUrl::fromLocalFile(QString::fromStdString(a))});
    {
        UiTest::Drag drag(mime.get());
        drag.DropAt(view, CPoint(300, 200), kCtrl);
    }
    EXPECT_EQ(ObjectCount(), 1);

    EmptyDesign();
    // Each entry is the same valid file, so nothing but the length of the list can be the reason
    // for importing none.
    DropFiles(std::vector<std::string>(10000, a), kCtrl);
    EXPECT_EQ(ObjectCount(), 0);
    // Without Ctrl the last file of a list like this would normally go to the application's open,
    // so the bound has to hold on that path as well.
    DropFiles(std::vector<std::string>(10000, a));
    EXPECT_TRUE(frame.openedFiles.empty());
    DropFiles({Folder("dir.pes"), Path("gone.pes")});
    EXPECT_TRUE(frame.openedFiles.empty());
}

TEST(DroppedBlocks, TheBrowserBlockIsReadWithinItsBytes) {
    // The length is given because the text holds zeros and would otherwise end at the first one.
    // The d behind the closing zero is there to show that reading stops before it.
    const std::string text("a\0bc\0\0d\0", 8);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    struct Case {
        size_t size;
        std::vector<std::string> paths;
    };
    // With 8 bytes the closing zero at offset 5 ends the list. With 5 the list has no closing
    // zero, but bc still has its own. With 4 bc has lost it and is dropped, and with 1 the same
    // happens to a.
    for (const Case& c : {Case{8, {"a", "bc"}}, Case{5, {"a", "bc"}}, Case{4, {"a"}}, Case{1, {}}, Case{0, {}}}) {
        const auto paths = DroppedBlocks::ReadDesignvaultPaths(bytes, c.size);
        // An empty list is still a result. The missing value is kept for a list above the bound,
        // as checked below.
        ASSERT_TRUE(paths) << c.size;
        EXPECT_EQ(*paths, c.paths) << c.size;
    }
    // Exactly kMaxDroppedFiles paths are accepted and one more is refused, which pins the bound
    // from both sides.
    const std::vector<std::string> bound(DroppedBlocks::kMaxDroppedFiles, "p");
    EXPECT_TRUE(DroppedBlocks::ReadDesignvaultPaths(DroppedBlocks::WriteDesignvaultPaths(bound).data(),
                                                    DroppedBlocks::WriteDesignvaultPaths(bound).size()));
    std::vector<std::string> over = bound;
    over.push_back("p");
    const std::vector<BYTE> block = DroppedBlocks::WriteDesignvaultPaths(over);
    EXPECT_FALSE(DroppedBlocks::ReadDesignvaultPaths(block.data(), block.size()));
    // The values mix signs and exceed 16 bits, so a reader that lost the sign or the upper half of
    // a number would be caught.
    const std::vector<BYTE> extent = DroppedBlocks::WriteImportExtent({-1, 2, 300000, -400000});
    EXPECT_EQ(DroppedBlocks::ReadImportExtent(extent.data(), extent.size()),
              (std::array<std::int32_t, 4>{-1, 2, 300000, -400000}));
    EXPECT_FALSE(DroppedBlocks::ReadImportExtent(extent.data(), 15));
}

} // namespace
