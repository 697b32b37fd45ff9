// Drag and drop: what a registered window's target hears (key state, points, effects), files
// dropped on the sample's frame, a data source's block arriving in a drop, the shell's file list
// in both forms, and the drag image that follows the cursor.
#include "platform/ui/tests/TestSupport.h"

#include "platform/core/files/File.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/core/strings/CodePage.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/controls/ImageList.h"
#include "platform/ui/dragdrop/FileDrops.h"
#include "platform/ui/dragdrop/OleClientItem.h"
#include "platform/ui/dragdrop/OleDataSource.h"
#include "platform/ui/dragdrop/OleDropTarget.h"
#include "platform/ui/dragdrop/QtDragDrop.h"
#include "platform/ui/dragdrop/internal/FileList.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/testing/Drops.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Heard {
    std::string what;
    DWORD keys = 0;
    CPoint point;
    DROPEFFECT effect = DROPEFFECT_NONE;
};

// Records what it hears; answers copy with Ctrl and move without, as the editing view does.
class CRecordingTarget : public COleDropTarget {
public:
    std::vector<Heard> heard;
    std::function<DROPEFFECT(DWORD keys)> answer = [](DWORD keys) {
        return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    };
    CLIPFORMAT readFormat = 0;
    std::string read;
    std::string readAsFile;
    BOOL takes = TRUE;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD keys, CPoint point) override {
        heard.push_back({"enter", keys, point, DROPEFFECT_NONE});
        return answer(keys);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD keys, CPoint point) override {
        heard.push_back({"over", keys, point, DROPEFFECT_NONE});
        return answer(keys);
    }
    void OnDragLeave(CWnd*) override { heard.push_back({"leave", 0, CPoint(), DROPEFFECT_NONE}); }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override {
        heard.push_back({"drop", 0, point, effect});
        if (readFormat) {
            HGLOBAL block = data->GetGlobalData(readFormat);
            const auto* bytes = static_cast<const char*>(GlobalLock(block));
            read = bytes ? std::string(bytes, GlobalSize(block)) : std::string();
            GlobalUnlock(block);
            GlobalFree(block);
            if (std::unique_ptr<CFile> file{data->GetFileData(readFormat)}) {
                readAsFile.resize(size_t(file->GetLength()));
                file->Read(readAsFile.data(), UINT(readAsFile.size()));
            }
        }
        return takes;
    }
    DROPEFFECT OnDragScroll(CWnd* window, DWORD keys, CPoint point) override {
        const DROPEFFECT effect = COleDropTarget::OnDragScroll(window, keys, point);
        if (effect & DROPEFFECT_SCROLL)
            heard.push_back({"scroll", keys, point, effect});
        return effect;
    }
    std::string Sequence() const {
        std::string s;
        for (const Heard& h : heard)
            s += (s.empty() ? "" : " ") + h.what;
        return s;
    }
};

