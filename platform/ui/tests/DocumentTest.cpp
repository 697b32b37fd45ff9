// Documents and their files: saving and opening through Serialize, what the user is told when a
// file fails, and the question before a modified document is closed.
#include "platform/ui/tests/TestSupport.h"

#include "FailingCalls.h"

#include "platform/ui/docview/DocTemplate.h"
#include "platform/ui/docview/RecentFileList.h"
#include "platform/ui/resources/Resources.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(SketchTest, SavedSketchOpensAgain) {
    const QString path = m_settings.Path() + "/round.sks";
    m_doc->AddPoint(CPoint(3, 4));
    m_doc->AddPoint(CPoint(50, 60));
    ASSERT_TRUE(m_doc->DoSave(path.toLocal8Bit().constData()));
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetTitle(), CString("round.sks"));
    UiTest::ProcessEvents();
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, CString("round.sks - Sketch"));

    m_app->OnFileNew();
    EXPECT_TRUE(m_doc->m_points.empty());
    EXPECT_EQ(m_doc->GetTitle(), CString("Untitled"));

    CDocument* opened = m_app->OpenDocumentFile(path.toLocal8Bit().constData());
    // One document at a time: the same object holds the opened file.
    ASSERT_EQ(opened, m_doc);
    EXPECT_EQ(m_doc->m_points, (std::vector<CPoint>{CPoint(3, 4), CPoint(50, 60)}));
    EXPECT_EQ(m_doc->GetPathName(), CString(path.toLocal8Bit().constData()));
    EXPECT_EQ((*m_app->m_pRecentFileList)[0], m_doc->GetPathName());
}

TEST_F(SketchTest, AFileThatIsNoSketchIsReportedAndNotOpened) {
    UiTest::MessageBoxes boxes;
    const QString path = m_settings.Path() + "/notes.sks";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a sketch at all");
    file.close();

    EXPECT_EQ(m_app->OpenDocumentFile(path.toLocal8Bit().constData()), nullptr);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].Find("notes.sks"), -1) << boxes.Texts()[0].GetString();

    EXPECT_EQ(m_app->OpenDocumentFile((path + ".missing").toLocal8Bit().constData()), nullptr);
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_NE(boxes.Texts()[1].Find("was not found"), -1) << boxes.Texts()[1].GetString();
}

// A sketch whose saving fails halfway.
class FailingDoc : public CSketchDoc {
    DECLARE_DYNCREATE(FailingDoc)
public:
    bool m_fail = false;
    bool m_failOther = false; // with an exception that is none of the framework's
    int m_failWith = 0;       // with the system's error number
    void Serialize(CArchive& ar) override {
        CSketchDoc::Serialize(ar);
        if (m_fail && ar.IsStoring())
            AfxThrowFileException(CFileException::diskFull);
        if (m_failWith && ar.IsStoring())
            AfxThrowFileException(CFileException::OsErrorToCause(m_failWith), m_failWith);
        if (m_failOther && ar.IsStoring())
            throw std::length_error("vector");
    }
};
IMPLEMENT_DYNCREATE(FailingDoc, CSketchDoc)

