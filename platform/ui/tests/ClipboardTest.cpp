// The clipboard over the desktop's: registered formats by name and the type that carries them,
// text in the code page both ways, pictures, file lists, blocks from other programs checked
// against the bound, and one opener at a time.
#include "platform/ui/tests/TestSupport.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/SharedFile.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/clipboard/internal/ClipboardFormats.h"
#include "platform/ui/clipboard/internal/MimeFormats.h"
#include "platform/ui/dragdrop/FileDrops.h"
#include "platform/ui/dragdrop/OleDataObject.h"
#include "platform/ui/dragdrop/internal/FileList.h"
#include "platform/ui/messages/Ids.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>
#include <string>

namespace {

QClipboard* Desktop() {
    return QGuiApplication::clipboard();
}

HGLOBAL BlockOf(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

std::string BytesOf(HANDLE data) {
    auto* block = static_cast<HGLOBAL>(data);
    const auto* p = static_cast<const char*>(GlobalLock(block));
    std::string bytes = p ? std::string(p, GlobalSize(block)) : std::string();
    GlobalUnlock(block);
    return bytes;
}

// Each test starts with an empty desktop clipboard and ends with every block it made freed.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiTest::ProcessEvents();
        Desktop()->clear();
        m_blocks = GlobalBlocks::LiveCount();
    }
    void TearDown() override {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
        Desktop()->clear();
        EXPECT_EQ(GlobalBlocks::LiveCount(), m_blocks) << "a block was left behind";
    }
    // Puts data on the clipboard as this program does.
    static void Put(UINT format, HANDLE data) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        ASSERT_TRUE(EmptyClipboard());
        ASSERT_EQ(SetClipboardData(format, data), data);
        ASSERT_TRUE(CloseClipboard());
    }
    // Data as another program offers it: the desktop's clipboard replaced from outside.
    static void Offer(QMimeData* data) { Desktop()->setMimeData(data); }

    SIZE_T m_blocks = 0;
};

TEST_F(ClipboardTest, FormatsAreNumberedByNameWithoutCaseAndTravelUnderOneType) {
    const UINT format = RegisterClipboardFormat("Hoopdesk Version 9.2");
    EXPECT_GE(format, 0xC000u);
    EXPECT_LE(format, 0xFFFFu);
    EXPECT_EQ(RegisterClipboardFormat("HOOPDESK version 9.2"), format);
    EXPECT_NE(RegisterClipboardFormat("MORVANEDESIGNVAULTFORMAT 9.0"), format);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
    EXPECT_EQ(RegisterClipboardFormat(nullptr), 0u);
    EXPECT_NE(RegisterClipboardFormat(std::string(255, 'n').c_str()), 0u);
    EXPECT_EQ(RegisterClipboardFormat(std::string(256, 'n').c_str()), 0u);

    char name[64] = {};
    EXPECT_EQ(GetClipboardFormatName(format, name, sizeof(name)), 20);
    EXPECT_STREQ(name, "Hoopdesk Version 9.2"); // as first registered
    EXPECT_EQ(GetClipboardFormatName(format, name, 9), 8);
    EXPECT_STREQ(name, "Hoopdesk");
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof(name)), 0);

    // The other programs of the suite find the format by this type: it is part of what they
    // agree on, written once.
    const QString type = ClipboardFormats::MimeTypeOf("Hoopdesk Version 9.2");
    EXPECT_EQ(type, QStringLiteral("application/x-embroidery-suite-hoopdesk%20version%209.2"));
    EXPECT_EQ(ClipboardFormats::MimeTypeOf("HOOPDESK VERSION 9.2"), type);
    EXPECT_EQ(ClipboardFormats::FormatOfMimeType(type), format);
    // A name first heard of from another program is registered on the spot.
    const UINT heard = ClipboardFormats::FormatOfMimeType(QStringLiteral("application/x-embroidery-suite-a%2Fb"));
    ASSERT_NE(heard, 0u);
    EXPECT_EQ(RegisterClipboardFormat("A/B"), heard);
    for (const char* other : {"application/x-embroidery-suite-", "application/x-embroidery-suite-Capital",
                              "application/x-embroidery-suite-a%2fb", "application/x-embroidery-suite-%00",
                              "application/x-embroidery-suite-a%2", "text/plain", "image/png"})
        EXPECT_EQ(ClipboardFormats::FormatOfMimeType(QString::fromLatin1(other)), 0u) << other;
}