std::unique_ptr<QMimeData> FilesData(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.push_back(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

class DropTest : public SketchTest {
protected:
    void SetUp() override {
        SketchTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_target.Register(m_view));
        m_blocks = GlobalBlocks::LiveCount();
    }
    void TearDown() override {
        SetDragRunner(nullptr);
        m_target.Revoke();
        m_doc->SetModifiedFlag(FALSE);
        SketchTest::TearDown();
        EXPECT_EQ(GlobalBlocks::LiveCount(), m_blocks);
    }

    CRecordingTarget m_target;
    SIZE_T m_blocks = 0;
};

TEST_F(DropTest, CallbacksHearTheKeysThePointAndAnswerTheEffect) {
    EXPECT_FALSE(m_target.Register(m_view)); // one registration at a time
    CRecordingTarget second;
    EXPECT_FALSE(second.Register(m_view)); // the window has its target

    struct Case {
        UINT keys;
        Qt::DropAction shown;
    } const cases[] = {
        {MK_LBUTTON, Qt::MoveAction},
        {MK_LBUTTON | MK_CONTROL, Qt::CopyAction},
        {MK_LBUTTON | MK_SHIFT | MK_ALT, Qt::MoveAction},
        {MK_RBUTTON | MK_CONTROL, Qt::CopyAction},
    };
    const auto data = FilesData({QStringLiteral("/tmp/one.pes")});
    for (const Case& c : cases) {
        m_target.heard.clear();
        UiTest::Drag drag(data.get());
        EXPECT_EQ(drag.MoveTo(m_view, CPoint(40, 50), c.keys), c.shown) << c.keys;
        // The move the window system sends after the enter changes nothing: only the enter.
        ASSERT_EQ(m_target.Sequence(), "enter") << c.keys;
        EXPECT_EQ(m_target.heard[0].keys, c.keys);
        EXPECT_EQ(m_target.heard[0].point, CPoint(40, 50));
        EXPECT_EQ(drag.MoveTo(m_view, CPoint(41, 52), c.keys), c.shown);
        EXPECT_EQ(drag.MoveTo(m_view, CPoint(41, 52), c.keys), c.shown); // unchanged: not heard
        ASSERT_EQ(m_target.Sequence(), "enter over");
        EXPECT_EQ(m_target.heard[1].point, CPoint(41, 52));
        drag.Leave();
        EXPECT_EQ(m_target.Sequence(), "enter over leave");
    }
}

TEST_F(DropTest, DropGetsTheEffectTheSourceAllowsAndAnotherProgramHearsNoMove) {
    const auto data = FilesData({QStringLiteral("/tmp/one.pes")});
    {
        // Another program's source allows everything: the target's move reaches OnDrop, but the
        // source hears of a copy, so it deletes nothing.
        UiTest::Drag drag(data.get());
        EXPECT_EQ(drag.DropAt(m_view, CPoint(30, 30)), Qt::CopyAction);
        ASSERT_EQ(m_target.Sequence(), "enter drop");
        EXPECT_EQ(m_target.heard[1].effect, DROPEFFECT_MOVE);
        EXPECT_EQ(m_target.heard[1].point, CPoint(30, 30));
    }
    {
        // Copy only: the target's move becomes the copy the source allows.
        m_target.heard.clear();
        UiTest::Drag drag(data.get(), Qt::CopyAction);
        EXPECT_EQ(drag.MoveTo(m_view, CPoint(30, 30)), Qt::CopyAction);
        EXPECT_EQ(drag.DropAt(m_view, CPoint(30, 30)), Qt::CopyAction);
        ASSERT_EQ(m_target.Sequence(), "enter drop");
        EXPECT_EQ(m_target.heard[1].effect, DROPEFFECT_COPY);
    }
    {
        // A target that answers no drop hears the drag leave instead of a drop.
        m_target.heard.clear();
        // It stays the target all the same: the frame around it, which takes files, gets nothing.
        m_target.answer = [](DWORD) { return DROPEFFECT_NONE; };
        UiTest::Drag drag(data.get());
        EXPECT_EQ(drag.MoveTo(m_view, CPoint(30, 30)), Qt::IgnoreAction);
        EXPECT_EQ(drag.DropAt(m_view, CPoint(30, 30)), Qt::IgnoreAction);
        EXPECT_EQ(m_target.Sequence(), "enter leave");
        UiTest::ProcessEvents();
        EXPECT_EQ(m_doc->GetPathName(), CString());
    }
    {
        // OnDrop answering FALSE reports no drop.
        m_target.heard.clear();
        m_target.answer = [](DWORD) { return DROPEFFECT_COPY; };
        m_target.takes = FALSE;
        UiTest::Drag drag(data.get());
        EXPECT_EQ(drag.DropAt(m_view, CPoint(30, 30)), Qt::IgnoreAction);
        EXPECT_EQ(m_target.Sequence(), "enter drop");
    }
    EXPECT_FALSE(COleClientItem::CanCreateFromData(nullptr));
}

TEST_F(DropTest, DataSourcesBlockArrivesInADropWithTheTargetsOwnEffect) {
    const UINT format = RegisterClipboardFormat("MORVANEEMBIMPORTDLGFORMAT 9.0");
    m_target.readFormat = CLIPFORMAT(format);
    const std::string extent("\x0a\0\0\0\x14\0\0\0\x1e\0\0\0\x28\0\0\0", 16);
    SetDragRunner([this](QMimeData* data, Qt::DropActions allowed) {
        UiTest::Drag drag(data, allowed);
        drag.MoveTo(m_view, CPoint(20, 20));
        return drag.DropAt(m_view, CPoint(60, 70));
    });
    auto* source = new COleDataSource;
    HGLOBAL block = GlobalAlloc(GHND, 16);
    std::memcpy(GlobalLock(block), extent.data(), 16);
    GlobalUnlock(block);
    source->CacheGlobalData(CLIPFORMAT(format), block);
    // The program's own drag learns the exact effect: a move stays a move.
    EXPECT_EQ(source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_MOVE);
    EXPECT_EQ(m_target.read, extent);
    EXPECT_EQ(m_target.readAsFile, extent);
    ASSERT_EQ(m_target.Sequence(), "enter over drop");
    EXPECT_EQ(m_target.heard[2].point, CPoint(60, 70));

    // Dropped where nothing takes it: no effect.
    SetDragRunner([](QMimeData*, Qt::DropActions) { return Qt::IgnoreAction; });
    EXPECT_EQ(source->DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_NONE);
    delete source; // frees its block
}

TEST_F(DropTest, DraggingNearAnEdgeScrollsTheViewInsteadOfAskingTheTarget) {
    m_doc->m_size = CSize(4000, 4000);
    m_doc->UpdateAllViews(nullptr);
    CRect client;
    m_view->GetClientRect(&client);
    const auto data = FilesData({QStringLiteral("/tmp/one.pes")});
    UiTest::Drag drag(data.get());
    drag.MoveTo(m_view, CPoint(100, 100));
    const CPoint nearBottom(100, client.bottom - 5);
    drag.MoveTo(m_view, nearBottom);
    // The view scrolls a line at a time while the point rests there.
    EXPECT_TRUE(UiTest::WaitFor([this] { return m_view->GetScrollPosition().y > 0; }));
    // While the view scrolls, the target is not asked.
    ASSERT_GE(m_target.heard.size(), 2u);
    EXPECT_EQ(m_target.heard[0].what, "enter");
    for (size_t i = 1; i < m_target.heard.size(); ++i)
        EXPECT_EQ(m_target.heard[i].what, "scroll") << i;
    EXPECT_EQ(m_target.heard.back().point, nearBottom);
    drag.Leave();
    const int stopped = m_view->GetScrollPosition().y;
    UiTest::Wait(150);
    EXPECT_EQ(m_view->GetScrollPosition().y, stopped);
}

TEST_F(SketchTest, FilesDroppedOnTheFrameOpenThroughTheApplication) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dropped.sks"));
    m_doc->AddPoint(CPoint(7, 8));
    ASSERT_TRUE(m_doc->OnSaveDocument(path.toUtf8().constData()));
    m_doc->OnNewDocument();
    ASSERT_TRUE(m_doc->m_points.empty());

    // The view takes no drops: the drop goes on to the frame, which accepts files.
    const auto data = FilesData({path});
    UiTest::Drag drag(data.get());
    EXPECT_EQ(drag.DropAt(m_view, CPoint(30, 40)), Qt::CopyAction);
    UiTest::ProcessEvents(); // WM_DROPFILES is posted
    EXPECT_EQ(m_doc->GetPathName(), CString(path.toUtf8().constData()));
    ASSERT_EQ(m_doc->m_points.size(), 1u);
    EXPECT_EQ(m_doc->m_points[0], CPoint(7, 8));

    // Data without files is not taken; a frame that stops accepting files takes none.
    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    UiTest::Drag words(&text);
    EXPECT_EQ(words.DropAt(m_view, CPoint(30, 40)), Qt::IgnoreAction);
    m_frame->DragAcceptFiles(FALSE);
    UiTest::Drag refused(data.get());
    EXPECT_EQ(refused.DropAt(m_view, CPoint(30, 40)), Qt::IgnoreAction);
}