TEST(DocumentTest, AFailedSaveKeepsThePreviousFile) {
    ScopedSettingsFolder folder;
    UiTest::MessageBoxes boxes;
    CWinApp app("Sketch");
    HINSTANCE library = LoadLibrary("sampleres");
    AfxSetResourceHandle(library);
    app.AddDocTemplate(new CSingleDocTemplate(IDR_SKETCH, RUNTIME_CLASS(FailingDoc), RUNTIME_CLASS(CSketchFrame),
                                              RUNTIME_CLASS(CSketchView)));
    app.OnFileNew();
    ASSERT_NE(app.m_pMainWnd, nullptr);
    auto* doc = static_cast<FailingDoc*>(static_cast<CFrameWnd*>(app.m_pMainWnd)->GetActiveDocument());

    const QString path = folder.Path() + "/kept.sks";
    doc->AddPoint(CPoint(1, 1));
    ASSERT_TRUE(doc->DoSave(path.toLocal8Bit().constData()));
    const QByteArray before = Contents(path);
    ASSERT_FALSE(before.isEmpty());

    doc->AddPoint(CPoint(2, 2));
    doc->m_fail = true;
    EXPECT_FALSE(doc->DoSave(path.toLocal8Bit().constData()));
    EXPECT_EQ(Contents(path), before);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].Find("disk is full"), -1) << boxes.Texts()[0].GetString();

    // Any other failure is a failed save as well, reported, instead of leaving the save unhandled.
    doc->m_fail = false;
    doc->m_failOther = true;
    EXPECT_FALSE(doc->DoSave(path.toLocal8Bit().constData()));
    EXPECT_EQ(Contents(path), before);
    EXPECT_EQ(boxes.Texts().size(), 2u);
    doc->m_failOther = false;

    // Saving into a folder that does not exist fails the same way.
    EXPECT_FALSE(doc->DoSave((folder.Path() + "/no/such/folder/x.sks").toLocal8Bit().constData()));
    EXPECT_EQ(boxes.Texts().size(), 3u);

    // The system's cause is said with the file, unless the message's own words are that cause.
    const std::string file = path.toLocal8Bit().constData();
    const struct {
        int error;
        std::string said;
    } causes[] = {
        {EFBIG, file + " could not be written: " + std::strerror(EFBIG) + "."},
        {EIO, file + " could not be written: " + std::strerror(EIO) + "."},
        {EROFS, file + " could not be written: " + std::strerror(EROFS) + "."},
        {ENOSPC, file + " could not be written: the disk is full."},
        {EACCES, file + " could not be written: access was denied."},
    };
    for (const auto& c : causes) {
        const std::size_t shown = boxes.Texts().size();
        doc->m_failWith = c.error;
        EXPECT_FALSE(doc->DoSave(file.c_str()));
        EXPECT_EQ(Contents(path), before);
        ASSERT_EQ(boxes.Texts().size(), shown + 1) << c.said;
        EXPECT_EQ(std::string(boxes.Texts().back().GetString()), c.said);
    }
    doc->m_failWith = 0;

    app.m_pMainWnd->DestroyWindow();
    AfxSetResourceHandle(AfxGetInstanceHandle());
    FreeLibrary(library);
}

// When the system fails the last steps of a save (a full disk, a network share gone) or the close
// of a file just read, the file is let go once: the error is shown and the program goes on, the
// sketch still open and the previous file as it was.
TEST_F(SketchTest, FailuresAsAFileIsClosedAreShownAndTheProgramGoesOn) {
    UiTest::MessageBoxes boxes;
    const QString path = m_settings.Path() + "/kept.sks";
    m_doc->AddPoint(CPoint(1, 1));
    ASSERT_TRUE(m_doc->DoSave(path.toLocal8Bit().constData()));
    const QByteArray before = Contents(path);
    m_doc->AddPoint(CPoint(2, 2));
    for (const FailingCalls::Call call : {FailingCalls::Fsync, FailingCalls::Close, FailingCalls::Rename}) {
        FailingCalls calls;
        calls.Fail(call, 1, EIO, "kept.sks");
        EXPECT_FALSE(m_doc->DoSave(path.toLocal8Bit().constData()));
        EXPECT_EQ(Contents(path), before);
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_EQ(m_doc->m_points.size(), 2u);
    }
    EXPECT_EQ(boxes.Texts().size(), 3u);

    // Another file: the one the sketch holds would not be read again.
    const QString other = m_settings.Path() + "/other.sks";
    ASSERT_TRUE(QFile::copy(path, other));
    m_doc->SetModifiedFlag(FALSE);
    FailingCalls calls;
    calls.Fail(FailingCalls::Close, 1, EIO, "other.sks");
    EXPECT_EQ(m_app->OpenDocumentFile(other.toLocal8Bit().constData()), nullptr);
    EXPECT_EQ(boxes.Texts().size(), 4u);
}

TEST_F(SketchTest, ClosingAModifiedSketchAsksFirst) {
    m_doc->AddPoint(CPoint(9, 9));
    {
        UiTest::MessageBoxes cancel(IDCANCEL);
        m_frame->SendMessage(WM_CLOSE);
        ASSERT_EQ(cancel.Texts().size(), 1u);
        EXPECT_EQ(cancel.Texts()[0], CString("Save changes to Untitled?"));
    }
    EXPECT_TRUE(::IsWindow(m_frame->m_hWnd));
    EXPECT_EQ(m_app->m_pMainWnd, m_frame);

    UiTest::MessageBoxes discard(IDNO);
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(discard.Texts().size(), 1u);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}

} // namespace