TEST_F(ClipboardTest, RegisteredFormatRoundTripsAndGivesWayToAnotherProgram) {
    const UINT format = RegisterClipboardFormat("Hoopdesk Version 9.2");
    CSharedFile out(GMEM_MOVEABLE, 4096);
    CArchive store(&out, CArchive::store);
    store << int(42) << CString("stitches");
    store.Close();
    HGLOBAL block = out.Detach();
    const std::string bytes = BytesOf(block);
    Put(format, block);

    // Other programs see the bytes under the format's type.
    const QMimeData* desktop = Desktop()->mimeData();
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->data(ClipboardFormats::MimeTypeOf("Hoopdesk Version 9.2")),
              QByteArray(bytes.data(), qsizetype(bytes.size())));

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_EQ(GetClipboardData(format), block); // the program's own data is the block it gave
    EXPECT_EQ(EnumClipboardFormats(0), format);
    EXPECT_EQ(EnumClipboardFormats(format), 0u);
    // A reader copies the clipboard's block and reads the copy.
    HGLOBAL copy = BlockOf(BytesOf(GetClipboardData(format)));
    EXPECT_TRUE(CloseClipboard());
    CSharedFile in;
    in.SetHandle(copy, FALSE);
    CArchive load(&in, CArchive::load);
    int number = 0;
    CString text;
    load >> number >> text;
    EXPECT_EQ(number, 42);
    EXPECT_EQ(text, CString("stitches"));
    load.Close();
    in.Close();

    // Another program takes the clipboard over with the same format: this program's block is
    // freed, and what it reads is exactly the other program's bytes.
    auto* other = new QMimeData;
    other->setData(ClipboardFormats::MimeTypeOf("Hoopdesk Version 9.2"), QByteArray("\x01\x02\x00\x03", 4));
    Offer(other);
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GlobalBlocks::LiveCount(), m_blocks);
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    HANDLE theirs = GetClipboardData(format);
    EXPECT_EQ(BytesOf(theirs), std::string("\x01\x02\x00\x03", 4));
    EXPECT_EQ(GetClipboardData(format), theirs); // one copy per opening
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GlobalBlocks::LiveCount(), m_blocks); // the clipboard's copy went with the closing

    // Read as a data object, the copy is the reader's own.
    COleDataObject object;
    ASSERT_TRUE(object.AttachClipboard());
    EXPECT_TRUE(object.IsDataAvailable(CLIPFORMAT(format)));
    EXPECT_FALSE(object.IsDataAvailable(CF_HDROP));
    HGLOBAL mine = object.GetGlobalData(CLIPFORMAT(format));
    EXPECT_EQ(BytesOf(mine), std::string("\x01\x02\x00\x03", 4));
    GlobalFree(mine);
    // Once the clipboard changes hands, what was attached offers nothing.
    Desktop()->clear();
    EXPECT_FALSE(object.IsDataAvailable(CLIPFORMAT(format)));
}