// A window that takes dropped files itself, made with the accept-files style.
class CFileTaker : public CWnd {
public:
    std::vector<std::string> files;
    CPoint point;
    BOOL inside = FALSE;

protected:
    afx_msg void OnDropFiles(HDROP drop) {
        const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            char path[260];
            DragQueryFile(drop, i, path, sizeof(path));
            files.push_back(path);
        }
        inside = DragQueryPoint(drop, &point);
        DragFinish(drop);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFileTaker, CWnd)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

TEST_F(SketchTest, ChildThatAcceptsFilesTakesThemBeforeItsFrame) {
    const SIZE_T blocks = GlobalBlocks::LiveCount();
    CFileTaker taker;
    ASSERT_TRUE(taker.CreateEx(WS_EX_ACCEPTFILES, nullptr, "taker", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 90),
                               m_view, 7));
    const auto data = FilesData({QStringLiteral("/designs/a.pes"), QStringLiteral("/designs/b.pes")});
    UiTest::Drag drag(data.get());
    EXPECT_EQ(drag.DropAt(&taker, CPoint(15, 25)), Qt::CopyAction);
    UiTest::ProcessEvents();
    EXPECT_EQ(taker.files, (std::vector<std::string>{"/designs/a.pes", "/designs/b.pes"}));
    EXPECT_EQ(taker.point, CPoint(15, 25));
    EXPECT_TRUE(taker.inside);
    EXPECT_EQ(m_doc->GetPathName(), CString()); // the frame opened nothing
    EXPECT_EQ(GlobalBlocks::LiveCount(), blocks);
    taker.DestroyWindow();
}

