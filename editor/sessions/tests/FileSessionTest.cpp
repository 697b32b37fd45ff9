// The file sessions: designs saved in every native version and opened again, exported in every
// machine format offered and imported back, imported from every format the editor reads, the
// first start's sample designs, files that cannot be read opened through the Open dialog, and clip
// art previewed and imported.
#include "editor/sessions/tests/DesignFiles.h"
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/document/tests/MachineSectionReader.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/io/ImportDlg.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/FrameIds.h"
#include "editor/ui/view/HoopdeskView.h"

#include "charts/ColData.h"

#include "platform/ui/docview/Document.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/commondialogs/CommonDialog.h"
#include "platform/ui/testing/UiTest.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace filesteps;

const CRect kSavedRectangle(650, 700, 1000, 1000);
const CRect kSavedCircle(1050, 800, 1350, 1250);
constexpr UINT kUndoCommand = 57643;
constexpr UINT kShowGridCommand = 8405;
constexpr UINT kSnapGridCommand = 8408;

// A rectangle and a circle drawn with the Shapes tool.
void DrawTwoShapes(CEditorSession& s) {
    s.Step("choose the rectangle", [&] { s.ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    s.Step("drag the rectangle", [&] { s.DragOnView(kSavedRectangle.TopLeft(), kSavedRectangle.BottomRight()); });
    s.Step("choose the circle", [&] { s.ChooseGalleryItem(FrameIds::ShapeGallery, 1); });
    s.Step("drag the circle", [&] { s.DragOnView(kSavedCircle.TopLeft(), kSavedCircle.BottomRight()); });
}

std::vector<std::string> ClassesOf(CEditorSession& s) {
    std::vector<std::string> classes;
    for (int i = 0; i < s.ObjectCount(); ++i)
        classes.push_back(s.Object(i)->GetRuntimeClass()->m_lpszClassName);
    return classes;
}

std::vector<std::string> ThreadCodes(CEditorSession& s) {
    std::vector<std::string> codes;
    if (CHoopdeskDoc* document = s.Document())
        for (INT_PTR i = 0; i < document->m_EmbThreadColArray.GetSize(); ++i)
            codes.push_back(document->m_EmbThreadColArray[i].GetCode().GetString());
    return codes;
}

struct Grid {
    BOOL show = FALSE, axes = FALSE, snap = FALSE;
    int interval = 0;
    bool operator==(const Grid&) const = default;
};

Grid GridOf(CEditorSession& s) {
    Grid grid;
    if (CHoopdeskView* view = s.View())
        view->GetGridSettings(grid.show, grid.axes, grid.snap, grid.interval);
    return grid;
}

std::string Documents(CEditorSession& s) {
    return s.DocumentsFolder();
}

// The import dialog's file type chosen as a user does: its list dropped down and the type
// clicked.
void ChooseImportType(CEditorSession& s, CImportDlg& dialog, const std::string& type) {
    constexpr UINT kImportTypeList = 4208;
    auto* types = static_cast<CComboBox*>(dialog.GetDlgItem(kImportTypeList));
    if (!s.Check(types != nullptr, "the import dialog has no type list"))
        return;
    for (int i = 0; i < types->GetCount(); ++i) {
        CString shown;
        types->GetLBText(i, shown);
        if (std::string(shown.GetString()).find(type) == std::string::npos)
            continue;
        s.ChooseControlItem(dialog, kImportTypeList, shown.GetString());
        s.Check(types->GetCurSel() == i, "the import dialog's type list does not show " + type);
        return;
    }
    s.Check(false, "the import dialog does not offer the type " + type);
}

} // namespace

class Session6 : public EditorSessionTest {};

// Saved in every native version the save dialog offers, closed, opened again: the same stitches,
// thread list and grid; the newest version keeps the objects themselves.
TEST_F(Session6, SavedInEveryOfferedVersionAndOpenedAgain) {
    DrawTwoShapes(S());
    ASSERT_EQ(S().ObjectCount(), 2);
    S().Step("switch the grid on and snap to it", [&] {
        S().Command(kShowGridCommand);
        S().Command(kSnapGridCommand);
    });
    const Grid grid = GridOf(S());
    ASSERT_TRUE(grid.show && grid.snap);
    const std::vector<std::string> classes = ClassesOf(S());
    const CSew stitches = DesignStitches(S());
    ASSERT_GT(stitches.GetStitchCount(), 100);
    const std::vector<UINT> colors = ColorBlocks(stitches);
    const std::vector<std::string> threads = ThreadCodes(S());

    std::vector<std::string> versions;
    S().Step("look at the versions the save dialog offers", [&] { versions = OfferedTypes(S(), kSaveAsCommand); });
    ASSERT_GE(versions.size(), 2u) << "the page's hoop offers the older versions too";
    const std::string newest = Documents(S()) + "/saved-0.pes";
    for (size_t v = 0; v < versions.size(); ++v) {
        const std::string path = Documents(S()) + "/saved-" + std::to_string(v) + ".pes";
        if (v > 0)
            S().Step("open the design saved in the newest version", [&] { OpenThroughDialog(S(), newest); });
        // Every older version is saved after the question whether to go on.
        if (v > 0)
            S().AnswerMessage("older version", IDOK);
        S().Step("save as \"" + versions[v] + "\"", [&] { SaveAsThroughDialog(S(), int(v), path); });
        S().Check(fs::is_regular_file(path), "nothing was saved as " + versions[v]);
        S().Step("a new design", [&] { S().Command(kNewCommand); });
        S().Check(S().ObjectCount() == 0, "the new design is not empty");
        S().Step("open the design saved as \"" + versions[v] + "\"", [&] { OpenThroughDialog(S(), path); });
        const CSew read = DesignStitches(S());
        S().Check(read.GetStitchCount() == stitches.GetStitchCount(),
                  versions[v] + ": " + std::to_string(read.GetStitchCount()) + " stitches instead of " +
                      std::to_string(stitches.GetStitchCount()));
        S().Check(ColorBlocks(read) == colors, versions[v] + ": the colour blocks differ");
        S().Check(ThreadCodes(S()) == threads, versions[v] + ": the thread list differs");
        S().Check(GridOf(S()) == grid, versions[v] + ": the grid differs");
        if (v == 0)
            S().Check(ClassesOf(S()) == classes, versions[v] + ": the objects differ");
        S().Check(S().CountPixels(kSavedRectangle, S().ThreadColor(colors.front())) > 100,
                  versions[v] + ": the design is not drawn");
    }
    EXPECT_EQ(S().FailureCount(), 0);
}

class Session7 : public EditorSessionTest {};

// Exported in every machine format the export dialog offers and each file imported back through
// the import dialog's folder page; a design of each format the editor reads imported and drawn;
// an exported file opened through File > Open as a design of its own.
TEST_F(Session7, ExportedInEveryFormatImportedBackAndEveryReadableFormatImported) {
    DrawTwoShapes(S());
    ASSERT_EQ(S().ObjectCount(), 2);
    const int stitches = DesignStitches(S()).GetStitchCount();

    std::vector<std::string> formats;
    S().Step("look at the formats the export dialog offers", [&] { formats = OfferedTypes(S(), kExportCommand); });
    // The formats the program writes itself and the six of its converters, in the list's order.
    const char* const extensions[] = {"DST", "EXP", "PCS", "HUS", "VIP", "SHV", "JEF", "SEW", "CSD", "XXX"};
    ASSERT_EQ(formats.size(), std::size(extensions));
    for (size_t f = 0; f < formats.size(); ++f)
        EXPECT_NE(formats[f].find(extensions[f]), std::string::npos) << formats[f];
    const std::string out = Documents(S()) + "/exported";
    QDir().mkpath(QString::fromStdString(out));
    for (size_t f = 0; f < formats.size(); ++f) {
        S().Step("export as \"" + formats[f] + "\"", [&] {
            S().OnNextDialog([&](CWnd& dialog) { ChooseTypeAndName(S(), dialog, int(f), out + "/design"); });
            S().Command(kExportCommand);
        });
        S().Check(fs::is_regular_file(out + "/design." + extensions[f]), std::string("no design.") + extensions[f]);
    }

    // The formats the editor reads, each written by this program's own writer, and a native sample.
    const std::string formatsFolder = Documents(S()) + "/formats";
    QDir().mkpath(QString::fromStdString(formatsFolder));
    const CColData& colData = S().App()->GetColData();
    const std::vector<sessionfiles::WrittenFile> written = sessionfiles::WriteStitchFiles(
        sessionfiles::TwoColourDesign(colData.GetID(0, 3), colData.GetID(0, 9)), formatsFolder, "rose", colData);
    const fs::path sample = fs::path(Documents(S())) / "Veldora NEXT" / "Flower.pes";
    ASSERT_TRUE(fs::is_regular_file(sample)) << "the samples were not copied at the start";
    fs::copy_file(sample, fs::path(formatsFolder) / "Flower.pes");

    S().AnswerMessage("Save changes", IDNO);
    S().Step("a new design", [&] { S().Command(kNewCommand); });
    S().TakeMessages();
    // type: the file type to list chosen in the dialog first, with the keys; empty: the first.
    const auto importEach = [&](const std::string& folder, const std::vector<std::string>& names,
                                const std::string& type) {
        CImportDlg* dialog = nullptr;
        S().Step("the import dialog on the folder " + folder, [&] { dialog = ShowImportFolder(S(), folder); });
        if (!dialog)
            return;
        if (!type.empty())
            S().Step("list the type \"" + type + "\"", [&] { ChooseImportType(S(), *dialog, type); });
        for (const std::string& name : names) {
            const int before = S().ObjectCount();
            S().Step("import " + name, [&] { ImportFromList(S(), *dialog, name); });
            if (!S().Check(S().ObjectCount() > before, name + " was not imported"))
                continue;
            CEmbObj* added = S().Object(S().ObjectCount() - 1);
            S().Check(S().TakeMessages().empty(), name + ": a message was shown");
            CRect area = *added->GetShapeRect();
            const CSew sew = DesignStitches(S());
            const UINT color = sew.GetColorCount() > 0 ? ColorBlocks(sew).back() : 0;
            S().Step(name + " is drawn", [&] {
                S().Check(S().CountPixels(area, S().ThreadColor(color)) > 20, name + " is not drawn");
            });
            S().Step("undo the import", [&] { S().Command(kUndoCommand); });
            S().Check(S().ObjectCount() == before, name + ": the undo left the import");
        }
    };
    importEach(out, {"design.DST", "design.EXP", "design.PCS", "design.HUS"}, "");
    std::vector<std::string> names;
    for (const auto& file : written)
        names.push_back("rose." + file.extension);
    names.push_back("Flower.pes");
    importEach(formatsFolder, names, "");
    // The converters' formats, which the dialog lists under their own type (it keeps the type).
    importEach(out, {"design.VIP", "design.SHV", "design.JEF", "design.SEW", "design.CSD", "design.XXX"},
               "Other machine formats");

    S().Step("close the import dialog", [&] {
        if (CImportDlg* dialog = S().Frame()->GetImportDialog())
            S().ClickControl(*dialog, IDCANCEL);
    });
    S().Check(S().Frame()->GetImportDialog() == nullptr, "the import dialog stays after its Close button");
    S().AnswerMessage("Save changes", IDNO);
    S().Step("open the exported DST file through File > Open", [&] { OpenThroughDialog(S(), out + "/design.DST"); });
    S().Check(S().ObjectCount() == 1, "the DST file did not open as a design of its stitches");
    S().Check(DesignStitches(S()).GetStitchCount() >= stitches, "the opened DST file has fewer stitches");
    CDocument* document = S().Frame()->GetActiveDocument();
    S().Check(document->GetTitle() == "design", "the design is not named after the file");
    S().Check(document->GetPathName().IsEmpty(), "the design would be saved over the DST file");
    EXPECT_EQ(S().FailureCount(), 0);
}

// A name typed with the extension of another offered format than the type shown: the typed one
// wins and the file is written in it; a file of the name written is asked about, one of the name
// typed is not.
TEST_F(Session7, ATypedExtensionChoosesTheFormatAndTheWrittenNameIsAskedAbout) {
    DrawTwoShapes(S());
    std::vector<std::string> formats;
    S().Step("look at the formats the export dialog offers", [&] { formats = OfferedTypes(S(), kExportCommand); });
    const auto indexOf = [&](const char* extension) {
        for (size_t f = 0; f < formats.size(); ++f)
            if (formats[f].find(extension) != std::string::npos)
                return int(f);
        return -1;
    };
    const int jef = indexOf("JEF");
    ASSERT_GE(jef, 0) << "the export dialog offers no JEF";
    const std::string out = Documents(S()) + "/typed";
    QDir().mkpath(QString::fromStdString(out));
    // The name typed exists in another case: it is not the name written.
    { std::ofstream(out + "/rose.dst") << "kept"; }
    S().Step("export with the type showing JEF and the name rose.dst", [&] {
        S().OnNextDialog([&](CWnd& dialog) { ChooseTypeAndName(S(), dialog, jef, out + "/rose.dst"); });
        S().Command(kExportCommand);
    });
    S().Check(S().TakeMessages().empty(), "the typed name was asked about");
    const std::vector<unsigned char> dst = ReadFile(out + "/rose.DST");
    S().Check(dst.size() > 512 && std::string(dst.begin(), dst.begin() + 3) == "LA:",
              "rose.DST is no DST file: " + std::to_string(dst.size()) + " bytes");
    S().Check(!fs::exists(out + "/rose.JEF") && !fs::exists(out + "/rose.dst.JEF"), "a JEF file was written");
    S().Check(ReadFile(out + "/rose.dst") == std::vector<unsigned char>{'k', 'e', 'p', 't'},
              "the file of the typed name was changed");

    // Again: now the written name exists; No keeps the dialog and the file, the dialog is
    // cancelled; then Yes replaces it.
    const auto written = fs::last_write_time(out + "/rose.DST");
    bool stayed = false;
    S().AnswerMessage("rose.DST already exists", IDNO);
    S().Step("export as rose.dst again, No to the replace question, Cancel", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            ChooseTypeAndName(S(), dialog, jef, out + "/rose.dst");
            stayed = dialog.GetSafeHwnd() && dialog.IsWindowVisible();
            if (stayed)
                S().ClickControl(dialog, IDCANCEL);
        });
        S().Command(kExportCommand);
    });
    S().Check(S().TakeMessages().size() == 1, "the replace question was not asked once");
    S().Check(stayed, "No to the replace question closed the dialog");
    S().Check(fs::last_write_time(out + "/rose.DST") == written, "No replaced the file");
    S().AnswerMessage("rose.DST already exists", IDYES);
    S().Step("export as rose.dst again, Yes to the replace question", [&] {
        S().OnNextDialog([&](CWnd& dialog) { ChooseTypeAndName(S(), dialog, jef, out + "/rose.dst"); });
        S().Command(kExportCommand);
    });
    S().Check(S().TakeMessages().size() == 1, "the replace question was not asked");
    S().Check(ReadFile(out + "/rose.DST").size() == dst.size(), "Yes did not write the DST file again");
    EXPECT_EQ(S().FailureCount(), 0);
}

