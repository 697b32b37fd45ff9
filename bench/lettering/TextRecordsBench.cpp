// Text records: 20 texts of 50 letters written and read in the design file's form, and a text of
// 500 letters pasted from a memory archive. Reading loads every letter's shape from its font
// again, here from a font file generated for the bench (the reader opens the file for every
// letter and keeps nothing between letters); the same reads over shapes held in memory show what
// the file costs.
#include "shared/letters/FontFile.h"
#include "editor/model/fonts/FontServices.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/tests/TextSupport.h"

#include "platform/core/files/File.h"
#include "platform/core/files/MemFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace lettertest;

namespace {

constexpr int kBenchFont = 1;

// A letter shape of satin columns for each capital: stems and bars as in H, I or O.
COneLetter BenchShape(int i) {
    switch (i % 3) {
    case 0:
        return ShapeH();
    case 1:
        return ShapeI();
    default:
        return ShapeO();
    }
}

// A temporary installation with font 1 written by our font file writer, and the font services
// over it; removed with the object.
class GeneratedFont {
public:
    GeneratedFont() {
        m_dir = std::filesystem::temp_directory_path() / ("hoopdesk-textbench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "install" / "Font");
        std::filesystem::create_directories(m_dir / "user" / "MyFont");
        std::vector<COneLetter> shapes;
        for (int i = 0; i < 26; ++i)
            shapes.push_back(BenchShape(i));
        std::vector<fontfile::Letter> letters;
        for (int i = 0; i < 26; ++i)
            letters.push_back({WORD('A' + i), &shapes[size_t(i)]});
        const auto bytes = fontfile::MakeFontFileBytes(fontfile::Kind::BuiltIn, {}, letters);
        std::ofstream(m_dir / "install" / "Font" / "vgfnt002Bench.vg1", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        m_Fonts = std::make_unique<CFontServices>(CString((m_dir / "install").string().c_str()),
                                                  CString((m_dir / "user").string().c_str()));
    }
    ~GeneratedFont() { std::filesystem::remove_all(m_dir); }
    GeneratedFont(const GeneratedFont&) = delete;
    GeneratedFont& operator=(const GeneratedFont&) = delete;

    IFontServices& Fonts() { return *m_Fonts; }
    std::filesystem::path Dir() const { return m_dir; }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<CFontServices> m_Fonts;
};

// A design over the generated font, or over the same shapes held in memory.
struct BenchDesign : Design {
    explicit BenchDesign(IFontServices* fileFonts) {
        fake.m_Threads = {11, 22};
        for (int i = 0; i < 26; ++i)
            fonts.m_Shapes[{kBenchFont, WORD('A' + i)}] = BenchShape(i);
        if (fileFonts)
            services.pFonts = fileFonts;
    }
    void Prepare(CArchive& ar) const { CDesignServices::Of(ar) = services; }
};

std::unique_ptr<CEmbNText> BenchText(BenchDesign& design, int letters) {
    CLetterList list;
    for (int i = 0; i < letters; ++i) {
        auto letter = FontLetter(kBenchFont, WORD('A' + i % 26), 200, BenchShape(i % 26), 11);
        letter->m_LineSew = i % 2;
        list.push_back(std::move(letter));
    }
    CLineStarts starts;
    for (int i = 0; i < letters; i += 25)
        starts.push_back(WORD(i));
    auto text = std::make_unique<CEmbNText>(design.services, std::move(list), starts, 1000, 1000, 10, 100, 0,
                                            FALSE, 0, 0, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    return text;
}

void StoreTexts(BenchDesign& design, std::vector<std::unique_ptr<CEmbNText>>& texts, CFile& file) {
    CArchive ar(&file, CArchive::store);
    design.Prepare(ar);
    for (auto& text : texts)
        ar << static_cast<const CObject*>(text.get());
    ar.Close();
}

std::vector<std::unique_ptr<CObject>> LoadTexts(BenchDesign& design, CFile& file, size_t count) {
    CArchive ar(&file, CArchive::load);
    design.Prepare(ar);
    std::vector<std::unique_ptr<CObject>> read;
    for (size_t i = 0; i < count; ++i) {
        CObject* object = nullptr;
        ar >> object;
        read.emplace_back(object);
    }
    ar.Close();
    return read;
}

void BM_WriteTwentyTextsOfFiftyLetters(benchmark::State& state) {
    BenchDesign design(nullptr);
    std::vector<std::unique_ptr<CEmbNText>> texts;
    for (int i = 0; i < 20; ++i)
        texts.push_back(BenchText(design, 50));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("hoopdesk-textbench-write-" + std::to_string(::getpid()) + ".bin"))
                                 .string();
    for (auto _ : state) {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        StoreTexts(design, texts, file);
        file.Close();
    }
    std::filesystem::remove(path);
    state.counters["letters"] = 1000;
}
BENCHMARK(BM_WriteTwentyTextsOfFiftyLetters)->Unit(benchmark::kMillisecond);

// Arg 1: the shapes come from the generated font file; 0: from memory.
void BM_ReadTwentyTextsOfFiftyLetters(benchmark::State& state) {
    GeneratedFont font;
    BenchDesign design(state.range(0) ? &font.Fonts() : nullptr);
    std::vector<std::unique_ptr<CEmbNText>> texts;
    for (int i = 0; i < 20; ++i)
        texts.push_back(BenchText(design, 50));
    const std::string path = (font.Dir() / "design.bin").string();
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        StoreTexts(design, texts, file);
        file.Close();
    }
    for (auto _ : state) {
        CFile file(path.c_str(), CFile::modeRead);
        auto read = LoadTexts(design, file, texts.size());
        benchmark::DoNotOptimize(read.data());
        file.Close();
    }
    state.counters["letters"] = 1000;
}
BENCHMARK(BM_ReadTwentyTextsOfFiftyLetters)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The clipboard's form of one text of 500 letters, read as a paste does.
void BM_PasteFiveHundredLetters(benchmark::State& state) {
    GeneratedFont font;
    BenchDesign design(state.range(0) ? &font.Fonts() : nullptr);
    std::vector<std::unique_ptr<CEmbNText>> texts;
    texts.push_back(BenchText(design, 500));
    CMemFile clipboard;
    StoreTexts(design, texts, clipboard);
    for (auto _ : state) {
        clipboard.SeekToBegin();
        auto read = LoadTexts(design, clipboard, 1);
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["letters"] = 500;
}
BENCHMARK(BM_PasteFiveHundredLetters)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Where reading a letter's shape goes: the font file opened and its letter read, and the letter's
// outlines and own segments built from it.
void BM_LoadOneShapeFromTheFile(benchmark::State& state) {
    GeneratedFont font;
    COneLetter shape;
    for (auto _ : state) {
        font.Fonts().LoadFontLetter('A', kBenchFont, &shape);
        benchmark::DoNotOptimize(shape.GetFigures().size());
    }
}
BENCHMARK(BM_LoadOneShapeFromTheFile)->Unit(benchmark::kMicrosecond);

void BM_BuildOneLetterFromItsShape(benchmark::State& state) {
    BenchDesign design(nullptr);
    auto letter = FontLetter(kBenchFont, 'A', 200, BenchShape(0), 11);
    const COneLetter shape = BenchShape(int(state.range(0)));
    for (auto _ : state)
        letter->SetOneLetter(shape, TRUE);
}
BENCHMARK(BM_BuildOneLetterFromItsShape)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