// ---- the shell's file list ----

TEST(FileList, UrlsOfLocalFilesBecomePathsOthersAreLeftOut) {
    // (The programs' paths: a name's bytes beyond the code page kept as SystemPath.h keeps them.)
    struct Case {
        const char* url;
        const char* path; // null: left out
    } const cases[] = {
        {"file:///designs/rose.pes", "/designs/rose.pes"},
        {"file:///designs/a%20b%23c.pes", "/designs/a b#c.pes"},
        {"file://localhost/designs/x.pes", "/designs/x.pes"},
        {"file:///designs/caf%C3%A9.pes", "/designs/caf\xE9.pes"},
        {"file://fileserver/share/x.pes", nullptr},
        {"https://example.invalid/x.pes", nullptr},
        {"file:relative.pes", nullptr},
        // Beyond the Western code page, no UTF-8, a backslash: the name's bytes are kept.
        {"file:///designs/%E4%B8%AD.pes", "/designs/\x01" "E4\x01" "B8\x01" "AD.pes"},
        {"file:///designs/%FF.pes", "/designs/\x01" "FF.pes"},
        {"file:///a%00b", nullptr},
        {"file:///designs/a%5Cb.pes", "/designs/a\x01" "5Cb.pes"},
        {"file:////designs//x.pes", "/designs//x.pes"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> paths = FileList::FromUrls({QUrl(QString::fromLatin1(c.url))});
        if (c.path) {
            ASSERT_EQ(paths.size(), 1u) << c.url;
            EXPECT_EQ(paths[0], c.path) << c.url;
            // And back to the same file.
            EXPECT_EQ(FileList::FromUrls(FileList::ToUrls(paths)), paths) << c.url;
        } else {
            EXPECT_TRUE(paths.empty()) << c.url;
        }
    }
    EXPECT_TRUE(FileList::ToUrls({"relative/x.pes", ""}).isEmpty());
}

TEST(FileList, BlocksAreReadInsideTheirBytesOnly) {
    FileList::Files files;
    files.paths = {"/a.pes", "/designs/b.pes"};
    files.point = POINT{12, -3};
    const std::vector<BYTE> block = FileList::Write(files);
    const std::string bytes(block.begin(), block.end());
    ASSERT_EQ(bytes.size(), 20u + 7 + 15 + 1);
    auto read = FileList::Read(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->paths, files.paths);
    EXPECT_EQ(read->point.x, 12);
    EXPECT_EQ(read->point.y, -3);

    // Cut anywhere: never more than the names ended inside the bytes.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        auto part = FileList::Read(std::string_view(bytes.data(), cut));
        if (cut < 20) {
            EXPECT_FALSE(part) << cut;
            continue;
        }
        ASSERT_TRUE(part) << cut;
        EXPECT_EQ(part->paths.size(), cut >= 20 + 7 + 15 ? 2u : cut >= 27 ? 1u : 0u) << cut;
    }
    // The wide form, and a start of the names outside the block.
    std::string wide = bytes.substr(0, 20);
    wide[16] = 1;
    for (char16_t c : std::u16string(u"/caf\u00e9.pes"))
        wide += std::string{char(c & 0xFF), char(c >> 8)};
    wide += std::string("\0\0\0\0", 4);
    auto wideRead = FileList::Read(wide);
    ASSERT_TRUE(wideRead);
    EXPECT_EQ(wideRead->paths, std::vector<std::string>{"/caf\xE9.pes"});
    std::string far = bytes;
    far[0] = char(200);
    EXPECT_FALSE(FileList::Read(far));
}

