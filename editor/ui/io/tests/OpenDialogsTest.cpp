/*
 * Runs the design and picture open dialogs modally over files in a temporary folder. DoModal
 * blocks, so each test first schedules a callback with UiTest::After; it runs inside the modal
 * loop, waits for the host window, works the controls, copies what it sees into locals and
 * cancels. The checks follow once DoModal has returned. Pattern matching and picture loading are
 * static functions and are tested without a window.
 */
#include "editor/ui/io/OFileDialog.h"
#include "editor/ui/io/tests/DialogFixture.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/converters/formats/MachineFormats.h"

#include "charts/MExeEmb.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/core/files/MemFile.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class OpenDialogTest : public IoDialogTest {
protected:
    void SetUp() override {
        IoDialogTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // Kept because work with file dialogs can change the current directory of the whole
        // process.
        m_before = QDir::currentPath();
    }
    void TearDown() override {
        // Puts the directory back before the temporary folder is deleted with the fixture, so that
        // no later test starts in a folder that is gone.
        QDir::setCurrent(m_before);
        IoDialogTest::TearDown();
    }
    // Writes the bytes as they are; the file is closed when the function ends, before a dialog
    // reads it.
    void Write(const char* name, const QByteArray& bytes) {
        QFile file(QDir(m_dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    CString Path(const char* name) const { return CString(QDir(m_dir.path()).filePath(name).toUtf8().constData()); }

    // The list, name box, type box and buttons sit on the dialog's parent window, while the
    // preview controls belong to the dialog itself. Null until the window exists, which the
    // callbacks use to wait for it.
    static CWnd* Host(CFileDialog& dialog) { return dialog.m_hWnd ? dialog.GetParent() : nullptr; }
    // Selects a file as a user would, with a click just inside its label, so that the dialog's own
    // notifications run. A name that is not listed fails the test.
    static void Select(CFileDialog& dialog, const char* name) {
        auto* list = static_cast<CListCtrl*>(Host(dialog)->GetDlgItem(lst1));
        for (int i = 0; i < list->GetItemCount(); ++i) {
            if (list->GetItemText(i, 0) == CString(name)) {
                CRect r;
                list->GetItemRect(i, &r, LVIR_LABEL);
                // Four pixels from the left edge and half way down, a point that lies on the text
                // however short the name is.
                UiTest::Click(list, CPoint(r.left + 4, r.CenterPoint().y));
                // The change of selection has to be handled before the caller looks at the
                // preview.
                UiTest::ProcessEvents();
                return;
            }
        }
        ADD_FAILURE() << "no row " << name;
    }
    // Empties the name box and types into it key by key. Emptying has an effect of its own, since
    // the dialog then takes up the listed selection again.
    static void TypeName(CFileDialog& dialog, const char* text) {
        CWnd* box = Host(dialog)->GetDlgItem(cmb13);
        box->SetWindowText("");
        box->SetFocus();
        UiTest::Type(box, text);
        UiTest::ProcessEvents();
    }

    // A native design file of an old kind with a header of sizes (130 x 180 hoop) and one
    // machine part: a box of side 'side' with one running stitch (dx, dy) from its corner.
    static QByteArray PesFile(int side, int dx, int dy) {
        CMExeEmb part;
        // The side is stored twice in two bytes, low one first: 300 would be 0x2C, 0x01. The
        // stitch's parts are kept to seven bits each, so dx and dy have to be small.
        part.SetSewData(0, {0xF0, BYTE(side), BYTE(side >> 8), BYTE(side), BYTE(side >> 8), 0xE0, 0x01, 0xB0, 0x01,
                            BYTE(dx & 0x7F), BYTE(dy & 0x7F), 0xFF});
        part.SetColorData(0, {5});
        CMemFile memory;
        {
            // The scope ends the archive before the memory file is measured; bytes still in its
            // buffer would be missing from the length.
            CArchive ar(&memory, CArchive::store);
            part.Serialize(ar);
            ar.Close();
        }
        QByteArray section(int(memory.GetLength()), '\0');
        // Writing left the position at the end, so reading has to start over from the beginning.
        memory.SeekToBegin();
        memory.Read(section.data(), UINT(section.size()));
        QByteArray file("#PES0030");
        // Appends a number with its low byte first: 130 in two bytes becomes 0x82, 0x00.
        const auto le = [&](int value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                file.append(char(value >> (8 * i)));
        };
        // The offset counts from the start of the file: 8 bytes of signature, 4 for this number
        // and 8 for the four fields make 20.
        le(20, 4); // the machine section follows the eight bytes of fields
        le(1, 2);
        le(0, 2);
        le(130, 2);
        le(180, 2);
        return file + section;
    }

    QTemporaryDir m_dir;
    QString m_before;
};

// The type the dialog starts with lists a design of every format the editor opens, whatever the
// case of its extension, the further formats' while their converters are linked in.
TEST_F(OpenDialogTest, TheFirstTypeListsEveryFormatThatOpens) {
    // Already in sorted order, so it can be compared directly with the sorted names. The first
    // seven open without the converters and the last six need them, an order the final check
    // relies on.
    const char* const designs[] = {"a.pes", "b.pec", "c.DST", "d.exp", "e.PCS", "f.phc", "g.hus",
                                   "h.JEF", "i.sew", "j.VIP", "k.csd", "l.XXX", "m.shv"};
    // One letter is no design in any format: listing goes by the name alone.
    for (const char* name : designs)
        Write(name, "x");
    Write("n.txt", "x");
    // The dialog gets only a pointer to this text, so the string has to outlive every dialog
    // opened below.
    const std::string folder = m_dir.path().toStdString();
    // Opens a fresh dialog, collects the names in its list and cancels. It runs once with and once
    // without the converters, since the types offered depend on them.
    const auto listed = [&] {
        COFileDialog dialog;
        dialog.m_ofn.lpstrInitialDir = folder.c_str();
        std::vector<std::string> names;
        UiTest::After(50, [&] {
            ASSERT_TRUE(UiTest::WaitFor([&] { return Host(dialog) && Host(dialog)->IsWindowVisible(); }));
            auto* list = static_cast<CListCtrl*>(Host(dialog)->GetDlgItem(lst1));
            for (int i = 0; i < list->GetItemCount(); ++i)
                names.push_back(list->GetItemText(i, 0).GetString());
            // Sent after the names are copied: cancelling ends DoModal, and the list goes with its
            // window.
            Host(dialog)->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        std::sort(names.begin(), names.end());
        return names;
    };
    {
        // The further formats count while this object lives; at the end of the scope they are gone
        // again, and the next call lists seven names instead of thirteen.
        const CMachineFormatConverters converters;
        EXPECT_EQ(listed(), std::vector<std::string>(std::begin(designs), std::end(designs)));
    }
    EXPECT_EQ(listed(), std::vector<std::string>(std::begin(designs), std::begin(designs) + 7));
}

TEST_F(OpenDialogTest, ThePreviewIsReadOnceAndClearedForPatternsAndForeignFiles) {
    // Two damaged designs and a stitch file without stitches: each can be selected, none can be
    // read.
    Write("a.pes", "#PES0001 not a design");
    Write("b.pes", "#PES");
    Write("c.DST", "LA:x");
    COFileDialog dialog;
    const std::string folder = m_dir.path().toStdString();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    // A copy of the dialog's state at one moment. The members change with each selection, so they
    // are recorded step by step and compared after the dialog has closed.
    struct Seen {
        int reads;
        BOOL valid, readOk;
        CString message, path;
    };
    std::vector<Seen> seen;
    CString openText;
    BOOL browseEnabled = TRUE;
    const auto record = [&] { seen.push_back({dialog.m_nReads, dialog.m_bPreviewValid, dialog.m_bReadOk, dialog.m_strMessage, dialog.m_strLastPath}); };
    // Tells that the callback got past its wait; otherwise the checks below would judge values
    // that were never filled in.
    bool ran = false;
    UiTest::After(50, [&] {
        ASSERT_TRUE(UiTest::WaitFor([&] { return Host(dialog) && Host(dialog)->IsWindowVisible(); }));
        ran = true;
        Host(dialog)->GetDlgItemText(IDOK, openText);
        // Read here because the controls are gone once DoModal returns.
        browseEnabled = dialog.GetDlgItem(700)->IsWindowEnabled();
        Select(dialog, "a.pes");
        record(); // 0: a damaged design: read, the message instead
        Select(dialog, "a.pes");
        record(); // 1: the same file is not read again
        TypeName(dialog, "*.pes");
        record(); // 2: a pattern clears the preview
        TypeName(dialog, "c.DST");
        record(); // 3: a file of another kind: the message
        // 1636 is the preview's switch. The name in the box stays as it is, so the next two
        // records differ only by the switch.
        UiTest::Click(dialog.GetDlgItem(1636), CPoint(3, 3));
        UiTest::ProcessEvents();
        record(); // 4: switched off: nothing read
        UiTest::Click(dialog.GetDlgItem(1636), CPoint(3, 3));
        UiTest::ProcessEvents();
        record(); // 5: on again: read again
        Host(dialog)->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(ran);
    EXPECT_EQ(openText, "Open");
    EXPECT_FALSE(browseEnabled);
    ASSERT_EQ(seen.size(), 6u);
    // Valid means that the preview speaks for the current file, even if only with a message;
    // whether the design could be read is kept apart in m_bReadOk.
    EXPECT_TRUE(seen[0].valid);
    EXPECT_FALSE(seen[0].readOk);
    EXPECT_EQ(seen[0].message, "This file cannot be read. It is damaged or of a kind this program does not read.");
    // The same path is not read twice, so the counter stands still.
    EXPECT_EQ(seen[1].reads, seen[0].reads);
    EXPECT_FALSE(seen[2].valid);
    EXPECT_TRUE(seen[3].valid);
    // Emptying the name box on the way names the listed selection again, which is read.
    EXPECT_GT(seen[3].reads, seen[2].reads);
    EXPECT_EQ(seen[3].path, Path("c.DST"));
    EXPECT_EQ(seen[3].message, "This file cannot be read. It is damaged or of a kind this program does not read.");
    // Switching off must not read, and switching on reads exactly once more, although the file is
    // the same as before.
    EXPECT_EQ(seen[4].reads, seen[3].reads);
    EXPECT_EQ(seen[5].reads, seen[4].reads + 1);
    EXPECT_TRUE(dialog.m_bPreview);
}

TEST_F(OpenDialogTest, ADesignIsPreviewedInItsThreadColourOnTheWhiteOfItsHoop) {
    // A box of side 10 with a stitch 3 across and 4 down, sizes that can be measured again in the
    // picture below.
    Write("real.pes", PesFile(10, 3, 4));
    COFileDialog dialog;
    const std::string folder = m_dir.path().toStdString();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    QImage shot;
    BOOL readOk = FALSE;
    int stitches = 0;
    bool ran = false;
    UiTest::After(50, [&] {
        ASSERT_TRUE(UiTest::WaitFor([&] { return Host(dialog) && Host(dialog)->IsWindowVisible(); }));
        ran = true;
        Select(dialog, "real.pes");
        UiTest::ProcessEvents();
        readOk = dialog.m_bReadOk;
        stitches = int(dialog.m_PreviewDesign.m_Sew.GetSize());
        // The preview area is taken as an image while the window still stands; the pixels are
        // examined after it has closed.
        shot = UiTest::Grab(dialog.GetDlgItem(1635));
        Host(dialog)->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(ran);
    ASSERT_TRUE(readOk);
    EXPECT_GT(stitches, 0);
    ASSERT_FALSE(shot.isNull());
    // The corner lies outside the centred design box, so it gives the colour of the area's face.
    // That it is not white is checked first, as the search below tells box and face apart by it.
    const QRgb face = shot.pixel(0, 0);
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_NE(face, white);
    // The design's box is white and square within the area's face; the
    // stitch is drawn on it in a colour of its own, as long across the box as it goes in it.
    QRect hoop, stitch;
    // Sorts each pixel by colour and grows one of two bounding rectangles: white belongs to the
    // box, and what is neither white nor face to the stitch.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb at = shot.pixel(x, y);
            if (at == white)
                hoop |= QRect(x, y, 1, 1);
            else if (at != face)
                stitch |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(hoop.isEmpty());
    // One pixel is allowed for rounding when the box is scaled to the area.
    EXPECT_LE(std::abs(hoop.height() - hoop.width()), 1);
    EXPECT_LT(hoop.height(), shot.height()); // the area's face shows beside the box
    ASSERT_FALSE(stitch.isEmpty());
    EXPECT_TRUE(hoop.contains(stitch)) << stitch.x() << "," << stitch.y() << " " << stitch.width() << "x"
                                       << stitch.height();
    // The stitch goes 3 across and 4 down a box of 10.
    EXPECT_NEAR(stitch.width(), hoop.width() * 3 / 10, 3);
    // A box 200 pixels wide and high would show the stitch about 60 wide and 80 high. The three
    // pixels allow for the thickness of the line and for rounding.
    EXPECT_NEAR(stitch.height(), hoop.height() * 4 / 10, 3);
}

// The machines' stitch files open as designs: the dialog lists them, and previews them as read;
// the formats without a converter in the program are not offered.
TEST_F(OpenDialogTest, AStitchFileIsListedAndPreviewedAsItOpens) {
    // A zigzag of eleven points, 20 apart in x and switching between 0 and 10 in y, which makes
    // ten stitches from 0 to 200.
    CMorvSew design;
    CPoints run;
    for (int i = 0; i <= 10; ++i)
        run.Add(CPoint(20 * i, 10 * (i % 2)));
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegStitch, 3, run, 1));
    design.SetSewAndMask(sew, CMask(0, 10, 200, 10, 0, 0, 0, 0));
    {
        // The archive is closed while the file is still open, and both are gone at the end of the
        // scope, so the dialog finds the whole file on the disk.
        CFile file(Path("rose.dst"), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(CDstFilter().Export(ar, &design));
        ar.Close();
    }
    Write("notes.txt", "text");
    COFileDialog dialog;
    const std::string folder = m_dir.path().toStdString();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    std::vector<CString> types, listed;
    BOOL readOk = FALSE;
    int stitches = 0;
    bool ran = false;
    UiTest::After(50, [&] {
        ASSERT_TRUE(UiTest::WaitFor([&] { return Host(dialog) && Host(dialog)->IsWindowVisible(); }));
        ran = true;
        // The type box is read as well, because the offer depends on the converters: none of the
        // further ones is set up in this test.
        auto* combo = static_cast<CComboBox*>(Host(dialog)->GetDlgItem(cmb1));
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            types.push_back(text);
        }
        auto* list = static_cast<CListCtrl*>(Host(dialog)->GetDlgItem(lst1));
        for (int i = 0; i < list->GetItemCount(); ++i)
            listed.push_back(list->GetItemText(i, 0));
        Select(dialog, "rose.dst");
        readOk = dialog.m_bReadOk;
        stitches = int(dialog.m_PreviewDesign.m_Sew.GetStitchCount());
        Host(dialog)->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(ran);
    // All readable designs, the native ones and all files. The first is searched for one pattern
    // only, as its full text depends on the formats present.
    ASSERT_EQ(types.size(), 3u);
    EXPECT_NE(types[0].Find("*.dst"), -1);
    EXPECT_EQ(types[1], "Native designs (*.pes)");
    EXPECT_EQ(types[2], "All files (*.*)");
    // The text file is left out, since the dialog starts with the first type.
    EXPECT_EQ(listed, std::vector<CString>{"rose.dst"});
    EXPECT_TRUE(readOk);
    // At least the ten stitches written; the count is not fixed from above, because the format may
    // add some of its own.
    EXPECT_GE(stitches, 10);
}

TEST_F(OpenDialogTest, TheBrowserGetsTheTypesFilesSortedIgnoringCase) {
    for (const char* name : {"b.pes", "A.PES", "c.dst", "a2.pes"})
        Write(name, "x");
    // The filter is a row of pairs, name and patterns, each ended by a zero character. Index 1
    // counts from zero and means the second pair; an index past the last pair gives an empty text.
    EXPECT_EQ(COFileDialog::PatternsOfType("Designs\0*.pes\0Stitch\0*.dst;*.exp\0\0", 1), "*.dst;*.exp");
    EXPECT_EQ(COFileDialog::PatternsOfType("Designs\0*.pes\0\0", 3), "");
    // The folder is passed with its slash at the end. A.PES comes before a2.pes because the dot
    // sorts before the digit once case is ignored.
    const std::vector<CString> names = COFileDialog::SortedMatches(CString(m_dir.path().toUtf8().constData()) + "/", "*.pes;*.dst");
    EXPECT_EQ(names, (std::vector<CString>{"A.PES", "a2.pes", "b.pes", "c.dst"}));
}

} // namespace

#include "editor/ui/io/OpenTemplateDialog.h"

#include <QImage>

#include <array>

#include <sys/stat.h>

namespace {

TEST_F(OpenDialogTest, PicturesAreKeptFittedAndWhatIsNoPictureIsNotRecognised) {
    struct PictureCase {
        const char* name;
        int w, h;
        int keptW, keptH;
    };
    // The longer side is held to 4096: 8000 x 2000 becomes 4096 x 1024. Small pictures grow, 32 x
    // 16 and 16 x 40 by four, and 4000 x 10 only until its length reaches 4096, which leaves the
    // height at 10.24, kept as 10. What lies between stays as it is.
    const PictureCase cases[] = {
        {"wide.png", 8000, 2000, 4096, 1024},
        {"small.png", 32, 16, 128, 64},
        {"tall.bmp", 16, 40, 64, 160},
        {"plain.png", 300, 200, 300, 200},
        {"strip.png", 4000, 10, 4096, 10},
    };
    for (const PictureCase& c : cases) {
        QImage image(c.w, c.h, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(QDir(m_dir.path()).filePath(c.name)));
        CImage picture;
        ASSERT_EQ(COpenTemplateDialog::LoadPicture(Path(c.name), picture), COpenTemplateDialog::PreviewLoad::Loaded) << c.name;
        EXPECT_EQ(picture.GetWidth(), c.keptW) << c.name;
        EXPECT_EQ(picture.GetHeight(), c.keptH) << c.name;
    }
    Write("notes.png", "just some words");
    QFile full(QDir(m_dir.path()).filePath("plain.png"));
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    // Sixty bytes hold the PNG signature and header but not the whole picture. The kind is
    // therefore recognised and the loading fails, a different answer from that for a file of
    // words.
    Write("cut.png", full.readAll().left(60));
    CImage picture;
    EXPECT_EQ(COpenTemplateDialog::LoadPicture(Path("notes.png"), picture), COpenTemplateDialog::PreviewLoad::NotRecognised);
    EXPECT_EQ(COpenTemplateDialog::LoadPicture(Path("missing.png"), picture), COpenTemplateDialog::PreviewLoad::NotRecognised);
    EXPECT_EQ(COpenTemplateDialog::LoadPicture(Path("cut.png"), picture), COpenTemplateDialog::PreviewLoad::Failed);
    // None of the three refusals may leave a picture behind in the object that was passed in.
    EXPECT_TRUE(picture.IsNull());
    // Read by the programs' picture reader like every other picture: a kind it does not read is
    // no picture here either, and neither is a pipe that would never end.
    QImage other(40, 30, QImage::Format_RGB32);
    other.fill(Qt::green);
    ASSERT_TRUE(other.save(QDir(m_dir.path()).filePath("other.ppm"), "PPM"));
    EXPECT_EQ(COpenTemplateDialog::LoadPicture(Path("other.ppm"), picture), COpenTemplateDialog::PreviewLoad::NotRecognised);
    // Opening a pipe for reading normally waits for a writer, and there is none here: a loader
    // that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(QDir(m_dir.path()).filePath("pipe.png").toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(COpenTemplateDialog::LoadPicture(Path("pipe.png"), picture), COpenTemplateDialog::PreviewLoad::NotRecognised);
    EXPECT_TRUE(picture.IsNull());
}

// Vector clip art has no pixels: its preview is its outlines drawn in their colours, the longer
// side 512 pixels; a file that is neither a picture nor clip art stays unrecognised.
TEST_F(OpenDialogTest, ClipArtIsPreviewedAsItsColouredOutlines) {
    // A drawing of 40 x 20 units, so the longer side of 512 pixels gives 12.8 pixels to a unit and
    // a height of 256.
    Write("square.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40mm' height='20mm' viewBox='0 0 40 20'>"
                        "<rect x='0' y='0' width='20' height='20' fill='#ff0000'/>"
                        "<rect x='20' y='0' width='20' height='20' fill='none' stroke='#0000ff' stroke-width='1'/></svg>");
    Write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40mm'");
    CImage picture;
    ASSERT_EQ(COpenTemplateDialog::LoadPicture(Path("square.svg"), picture), COpenTemplateDialog::PreviewLoad::Loaded);
    ASSERT_EQ(picture.GetWidth(), 512);
    ASSERT_EQ(picture.GetHeight(), 256);
    const auto pixel = [&](int x, int y) {
        const COLORREF c = picture.GetPixel(x, y);
        return std::array<int, 3>{GetRValue(c), GetGValue(c), GetBValue(c)};
    };
    // Pixel 128 is unit 10, the middle of the filled square; pixel 384 is unit 30, the middle of
    // the other one, which has no fill and shows the white ground.
    EXPECT_EQ(pixel(128, 128), (std::array<int, 3>{255, 0, 0})) << "the filled square";
    EXPECT_EQ(pixel(384, 128), (std::array<int, 3>{255, 255, 255})) << "inside the stroked square";
    // The stroke is one unit wide and centred on the edge at 40, so its inner half covers pixels
    // 505.6 to 512. Limits instead of an exact blue leave room for smoothing at the edge.
    const std::array<int, 3> edge = pixel(509, 128);
    EXPECT_TRUE(edge[2] > 150 && edge[0] < 100) << "the stroked square's right side: " << edge[0] << "," << edge[1] << "," << edge[2];
    CImage none;
    // The file stops inside its first tag, so it cannot be read as clip art and is no picture
    // either.
    EXPECT_EQ(COpenTemplateDialog::LoadPicture(Path("broken.svg"), none), COpenTemplateDialog::PreviewLoad::NotRecognised);
    EXPECT_TRUE(none.IsNull());
}

TEST_F(OpenDialogTest, ThePicturePreviewFollowsTheSelectionAndItsSwitch) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QDir(m_dir.path()).filePath("a.png")));
    Write("b.png", "no picture");
    COpenTemplateDialog dialog;
    const std::string folder = m_dir.path().toStdString();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    // The number of loads and whether a picture is present, noted after each step: a.png, a.png
    // again, b.png, and the switch off and on.
    std::vector<std::pair<int, BOOL>> seen;
    COLORREF middle = 0;
    BOOL hiddenShown = TRUE;
    bool ran = false;
    UiTest::After(50, [&] {
        ASSERT_TRUE(UiTest::WaitFor([&] { return Host(dialog) && Host(dialog)->IsWindowVisible(); }));
        ran = true;
        // This control of the dialog must stay hidden; it starts as shown here so that the check
        // proves it was asked.
        hiddenShown = dialog.GetDlgItem(1758)->IsWindowVisible();
        Select(dialog, "a.png");
        seen.push_back({dialog.m_nLoads, dialog.IsPicturePresent()});
        UiTest::ProcessEvents();
        CWnd* area = dialog.GetDlgItem(1635);
        CRect client;
        area->GetClientRect(&client);
        // The middle of the area lies on the picture however it is fitted, and the file is red all
        // over.
        middle = UiTest::Pixel(area, client.Width() / 2, client.Height() / 2);
        Select(dialog, "a.png");
        seen.push_back({dialog.m_nLoads, dialog.IsPicturePresent()});
        Select(dialog, "b.png");
        seen.push_back({dialog.m_nLoads, dialog.IsPicturePresent()});
        // Two clicks, off and on again, leave the switch as it was but make the dialog load the
        // selected file anew.
        UiTest::Click(dialog.GetDlgItem(1636), CPoint(3, 3));
        UiTest::Click(dialog.GetDlgItem(1636), CPoint(3, 3));
        UiTest::ProcessEvents();
        seen.push_back({dialog.m_nLoads, dialog.IsPicturePresent()});
        Host(dialog)->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(ran);
    EXPECT_FALSE(hiddenShown);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].second);
    EXPECT_EQ(middle, RGB(255, 0, 0));
    EXPECT_EQ(seen[1].first, seen[0].first);      // the same file is not loaded again
    EXPECT_FALSE(seen[2].second);                 // no picture: not recognised
    EXPECT_EQ(seen[3].first, seen[2].first + 1);  // off and on again: loaded again
}

} // namespace
