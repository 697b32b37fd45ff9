// The clip-art reader on any bytes a clip-art file could hold: it reads regions or refuses, never
// more points than its limit, every region's points finite and within the clamp, every record
// handed out and freed by the library's own pair.
#include "fuzz/support/FuzzCheck.h"

#include "makerlibs/vectorread/Vectorread.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Small, so that an input that draws much costs little.
CVectorread::Limits VectorFuzzLimits() {
    CVectorread::Limits limits;
    limits.maxFileBytes = 1 << 16;
    limits.maxPoints = 200'000;
    limits.maxDrawnElements = 20'000;
    limits.timeLimit = std::chrono::milliseconds(5'000);
    return limits;
}

} // namespace

// The font configuration library keeps what it looked up for a family it had not seen in lists
// the leak checker cannot follow; our own allocations are still checked.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// Text is laid out only under a GUI application: one for the whole run, without a screen.
int FuzzClipArtInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // The drawing library's complaints about broken documents would only slow the run.
    QLoggingCategory::setFilterRules("qt.svg=false");
    return 0;
}

int FuzzClipArt(const uint8_t* data, size_t size) {
    CVectorread reader(VectorFuzzLimits());
    const BOOL loaded = reader.LoadPictureData(data, size);
    const SIZE natural = reader.GetPictureSize();
    FUZZ_CHECK(natural.cx >= 0 && natural.cy >= 0);
    const int result = reader.ProcessMetafileData(data, size, CRect(-500, -500, 1500, 1000));
    if (!loaded)
        FUZZ_CHECK(result == 0);
    if (result == 0) {
        FUZZ_CHECK(reader.GetRegionNumber() == 0);
        return 0;
    }
    FUZZ_CHECK(reader.GetPointCount() <= VectorFuzzLimits().maxPoints);
    for (int i = 0; i < reader.GetRegionNumber(); ++i) {
        tagREGIONINFO info;
        bool unused = false;
        FUZZ_CHECK(reader.GetOneRegionInfo(i, &info, &unused) != 0);
        FUZZ_CHECK(info.nPoints >= 2 && info.pPoints);
        for (int k = 0; k < info.nPoints; ++k)
            FUZZ_CHECK(std::abs(info.pPoints[k].x) <= 1'000'000 && std::abs(info.pPoints[k].y) <= 1'000'000);
        for (int s = 0; s < info.nSubRegions; ++s)
            FUZZ_CHECK(info.pSubRegions[s].nPoints >= 2 && info.pSubRegions[s].bClosed == 1);
        FUZZ_CHECK(info.nLineWidth >= 0);
        VectorreadFreeRegionInfo(&info);
        FUZZ_CHECK(!info.pPoints && !info.pSubRegions);
    }
    return 0;
}