class Session13 : public EditorSessionTest {};

// A native file cut short, an empty file and a folder opened through the Open dialog: a clear
// message for each file, nothing opened for the folder, and the current design kept.
TEST_F(Session13, UnreadableFilesAndAFolderLeaveTheCurrentDesign) {
    DrawTwoShapes(S());
    ASSERT_EQ(S().ObjectCount(), 2);
    const std::vector<std::string> classes = ClassesOf(S());
    const CSew stitches = DesignStitches(S());
    const COLORREF drawn = S().ThreadColor(ColorBlocks(stitches).front());
    const CString title = S().Frame()->GetActiveDocument()->GetTitle();

    const std::string sample = Documents(S()) + "/Veldora NEXT/Flower.pes";
    std::vector<unsigned char> cut = ReadFile(sample);
    ASSERT_GT(cut.size(), 1000u) << "the samples were not copied at the start";
    // Cut in the middle of the objects, before the machine section (whose offset bytes 8 to 11
    // hold), which the editor does not read.
    const size_t section = size_t(cut[8]) | size_t(cut[9]) << 8 | size_t(cut[10]) << 16 | size_t(cut[11]) << 24;
    ASSERT_LT(section, cut.size());
    cut.resize(section / 2);
    const std::string cutPath = Documents(S()) + "/cut.pes";
    const std::string emptyPath = Documents(S()) + "/empty.pes";
    const std::string folderPath = Documents(S()) + "/folder.pes";
    {
        QFile file(QString::fromStdString(cutPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(cut.data()), qint64(cut.size()));
    }
    QFile(QString::fromStdString(emptyPath)).open(QIODevice::WriteOnly);
    QDir().mkpath(QString::fromStdString(folderPath));

    const auto designKept = [&](const std::string& what) {
        S().Check(S().ObjectCount() == 2 && ClassesOf(S()) == classes, what + ": the design's objects are gone");
        S().Check(DesignStitches(S()).GetStitchCount() == stitches.GetStitchCount(), what + ": the stitches changed");
        S().Check(S().Frame()->GetActiveDocument()->GetTitle() == title, what + ": the design's name changed");
        S().Check(S().CountPixels(kSavedRectangle, drawn) > 100, what + ": the design is not drawn");
    };
    for (const std::pair<std::string, std::string>& bad : {std::pair<std::string, std::string>{"the file cut short", cutPath},
                                                           std::pair<std::string, std::string>{"the empty file", emptyPath}}) {
        const std::string& what = bad.first;
        const std::string& path = bad.second;
        S().AnswerMessage("Save changes", IDNO);
        S().AnswerMessage("not in a form this program can read", IDOK);
        S().Step("open " + what, [&] { OpenThroughDialog(S(), path); });
        const std::vector<std::string> messages = S().TakeMessages();
        size_t told = 0;
        for (const std::string& message : messages)
            told += message.find(path + " is not in a form this program can read") != std::string::npos ? 1 : 0;
        S().Check(told == 1, what + ": told " + std::to_string(told) + " times that it cannot be read");
        designKept(what);
    }

    S().Step("type the folder's name into the Open dialog", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            S().TypeIntoControl(dialog, kNameBox, folderPath.c_str());
            S().ClickControl(dialog, IDOK);
            // The dialog shows the folder: nothing is opened; the user leaves it.
            CString shown;
            dialog.GetDlgItemText(1137, shown);
            S().Check(std::string(shown.GetString()).find("folder.pes") != std::string::npos,
                      "the dialog does not show the folder");
            S().ClickControl(dialog, IDCANCEL);
        });
        S().Command(kOpenCommand);
    });
    S().Check(S().TakeMessages().empty(), "opening the folder told something");
    designKept("the folder");
    EXPECT_EQ(S().FailureCount(), 0);
}