TEST_F(ClipboardTest, TextIsInTheCodePageHereAndInUnicodeOutside) {
    // Out: the code page's bytes (é is 0xE9, € is 0x80 in the Western code page) become text.
    Put(CF_TEXT, BlockOf(std::string("caf\xE9 \x80\0ignored", 14)));
    EXPECT_EQ(Desktop()->text(), QStringLiteral("café €"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    const std::u16string wide = u"café €";
    EXPECT_EQ(BytesOf(GetClipboardData(CF_UNICODETEXT)),
              std::string(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * 2));
    EXPECT_TRUE(CloseClipboard());

    // In: text of another program in the code page, '?' for what it lacks.
    Desktop()->setText(QStringLiteral("naïve € 中"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(BytesOf(GetClipboardData(CF_TEXT)), std::string("na\xEFve \x80 ?\0", 10));
    const std::u16string theirs = u"naïve € 中";
    EXPECT_EQ(BytesOf(GetClipboardData(CF_UNICODETEXT)),
              std::string(reinterpret_cast<const char*>(theirs.c_str()), (theirs.size() + 1) * 2));
    EXPECT_EQ(EnumClipboardFormats(0), CF_UNICODETEXT);
    EXPECT_EQ(EnumClipboardFormats(CF_UNICODETEXT), CF_TEXT);
    EXPECT_TRUE(CloseClipboard());

    // A block without its closing zero is read to its end, never past it.
    Put(CF_TEXT, BlockOf("abc"));
    EXPECT_EQ(Desktop()->text(), QStringLiteral("abc"));
}

TEST_F(ClipboardTest, PicturesGoOutAsImagesAndComeBackAsBitmapsAndDibs) {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(2, 0, qRgb(0, 0, 255));
    picture.setPixel(0, 1, qRgb(10, 20, 30));
    picture.setPixel(1, 1, qRgb(40, 50, 60));
    picture.setPixel(2, 1, qRgb(70, 80, 90));
    HBITMAP bitmap = CreateBitmapFromImage(picture);
    Put(CF_BITMAP, bitmap);
    EXPECT_EQ(Desktop()->image().convertToFormat(QImage::Format_RGB32), picture);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_BITMAP), bitmap);
    // The packed form: a 40-byte header, 24-bit rows from the bottom up, each padded to 4 bytes.
    const std::string dib = BytesOf(GetClipboardData(CF_DIB));
    ASSERT_EQ(dib.size(), 40u + 2 * 12);
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof(header));
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 3);
    EXPECT_EQ(header.biHeight, 2);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, BI_RGB);
    EXPECT_EQ(dib.substr(40, 9), std::string("\x1e\x14\x0a\x3c\x32\x28\x5a\x50\x46", 9)); // bottom row, BGR
    EXPECT_EQ(dib.substr(52, 9), std::string("\x00\x00\xff\x00\xff\x00\xff\x00\x00", 9));
    EXPECT_TRUE(CloseClipboard());

    // Another program's picture, as both forms.
    Desktop()->setImage(picture);
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto* theirs = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(BitmapImage(*CBitmap::FromHandle(theirs))->convertToFormat(QImage::Format_RGB32), picture);
    const std::string again = BytesOf(GetClipboardData(CF_DIB));
    EXPECT_EQ(MimeFormats::PictureOfPackedDib(QByteArray(again.data(), qsizetype(again.size())))
                  .convertToFormat(QImage::Format_RGB32),
              picture);
    EXPECT_TRUE(CloseClipboard());

    // A DIB whose colour table would reach past its block is no picture.
    std::string bad = dib.substr(0, 40);
    bad[14] = 8;    // 8 bits a pixel: a table of 256 colours, which is not there
    bad[32] = 0;
    EXPECT_TRUE(MimeFormats::PictureOfPackedDib(QByteArray(bad.data(), qsizetype(bad.size()))).isNull());
    EXPECT_TRUE(MimeFormats::PictureOfPackedDib(QByteArray("\x28\0\0", 3)).isNull());
}

TEST_F(ClipboardTest, FileListsTravelAsLocalFileUrls) {
    FileList::Files files;
    files.paths = {"/designs/rose one.pes", "/designs/caf\xE9.pes"};
    Put(CF_HDROP, FileList::MakeBlock(files));
    const QList<QUrl> urls = Desktop()->mimeData()->urls();
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0].toString(QUrl::FullyEncoded), QStringLiteral("file:///designs/rose%20one.pes"));
    EXPECT_EQ(urls[1].toLocalFile(), QStringLiteral("/designs/café.pes"));

    auto* other = new QMimeData;
    other->setUrls({QUrl(QStringLiteral("file:///tmp/a.pes")), QUrl(QStringLiteral("https://example.invalid/b.pes")),
                    QUrl(QStringLiteral("file:///tmp/%E4%B8%AD.pes")), QUrl(QStringLiteral("file:///tmp/c.pes"))});
    Offer(other);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_HDROP));
    auto drop = reinterpret_cast<HDROP>(GetClipboardData(CF_HDROP));
    // The web address is left out; the name beyond the code page keeps its bytes.
    ASSERT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 3u);
    char path[64];
    EXPECT_EQ(DragQueryFile(drop, 1, path, sizeof(path)), 18u);
    EXPECT_STREQ(path, "/tmp/\x01" "E4\x01" "B8\x01" "AD.pes");
    EXPECT_EQ(DragQueryFile(drop, 2, path, sizeof(path)), 10u);
    EXPECT_STREQ(path, "/tmp/c.pes");
    EXPECT_TRUE(CloseClipboard());
}

// Another program's picture file is read within the pixels every outside picture may have: its
// header's size decides before anything is decoded.
TEST_F(ClipboardTest, PictureFilesOfAnotherProgramAreReadWithinThePixelBound) {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 50));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }
    // The header's width and height (bytes 16 to 23) claimed far beyond the bound.
    QByteArray huge = png;
    for (int at : {16, 20}) {
        huge[at] = 0;
        huge[at + 1] = 0;
        huge[at + 2] = char(0x4E); // 20000
        huge[at + 3] = char(0x20);
    }
    const struct Case {
        const char* what;
        QByteArray bytes;
        bool taken;
    } cases[] = {{"a small picture", png, true}, {"a picture beyond the bound", huge, false}};
    for (const Case& c : cases) {
        auto* other = new QMimeData;
        other->setData(QStringLiteral("image/png"), c.bytes);
        Offer(other);
        ASSERT_TRUE(OpenClipboard(nullptr));
        const std::string dib = BytesOf(GetClipboardData(CF_DIB));
        EXPECT_EQ(!dib.empty(), c.taken) << c.what;
        if (c.taken)
            EXPECT_EQ(MimeFormats::PictureOfPackedDib(QByteArray(dib.data(), qsizetype(dib.size())))
                          .convertToFormat(QImage::Format_RGB32),
                      picture);
        EXPECT_TRUE(CloseClipboard());
    }
}