TEST(FileList, DragQueryFileCopiesWholeCharactersAndFinishFreesTheList) {
    const SIZE_T blocks = GlobalBlocks::LiveCount();
    const UINT before = CodePage::Active();
    CodePage::SetActive(CodePage::Japanese);
    FileList::Files files;
    files.paths = {"/ab\x93\xfa.pes"}; // a two-byte character after "ab"
    files.point = POINT{5, 6};
    auto drop = reinterpret_cast<HDROP>(FileList::MakeBlock(files));
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 1u);
    EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 9u);
    EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), 0u);
    char buffer[16];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(DragQueryFile(drop, 0, buffer, 5), 3u); // "/ab": the character would not fit whole
    EXPECT_STREQ(buffer, "/ab");
    EXPECT_EQ(DragQueryFile(drop, 0, buffer, 6), 5u);
    EXPECT_STREQ(buffer, "/ab\x93\xfa");
    POINT point{};
    EXPECT_TRUE(DragQueryPoint(drop, &point));
    EXPECT_EQ(point.x, 5);
    // The address the block locks to names it as well.
    void* locked = GlobalLock(reinterpret_cast<HGLOBAL>(drop));
    EXPECT_EQ(DragQueryFile(static_cast<HDROP>(locked), 0xFFFFFFFF, nullptr, 0), 1u);
    GlobalUnlock(reinterpret_cast<HGLOBAL>(drop));
    DragFinish(drop);
    EXPECT_EQ(GlobalBlocks::LiveCount(), blocks);
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 0u); // gone
    CodePage::SetActive(before);
}

// ---- the drag image ----

TEST_F(SketchTest, DragImageFollowsThePointsOfItsLockWindow) {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(qRgb(200, 10, 10));
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32, 0, 1));
    CBitmap bitmap;
    bitmap.Attach(CreateBitmapFromImage(picture));
    ASSERT_EQ(list.Add(&bitmap, static_cast<CBitmap*>(nullptr)), 0);

    EXPECT_FALSE(CImageList::DragMove(CPoint(1, 1))); // no drag begun
    ASSERT_TRUE(list.BeginDrag(0, CPoint(2, 3)));
    EXPECT_FALSE(DragImageShown(nullptr, nullptr)); // shown from DragEnter on
    CRect window;
    m_view->GetWindowRect(&window);
    ASSERT_TRUE(CImageList::DragEnter(m_view, CPoint(20, 30)));
    QRect place;
    QImage shown;
    ASSERT_TRUE(DragImageShown(&place, &shown));
    EXPECT_EQ(place.topLeft(), QPoint(window.left + 20 - 2, window.top + 30 - 3));
    EXPECT_EQ(shown.size(), QSize(8, 8));
    EXPECT_EQ(shown.pixel(4, 4), qRgb(200, 10, 10));

    ASSERT_TRUE(CImageList::DragMove(CPoint(50, 60)));
    ASSERT_TRUE(DragImageShown(&place, nullptr));
    EXPECT_EQ(place.topLeft(), QPoint(window.left + 48, window.top + 57));
    // Hidden while the program draws under it, then back at its place.
    ASSERT_TRUE(CImageList::DragShowNolock(FALSE));
    EXPECT_FALSE(DragImageShown(nullptr, nullptr));
    ASSERT_TRUE(CImageList::DragShowNolock(TRUE));
    EXPECT_TRUE(DragImageShown(nullptr, nullptr));
    ASSERT_TRUE(CImageList::DragLeave(m_view));
    EXPECT_FALSE(DragImageShown(nullptr, nullptr));
    CImageList::EndDrag();
    EXPECT_FALSE(CImageList::DragEnter(m_view, CPoint(0, 0)));
}

} // namespace
