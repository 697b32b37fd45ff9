// Writes the installation's sample designs, which the editor copies into the user's documents at
// its first start: a few designs of our own, drawn here from the editor's shapes and letters and
// saved as native design files, one set per edition folder ("Samples/<edition folder>"), with the
// cutwork sets ("<edition folder> CW/Sample" and "/Tutorial") and the Japanese edition's large
// hoop set. It runs headless.
//   MakeSamples <program folder> <samples folder>
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/Letter.h"
#include "shared/letters/OneLetter.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/objects/shapes/EmbSpecialShape.h"
#include "editor/model/services/WindowlessServices.h"
#include "editor/model/fonts/FontServices.h"

#include "charts/ColData.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the designs are drawn with: the document, its thread chart and its fonts.
struct SampleKit {
    CHoopdeskDoc& doc;
    CColData& colData;
    CFontServices& fonts;

    // The chart's thread at an index (the first one when the chart is shorter).
    UINT Thread(int index) const {
        return colData.GetThreadNum(0) > index ? colData.GetID(0, index) : colData.GetID(0, 0);
    }
    void Add(CEmbObj* object) const {
        doc.m_ObjList.AddTail(object);
        object->AppendSewOrderElements(doc.m_SewOrderList);
    }
    void AddShape(CEmbPath* shape, UINT line, UINT region, LineSewKind lineKind, RegionSewKind regionKind) const {
        shape->SetLineKind(lineKind);
        shape->SetLineColor(line);
        shape->SetRegionKind(regionKind);
        shape->SetRegionColor(region);
        Add(shape);
    }
    // A word in a built-in font, sewn as satin in one thread, its base line's middle at (x, y).
    void AddWord(const char* text, int fontId, int height, int x, int y, UINT color) const {
        CLetterList letters;
        for (const char* c = text; *c; ++c) {
            auto letter = std::make_unique<CLetter>();
            letter->m_FontID = fontId;
            letter->m_Code = WORD(static_cast<unsigned char>(*c));
            letter->m_Size = float(height);
            letter->m_bRegionSewValid = TRUE;
            letter->m_RegionKind = 0;
            letter->m_RegionColor = color;
            letter->m_LineColor = color;
            COneLetter shape;
            fonts.LoadFontLetter(letter->m_Code, fontId, &shape);
            letter->SetOneLetter(shape, TRUE);
            letters.push_back(std::move(letter));
        }
        auto* word = new CEmbNText(doc.GetDesignServices(), std::move(letters), CLineStarts(), x, y, 10, 100, 1, FALSE,
                                   0, 0, TRUE, FALSE, 1, 1);
        word->RecalcLayout();
        Add(word);
    }
    const CDesignServices& Services() const { return doc.GetDesignServices(); }
};

// A flower of five filled petals round a satin heart, on the 100 x 100 mm hoop.
void Flower(const SampleKit& kit) {
    const CPoint centre(1000, 1000);
    const int offsets[5][2] = {{0, -230}, {220, -70}, {135, 190}, {-135, 190}, {-220, -70}};
    for (const auto& offset : offsets) {
        const CPoint at(centre.x + offset[0], centre.y + offset[1]);
        kit.AddShape(new CEmbCirc(kit.Services(), CRect(at.x - 130, at.y - 130, at.x + 130, at.y + 130), 0),
                     kit.Thread(3), kit.Thread(5), LINE_RUN, REGION_FILL);
    }
    kit.AddShape(new CEmbCirc(kit.Services(), CRect(910, 910, 1090, 1090), 0), kit.Thread(8), kit.Thread(9),
                 LINE_RUN, REGION_SATIN);
}

// Two squares, one of them rounded, filled in two threads with zigzag edges.
void Squares(const SampleKit& kit) {
    kit.AddShape(new CEmbRect(kit.Services(), CRect(620, 620, 960, 960), FALSE), kit.Thread(1), kit.Thread(12),
                 LINE_ZIGZAG, REGION_FILL);
    kit.AddShape(new CEmbRect(kit.Services(), CRect(1040, 1040, 1380, 1380), TRUE), kit.Thread(1), kit.Thread(20),
                 LINE_ZIGZAG, REGION_FILL);
}

// A preset shape filled, with a running outline.
void Shape(const SampleKit& kit) {
    kit.AddShape(new CEmbSpecialShape(kit.Services(), CRect(700, 700, 1300, 1250), 3), kit.Thread(2), kit.Thread(7),
                 LINE_RUN, REGION_FILL);
}