TEST_F(ClipboardTest, BlockOfAnotherProgramAboveTheBoundIsRefusedUncopied) {
    const UINT format = RegisterClipboardFormat("Veldora VER-9 Clipboard Format");
    const QString type = ClipboardFormats::MimeTypeOf("Veldora VER-9 Clipboard Format");
    const QByteArray big(qsizetype(kMaxForeignBlock) + 1, '\x5a');
    struct Case {
        qsizetype size;
        bool taken;
    } const cases[] = {{qsizetype(kMaxForeignBlock), true}, {qsizetype(kMaxForeignBlock) + 1, false}};
    for (const Case& c : cases) {
        auto* other = new QMimeData;
        other->setData(type, QByteArray::fromRawData(big.constData(), c.size));
        Offer(other);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EXPECT_TRUE(IsClipboardFormatAvailable(format)) << c.size;
        HANDLE data = GetClipboardData(format);
        EXPECT_EQ(data != nullptr, c.taken) << c.size;
        if (data)
            EXPECT_EQ(GlobalSize(static_cast<HGLOBAL>(data)), SIZE_T(c.size));
        else
            EXPECT_EQ(GlobalBlocks::LiveCount(), m_blocks);
        EXPECT_TRUE(CloseClipboard());
    }
}

TEST_F(ClipboardTest, NothingHappensWithoutOpeningAndSetDataStaysTheCallersOnFailure) {
    HGLOBAL block = BlockOf("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(EnumClipboardFormats(0), 0u);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
    EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(UINT_PTR(0x77))), nullptr); // no block
    EXPECT_EQ(SetClipboardData(CF_BITMAP, block), nullptr);                                 // no bitmap
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    GlobalFree(block);
}

// Another program's data that counts how often it is asked what it holds.
class CountedMimeData : public QMimeData {
public:
    mutable int asked = 0;
    bool hasFormat(const QString& type) const override {
        ++asked;
        return QMimeData::hasFormat(type);
    }
};

// The commands' states ask at every idle moment whether a format is there; each question to the
// desktop's clipboard is a round trip to the window system or more. Asked once per change, and
// afresh whenever it is opened to be read or changes hands.
TEST_F(ClipboardTest, WhatTheDesktopOffersIsAskedOncePerChange) {
    const UINT format = RegisterClipboardFormat("Hoopdesk Version 9.2");
    auto* theirs = new CountedMimeData;
    theirs->setData(ClipboardFormats::MimeTypeOf("Hoopdesk Version 9.2"), QByteArray("\x05", 1));
    Offer(theirs);
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    const int once = theirs->asked;
    EXPECT_GE(once, 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(IsClipboardFormatAvailable(format));
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    }
    EXPECT_EQ(theirs->asked, once) << "asked again at every idle moment";
    // Opened to be read, it is asked again.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_GT(theirs->asked, once);
    EXPECT_TRUE(CloseClipboard());

    // Each change is seen at once: another program's text, nothing, this program's own block.
    auto* text = new QMimeData;
    text->setText(QStringLiteral("abc"));
    Offer(text);
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    Desktop()->clear();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    Put(format, BlockOf("mine"));
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

// ---- the sample's copy and paste ----

TEST_F(SketchTest, CopyAndPasteThroughARegisteredFormatWhileTheClipboardIsFree) {
    Desktop()->clear();
    for (CPoint p : {CPoint(1, 2), CPoint(3, 4)})
        m_doc->AddPoint(p);
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(GetClipboardOwner(), m_view->m_hWnd);
    EXPECT_EQ(Desktop()->text(), QStringLiteral("2 stitches, 800×600"));

    m_frame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    ASSERT_EQ(m_doc->m_points.size(), 6u);
    EXPECT_EQ(m_doc->m_points[5], CPoint(3, 4));

    // While another window holds the clipboard open, the view can neither copy nor paste.
    ASSERT_TRUE(m_frame->OpenClipboard());
    EXPECT_FALSE(m_view->OpenClipboard());
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(m_doc->m_points.size(), 6u);
    m_doc->m_points.clear();
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_TRUE(CloseClipboard());
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(m_doc->m_points.size(), 2u); // the earlier copy is still there

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    m_doc->SetModifiedFlag(FALSE);
}

} // namespace
