// The face montage's drawing: the preview redrawn on every step of a drag (180 x 180, within one
// frame: 16 ms), the final picture (390 x 390) and a chooser page of hair styles each in the whole
// face (3 x 2 cells of 120 pixels, within 100 ms); the face has all 13 kinds and an accessory.
#include "editor/ui/dialogs/montage/EmbedFont.h"
#include "editor/ui/dialogs/montage/MontageObj.h"
#include "editor/ui/dialogs/montage/PartsHost.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times the drawing of a face into a memory bitmap, as one face at two sizes and as a page of six
// cells. A host that keeps its panels, fonts and settings in memory stands behind the face
// objects. main loads the resource library, installs the fonts and publishes the host through
// g_host before it runs the benchmarks, since each of them builds its face objects on that
// pointer. FullFace then fills the layout so that every run draws the same set of parts.
class CBenchHost : public IPartsHost {
public:
    int LanguageId() const override { return 1033; }
    // Panels are tried in the order they were added and the first match wins; the host keeps
    // ownership of the one returned, and no match gives null.
    IFacePanel* FindPanel(const std::function<bool(IFacePanel&)>& match) override {
        for (const auto& panel : panels)
            if (match(*panel))
                return panel.get();
        return nullptr;
    }
    // Takes ownership: the panel must come from new and is deleted with the host.
    void AddPanel(IFacePanel* panel) override { panels.emplace_back(panel); }
    CString ReadProfileText(LPCTSTR, LPCTSTR) override { return CString(); }
    int ReadProfileNumber(LPCTSTR, LPCTSTR, int defaultValue) override { return defaultValue; }
    void WriteProfileText(LPCTSTR, LPCTSTR, LPCTSTR) override {}
    const CFaceFonts& FaceFonts() const override { return fonts; }
    CMontageSettings& MontageSettings() override { return settings; }
    int BackgroundColorIndex() override { return 7; }

    std::vector<std::unique_ptr<IFacePanel>> panels;
    CFaceFonts fonts;
    CMontageSettings settings;
};

// Null until main sets it, and it points at a local of main, so it may be used only while the
// benchmarks run.
CBenchHost* g_host = nullptr;

// Every kind present, with an accessory.
void FullFace(CMontageObj& face) {
    // A kind that already has a part keeps it; an empty one gets part 3, or its highest if that is
    // lower: with a highest of 2 it gets 2.
    for (int k = 0; k < FaceCatalogue::kKinds; ++k)
        if (face.m_layout.m_partNo[size_t(k)] < 1)
            face.m_layout.m_partNo[size_t(k)] = std::min(3, FaceCatalogue::Kind(k).highest);
    face.m_layout.m_extra[2] = 2;
}

void DrawFace(benchmark::State& state, int side) {
    CMontageObj face(g_host);
    FullFace(face);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(side, side, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    face.m_rect = CRect(0, 0, side, side);
    for (auto _ : state) {
        face.DrawWithBackground(&dc, &face.m_rect);
        benchmark::ClobberMemory();
    }
    // The bitmap is declared after the DC and so destroyed first; it must be out of the DC by
    // then.
    dc.SelectObject(old);
}

void BM_MontagePreview(benchmark::State& state) {
    DrawFace(state, 180);
}
BENCHMARK(BM_MontagePreview)->Unit(benchmark::kMillisecond);

void BM_MontagePicture(benchmark::State& state) {
    DrawFace(state, 390);
}
BENCHMARK(BM_MontagePicture)->Unit(benchmark::kMillisecond);

void BM_MontageHairChooserPage(benchmark::State& state) {
    CMontageObj face(g_host);
    FullFace(face);
    CMontageObj cell(g_host);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(360, 240, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i) {
            // The attributes are copied anew for every cell, before the hair number is set, so
            // that the copy cannot overwrite the number.
            cell.CopyAttributes(face, -1);
            cell.m_layout.m_partNo[1] = i;
            // Three cells to a row: cell 4 lies at x = (4 % 3) * 120 = 120, y = (4 / 3) * 120 =
            // 120, and the six fill the 360 x 240 bitmap exactly.
            cell.m_rect = CRect(CPoint((i % 3) * 120, (i / 3) * 120), CSize(120, 120));
            cell.Draw(&dc, 0x8000);
        }
        benchmark::ClobberMemory();
    }
    dc.SelectObject(old);
}
BENCHMARK(BM_MontageHairChooserPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    UiTest::Session session(argc, argv);
    HINSTANCE library = LoadLibrary("deskres.dll");
    if (!library)
        return 1;
    AfxSetResourceHandle(library);
    CBenchHost host;
    if (!host.fonts.InstallAll(SUITE_FACE_FONT_DIR))
        return 1;
    g_host = &host;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