// A design as read is no change: one of each format the editor opens, and a native sample, opened
// through File > Open is not modified, so the next Open asks nothing.
TEST_F(Session7, AnOpenedDesignOfEachFormatIsNotModified) {
    const std::string folder = Documents(S()) + "/opened";
    QDir().mkpath(QString::fromStdString(folder));
    const CColData& colData = S().App()->GetColData();
    std::vector<std::string> paths;
    for (const auto& file : sessionfiles::WriteStitchFiles(
             sessionfiles::TwoColourDesign(colData.GetID(0, 3), colData.GetID(0, 9)), folder, "rose", colData))
        paths.push_back(file.path);
    const fs::path sample = fs::path(Documents(S())) / "Veldora NEXT" / "Flower.pes";
    ASSERT_TRUE(fs::is_regular_file(sample)) << "the samples were not copied at the start";
    paths.push_back(sample.string());
    for (const std::string& path : paths) {
        S().Step("open " + path, [&] { OpenThroughDialog(S(), path); });
        S().Check(S().ObjectCount() > 0, path + " did not open");
        S().Check(S().TakeMessages().empty(), path + ": the open asked or told something");
        S().Check(!S().Document()->IsModified(), path + " is modified once opened");
    }
    EXPECT_EQ(S().FailureCount(), 0);
}