// A greeting in the first built-in font above a filled bar.
void Greeting(const SampleKit& kit) {
    kit.AddWord("Hello", 0, 150, 1000, 980, kit.Thread(4));
    kit.AddShape(new CEmbRect(kit.Services(), CRect(700, 1060, 1300, 1120), FALSE), kit.Thread(4), kit.Thread(6),
                 LINE_RUN, REGION_FILL);
}

// Running outlines only, the way cutwork designs start.
void Window(const SampleKit& kit) {
    kit.AddShape(new CEmbRect(kit.Services(), CRect(700, 700, 1300, 1300), FALSE), kit.Thread(0), kit.Thread(0),
                 LINE_RUN, REGION_FILL);
    kit.AddShape(new CEmbCirc(kit.Services(), CRect(850, 850, 1150, 1150), 0), kit.Thread(10), kit.Thread(11),
                 LINE_RUN, REGION_SATIN);
}

struct SampleDesign {
    const char* file;
    std::function<void(const SampleKit&)> draw;
};

bool WriteSample(CColData& colData, CFontServices& fonts, const SampleDesign& design, const fs::path& path) {
    CHoopdeskDoc doc;
    CWindowlessServices services(doc, 1033, colData, &fonts);
    doc.SetDesignServices(services.Services());
    doc.DeleteContents();
    design.draw(SampleKit{doc, colData, fonts});
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // The document takes names in the program's code page, which may not hold the folder's name:
    // it writes beside the samples and the file takes its name afterwards.
    const fs::path written = path.parent_path().parent_path() / ".sample.pes";
    bool saved = !error && doc.SaveCopyAs(CString(written.string().c_str())) != FALSE;
    doc.DeleteContents();
    if (saved)
        fs::rename(written, path, error);
    return saved && !error;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: MakeSamples <program folder> <samples folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const fs::path programs(argv[1]);
    const fs::path samples(argv[2]);
    CColData colData;
    int error = 0;
    if (!colData.InitColorDB(CString((programs / "color").string().c_str()), error)) {
        std::fprintf(stderr, "MakeSamples: the thread charts in %s/color cannot be read\n", argv[1]);
        return 1;
    }
    colData.SetDefaultColorNames();
    const fs::path noUserFonts = samples.parent_path() / ".sample-user-fonts";
    CFontServices fonts(CString(programs.string().c_str()), CString(noUserFonts.string().c_str()));

    const std::vector<SampleDesign> main = {
        {"Flower.pes", Flower}, {"Squares.pes", Squares}, {"Shape.pes", Shape}, {"Hello.pes", Greeting}};
    const std::vector<SampleDesign> cutworkSample = {{"Window.pes", Window}};
    const std::vector<SampleDesign> cutworkTutorial = {{"First Steps.pes", Squares}};
    // The Japanese edition's large hoop set: its two folder names as the first-run copy knows them.
    const std::string jumbo = "Kasumi NEXT Jumbo";
    const std::string jumboSample = "\xE3\x82\xB5\xE3\x83\xB3\xE3\x83\x97\xE3\x83\xAB";
    const std::string jumboTutorial =
        "\xE4\xBD\xBF\xE3\x81\xA3\xE3\x81\xA6\xE3\x81\xBF\xE3\x81\xBE\xE3\x81\x97\xE3\x82\x87\xE3\x81\x86";

    std::vector<std::pair<fs::path, const std::vector<SampleDesign>*>> folders;
    for (const char* edition : {"Veldora NEXT", "Kasumi NEXT", "Lumesta.9"}) {
        folders.emplace_back(samples / edition, &main);
        folders.emplace_back(samples / (std::string(edition) + " CW") / "Sample", &cutworkSample);
        folders.emplace_back(samples / (std::string(edition) + " CW") / "Tutorial", &cutworkTutorial);
    }
    folders.emplace_back(samples / jumbo / jumboSample, &main);
    folders.emplace_back(samples / jumbo / jumboTutorial, &cutworkTutorial);

    int failures = 0;
    for (const auto& [folder, designs] : folders) {
        for (const SampleDesign& design : *designs) {
            const fs::path path = folder / design.file;
            if (!WriteSample(colData, fonts, design, path)) {
                std::fprintf(stderr, "MakeSamples: %s could not be written\n", path.string().c_str());
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
