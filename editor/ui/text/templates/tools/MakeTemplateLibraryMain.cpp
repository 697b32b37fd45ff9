// Writes the installation's template library: a few designs of our own whose texts are name
// fields, lettered in the built-in fonts and saved as native design files in category folders.
// It runs headless.
//   MakeTemplateLibrary <program folder> <library folder>
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/fonts/FontServices.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/Letter.h"
#include "shared/letters/OneLetter.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Writes a fixed table of lettering designs to disk as template files, one file per table entry.
// main loads the thread charts and opens the font services once, then hands both to WriteTemplate
// for each design in turn. WriteTemplate fills a fresh document with one text object per table
// text, adds that object to the object, sewing-order and name-drop lists, and saves it under its
// category folder. A design that cannot be saved is reported and counted while the loop goes on,
// and the count decides the exit code.
struct TemplateText {
    const char* text;
    int fontId;
    int height; // 0.1 mm
    int x, y;   // base point
    // A position in chart 0, not a thread ID; WriteTemplate looks the ID up.
    int chartThread;
};

struct TemplateDesign {
    const char* category;
    const char* file;
    // List order is also sewing order: in "Two Lines.pes" the parts of FIRST are sewn before those
    // of SECOND.
    std::vector<TemplateText> texts;
};

const std::vector<TemplateDesign>& TemplateDesigns() {
    static const std::vector<TemplateDesign> designs = {
        {"Sample", "Name Tag.pes", {{"NAME", 0, 120, 1000, 1000, 3}}},
        {"Sample", "Two Lines.pes", {{"FIRST", 1, 100, 1000, 900, 5}, {"SECOND", 0, 80, 1000, 1080, 9}}},
        {"Towels", "Guest Towel.pes", {{"Guest", 1, 150, 1000, 1000, 12}}},
        {"Caps", "Team Cap.pes", {{"TEAM", 24, 140, 1000, 950, 1}, {"2026", 0, 80, 1000, 1110, 7}}},
        {"Kids clothing", "Little One.pes", {{"Mia", 2, 160, 1000, 1000, 20}}},
    };
    return designs;
}

// The text's letters in the font, each shaped from the font file, sewn as satin in one thread.
CLetterList TemplateLetters(CFontServices& fonts, const TemplateText& text, UINT color) {
    CLetterList letters;
    for (const char* c = text.text; *c; ++c) {
        auto letter = std::make_unique<CLetter>();
        letter->m_FontID = text.fontId;
        // Going through unsigned char keeps a byte above 127 from being sign-extended: 0xE9
        // becomes code 0x00E9, not 0xFFE9.
        letter->m_Code = WORD(static_cast<unsigned char>(*c));
        letter->m_Size = float(text.height);
        letter->m_bRegionSewValid = TRUE;
        letter->m_RegionKind = 0;
        letter->m_RegionColor = color;
        letter->m_LineColor = color;
        COneLetter shape;
        fonts.LoadFontLetter(letter->m_Code, text.fontId, &shape);
        letter->SetOneLetter(shape, TRUE);
        letters.push_back(std::move(letter));
    }
    return letters;
}

bool WriteTemplate(CFontServices& fonts, CColData& colData, const TemplateDesign& design,
                   const std::filesystem::path& path) {
    CHoopdeskDoc doc;
    CWindowlessServices services(doc, 1033, colData, &fonts);
    doc.SetDesignServices(services.Services());
    doc.DeleteContents();
    for (const TemplateText& text : design.texts) {
        const int chart = 0;
        // The position must lie below the chart's thread count, so position 3 needs a chart of at
        // least four threads; a shorter chart gives colour 0.
        const UINT color =
            colData.GetThreadNum(chart) > text.chartThread ? colData.GetID(chart, text.chartThread) : 0;
        auto* field =
            new CEmbNText(doc.GetDesignServices(), TemplateLetters(fonts, text, color), CLineStarts(), text.x,
                          text.y, 10, 100, 1, FALSE, 0, 0, TRUE, FALSE, 1, 1);
        field->RecalcLayout();
        field->MakeFrameLetters();
        // Each char is widened to one UTF-16 unit, which is right for the plain ASCII texts of the
        // table.
        field->SetNames({std::u16string(text.text, text.text + std::char_traits<char>::length(text.text))});
        doc.m_ObjList.AddTail(field);
        // Each part becomes its own sewing-order element, in ascending part number, all pointing
        // to the same field.
        for (int part = 0; part < field->GetPartCount(90); ++part)
            doc.m_SewOrderList.AddTail(CSewOrderElement(field, part));
        field->SetNameDropText(field, 0);
        field->UpdateFrame(nullptr);
        field->SetNameIndex(0);
        doc.m_NameDropList.AddTail(field);
    }
    // The category folder may not exist yet, and an existing one is no error, so a rerun passes
    // here too.
    std::filesystem::create_directories(path.parent_path());
    const bool saved = doc.SaveCopyAs(CString(path.string().c_str())) != FALSE;
    // Emptied while the services are still alive: they were declared after the document and are
    // therefore destroyed before it.
    doc.DeleteContents();
    return saved;
}

} // namespace

// Exit codes: 0 when every design was saved, 1 when the charts cannot be read or a save failed, 2
// when an argument is missing.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: MakeTemplateLibrary <program folder> <library folder>\n");
        return 2;
    }
    // Must be set before QGuiApplication is constructed, because that is when Qt picks its
    // platform plugin; set later, the tool would still ask for a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::filesystem::path programs(argv[1]);
    const std::filesystem::path library(argv[2]);
    CColData colData;
    int error = 0;
    if (!colData.InitColorDB(CString((programs / "color").string().c_str()), error)) {
        std::fprintf(stderr, "MakeTemplateLibrary: the thread charts in %s/color cannot be read\n", argv[1]);
        return 1;
    }
    colData.SetDefaultColorNames();
    // Lies beside the library folder, not in it, so it does not appear among the categories: for
    // /out/library it is /out/.template-user-fonts.
    const std::filesystem::path noUserFonts = library.parent_path() / ".template-user-fonts";
    CFontServices fonts(CString(programs.string().c_str()), CString(noUserFonts.string().c_str()));
    int failures = 0;
    for (const TemplateDesign& design : TemplateDesigns()) {
        const std::filesystem::path path = library / design.category / design.file;
        if (!WriteTemplate(fonts, colData, design, path)) {
            std::fprintf(stderr, "MakeTemplateLibrary: %s could not be written\n", path.string().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