// A rectangle drawn across the hoop's edge, saved with Yes to "Save without the machine data": the
// file's machine block is one of no stitches that another reader takes as such (colour byte 0,
// the start codes and the end code), and the editor opens the design whole again.
TEST_F(Session7, SavedOutsideTheHoopWithoutMachineDataReadsAsNoStitches) {
    const CRect page = S().Document()->m_WrkSheet.GetSheetRect();
    const CRect across(page.left - 120, 700, page.left + 200, 1000);
    S().Step("choose the rectangle", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag a rectangle across the hoop's edge", [&] { S().DragOnView(across.TopLeft(), across.BottomRight()); });
    ASSERT_EQ(S().ObjectCount(), 1);
    const std::string path = Documents(S()) + "/outside.pes";
    S().AnswerMessage("Some stitches lie outside the hoop", IDYES);
    S().Step("Save As, Yes to saving without the machine data", [&] { SaveAsThroughDialog(S(), 0, path); });
    S().Check(S().TakeMessages().size() == 1, "the question was not asked once");
    const std::vector<unsigned char> file = ReadFile(path);
    ASSERT_GT(file.size(), 12u) << "no file";
    const int version = std::atoi(std::string(file.begin() + 4, file.begin() + 8).c_str());
    try {
        const machinesection::Section section = machinesection::ReadSection(file, version, 1);
        ASSERT_EQ(section.blocks.size(), 1u);
        const machinesection::Block& block = section.blocks[0];
        EXPECT_EQ(block.stitches, 0);
        EXPECT_EQ(block.colors.size(), 1u) << "the colour list's first byte is 0: one colour";
        EXPECT_EQ(block.width, 0);
        EXPECT_EQ(block.height, 0);
        EXPECT_EQ(block.codes, (std::vector<BYTE>{0xF0, 0, 0, 0, 0, 0xE0, 0x01, 0xB0, 0x01, 0xFF}));
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the machine section reads as damaged: " << e.what();
    }
    S().Step("a new design", [&] { S().Command(kNewCommand); });
    S().Step("open the saved design", [&] { OpenThroughDialog(S(), path); });
    EXPECT_EQ(S().ObjectCount(), 1) << "the design did not open whole";
    EXPECT_EQ(S().FailureCount(), 0);
}

class FirstStartSamples : public ::testing::Test {};

// The first start copies the installation's samples into the documents folder, where the Open
// dialog starts; a sample opens and is drawn.
TEST_F(FirstStartSamples, AreCopiedAndOpenFromTheDocumentsFolder) {
    CEditorSession session("FirstStartSamples");
    session.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    // The start-up wizard of the first start is left with Cancel.
    session.OnNextDialog([&](CWnd& wizard) { session.ClickControl(wizard, IDCANCEL); });
    ASSERT_TRUE(session.Start(true));
    const fs::path samples = fs::path(session.DocumentsFolder()) / "Veldora NEXT";
    for (const char* name : {"Flower.pes", "Squares.pes", "Shape.pes", "Hello.pes", "Sample/Window.pes",
                             "Tutorial/First Steps.pes"})
        EXPECT_TRUE(fs::is_regular_file(samples / name)) << name;
    session.Step("open a sample from the folder the Open dialog shows", [&] {
        session.OnNextDialog([&](CWnd& dialog) {
            CString folder;
            dialog.GetDlgItemText(1137, folder);
            session.Check(std::string(folder.GetString()) == samples.string(),
                          "the Open dialog starts in " + std::string(folder.GetString()));
            TypeNameAndOk(session, dialog, "Flower.pes");
        });
        session.Command(kOpenCommand);
    });
    EXPECT_GT(session.ObjectCount(), 0);
    EXPECT_GT(DesignStitches(session).GetStitchCount(), 1000);
    EXPECT_EQ(session.FailureCount(), 0);
}

// Vector clip art as a user imports it: Import, Vector Clip Art; the installation's clip art is
// listed, the heart clicked and previewed in its red beside the list; Open: its outline comes in
// selected and is drawn in the thread nearest that red.
TEST_F(Session13, ClipArtIsPreviewedInItsDialogAndImported) {
    constexpr UINT kImportClipArt = 8963;
    constexpr int kPreviewArea = 1635;
    const auto reddish = [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 110; };
    int previewRed = 0;
    S().OnNextDialog([&](CWnd& dialog) {
        if (!S().ClickListRow(dialog, lst1, "Heart.svg")) {
            S().ClickControl(dialog, IDCANCEL);
            return;
        }
        CWnd* area = UiTest::ProgramSession::FindWindowBelow(
            &dialog, [](CWnd& window) { return window.GetDlgCtrlID() == kPreviewArea; });
        S().WaitUntil("the heart is previewed beside the list", [&] {
            if (!area)
                return false;
            const QImage picture = UiTest::Grab(area);
            previewRed = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    previewRed += reddish(picture.pixel(x, y)) ? 1 : 0;
            return previewRed > 500;
        }, 5000);
        S().ClickControl(dialog, IDOK);
    });
    S().Step("Import, Vector Clip Art..., the heart, Open", [&] { S().Command(kImportClipArt); });
    S().Check(previewRed > 500, "the preview shows " + std::to_string(previewRed) + " red pixels");
    ASSERT_GE(S().ObjectCount(), 1);
    S().Check(S().SelectionCount() >= 1, "the imported clip art is not selected");
    const CRect bounds = *S().Object(0)->GetBoundRect();
    S().Check(bounds.Width() > 100 && bounds.Height() > 100, "the heart came in at " + std::to_string(bounds.Width()) +
                                                                   " x " + std::to_string(bounds.Height()));
    int drawnRed = 0;
    const QImage view = S().Picture();
    const CRect onView = S().ToView(bounds);
    for (int y = std::max(0, int(onView.top)); y < std::min(view.height(), int(onView.bottom)); ++y)
        for (int x = std::max(0, int(onView.left)); x < std::min(view.width(), int(onView.right)); ++x)
            drawnRed += reddish(view.pixel(x, y)) ? 1 : 0;
    S().Check(drawnRed > 200, "the imported heart is not drawn in red (" + std::to_string(drawnRed) + " pixels)");
    EXPECT_EQ(S().FailureCount(), 0);
}
