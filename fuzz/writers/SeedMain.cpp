// FuzzSeeds: writes the seed corpus of every fuzz target, or checks that the committed one is
// what the writers make now (a CTest runs the check).
//   FuzzSeeds --write <folder>    replaces <folder>/<target>/ with the seeds
//   FuzzSeeds --check <folder>    fails on a seed missing, changed or no longer made
// Built with SEEDS_OF_PATTERN_MAKER it is FillsmithFuzzSeeds, for the pattern maker's targets
// alone: the pattern maker's classes bear the names of the editor's own, so the two programs'
// libraries never share one process.
#include "fuzz/writers/Seeds.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

// The name is also the target's folder in the corpus. The seeds are held as a function, so nothing
// is built until Write or Check reaches the row.
struct Target {
    const char* name;
    SeedList (*seeds)();
};

// One row per fuzz target that has seeds.
#ifdef SEEDS_OF_PATTERN_MAKER
#define SEED_PROGRAM "FillsmithFuzzSeeds"
constexpr Target kTargets[] = {
    {"pattern-clipboard-block", PatternClipboardBlockSeeds},
};
#else
// A macro and not a constant, because the messages below join it to their neighbouring string
// literals at compile time.
#define SEED_PROGRAM "FuzzSeeds"
// Names must be unique: Write empties a target's folder before filling it, so a second row of the
// same name would wipe the seeds of the first. Rows may share a writer, as the four DIB targets
// do, and each then gets its own copy of the seeds.
constexpr Target kTargets[] = {
    {"glyph-clipboard-block", GlyphClipboardBlockSeeds},
    {"archive", ArchiveSeeds},
    {"text", TextSeeds},
    {"compress", CompressSeeds},
    {"chart-files", ChartFilesSeeds},
    {"thread-list", ThreadListSeeds},
    {"machine-block", MachineBlockSeeds},
    {"stitch-codes", StitchCodesSeeds},
    {"geometry", GeometrySeeds},
    {"stitch-lists", StitchListsSeeds},
    {"machine-stitches", MachineStitchesSeeds},
    {"sew-figures", SewFiguresSeeds},
    {"patterns", PatternsSeeds},
    {"design-objects", DesignObjectsSeeds},
    {"dst-file", DstFileSeeds},
    {"card-image", CardImageSeeds},
    {"exp-file", ExpFileSeeds},
    {"pec-file", PecFileSeeds},
    {"pes-file", PesFileSeeds},
    {"pcs-file", PcsFileSeeds},
    {"phc-file", PhcFileSeeds},
    {"hus-file", HusFileSeeds},
    {"jef-file", JefFileSeeds},
    {"sew-file", SewFileSeeds},
    {"xxx-file", XxxFileSeeds},
    {"shv-file", ShvFileSeeds},
    {"vip-file", VipFileSeeds},
    {"csd-file", CsdFileSeeds},
    {"hus-blocks", HusBlocksSeeds},
    {"machine-status", MachineStatusSeeds},
    {"file-list", FileListSeeds},
    {"settings", SettingsSeeds},
    {"user-hoops", UserHoopsSeeds},
    {"design-tables", DesignTablesSeeds},
    {"color-profile-text", ColorProfileTextSeeds},
    {"face-profile", FaceProfileSeeds},
    {"face-archive", FaceArchiveSeeds},
    {"attribute-sets", AttributeSetsSeeds},
    {"resource-source", ResourceSourceSeeds},
    {"command-line", CommandLineSeeds},
    {"drop-files", DropFilesSeeds},
    {"picture-files", PictureFilesSeeds},
    {"talk-frames", TalkFramesSeeds},
    {"dock-layout", DockLayoutSeeds},
    {"ribbon-state", RibbonStateSeeds},
    {"frame-texts", FrameTextsSeeds},
    {"font-file", FontFileSeeds},
    {"pattern-file", PatternFileSeeds},
    {"pane-attribute-sets", PaneAttributeSetsSeeds},
    {"thread-pictures", ThreadPicturesSeeds},
    {"native-file", NativeFileSeeds},
    {"design-import", DesignImportSeeds},
    {"clipboard-block", ClipboardBlockSeeds},
    {"hand-off-block", HandOffBlockSeeds},
    {"glyph-strokes", GlyphStrokesSeeds},
    {"snap-picture", SnapPictureSeeds},
    {"realistic-stitches", RealisticStitchesSeeds},
    {"imaging-dib", ImagingDibSeeds},
    {"packed-dib", ImagingDibSeeds},
    {"segmentor-dib", ImagingDibSeeds},
    {"handed-picture", ImagingDibSeeds},
    {"stitch-blocks", StitchBlocksSeeds},
    {"clip-art", ClipArtSeeds},
    {"dropped-blocks", DroppedBlocksSeeds},
    {"photo-bitmap", PhotoBitmapSeeds},
    {"line-image-file", LineImageFileSeeds},
    {"pes-info", PesInfoSeeds},
    {"pen-card-block", PenCardBlockSeeds},
    {"design-list-block", DesignListBlockSeeds},
    {"trace-planes", TracePlanesSeeds},
    {"trace-picture", TracePictureSeeds},
    {"outline-design", OutlineDesignSeeds},
    {"trace-attribute-sets", TraceAttributeSetsSeeds},
};
#endif

// Seeds stay small: they are committed, and the fuzzer mutates small inputs best.
constexpr size_t kMaxSeedBytes = 4096;

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty, the same as a file of no bytes, so Check asks
// separately whether the file exists.
SeedBytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return SeedBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stops at the first seed that cannot be written. Targets before it are then already replaced, its
// own folder is partly filled and the later ones are untouched.
bool Write(const fs::path& folder) {
    for (const Target& target : kTargets) {
        const fs::path dir = folder / target.name;
        // The folder goes as a whole, so seeds that were renamed or dropped go with it. Left
        // behind, they would make the next check fail.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const Seed& seed : target.seeds()) {
            std::ofstream out(dir / seed.name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.bytes.data()), std::streamsize(seed.bytes.size()));
            // A stream that failed to open fails the write as well, so this test catches that case
            // too.
            if (!out) {
                std::fprintf(stderr, SEED_PROGRAM ": cannot write %s\n", (dir / seed.name).c_str());
                return false;
            }
        }
    }
    return true;
}

// Compares both ways: every seed made now must be on disk with the same bytes, and every entry on
// disk must be one made now. It changes nothing and carries on after a fault, so one run reports
// them all.
bool Check(const fs::path& folder) {
    bool ok = true;
    for (const Target& target : kTargets) {
        const fs::path dir = folder / target.name;
        // Collected afresh for each target, since different targets may use the same seed name.
        std::set<std::string> made;
        for (const Seed& seed : target.seeds()) {
            made.insert(seed.name);
            const fs::path path = dir / seed.name;
            // Exactly 4096 bytes still pass. The size includes the choice bytes that Compose puts
            // in front, so a seed with five choices has room for 4091 bytes of data.
            if (seed.bytes.size() > kMaxSeedBytes) {
                std::fprintf(stderr, SEED_PROGRAM ": %s/%s is %zu bytes, more than a seed should be\n",
                             target.name, seed.name.c_str(), seed.bytes.size());
                ok = false;
            }
            // Existence is tested first, so a missing file is reported even where the seed itself
            // is empty.
            if (!fs::exists(path) || ReadFile(path) != seed.bytes) {
                std::fprintf(stderr, SEED_PROGRAM ": %s/%s is %s\n", target.name, seed.name.c_str(),
                             fs::exists(path) ? "not what the writers make now" : "missing");
                ok = false;
            }
        }
        // directory_iterator throws on a folder that is not there. The loop above has already
        // reported each seed of such a folder as missing.
        if (fs::is_directory(dir)) {
            for (const auto& entry : fs::directory_iterator(dir)) {
                // Names are compared without their folder, as the seeds carry them. A subfolder
                // counts as an entry too and is reported unless a seed has its name.
                if (!made.contains(entry.path().filename().string())) {
                    std::fprintf(stderr, SEED_PROGRAM ": %s is no longer made\n", entry.path().c_str());
                    ok = false;
                }
            }
        }
    }
    if (!ok)
        std::fprintf(stderr, SEED_PROGRAM ": after a deliberate change of a record's form, run\n"
                             "  build/ci/bin/" SEED_PROGRAM " --write fuzz/seeds\n");
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    // The exit code tells the cases apart: 2 for a wrong call, 1 for a failed write or check, 0
    // for success.
    if (argc != 3 || (std::strcmp(argv[1], "--write") != 0 && std::strcmp(argv[1], "--check") != 0)) {
        std::fprintf(stderr, "usage: " SEED_PROGRAM " --write|--check <folder>\n");
        return 2;
    }
    const bool write = std::strcmp(argv[1], "--write") == 0;
    return (write ? Write(argv[2]) : Check(argv[2])) ? 0 : 1;
}

// Puts each choice in front of the data as one byte, in the order given, so Compose({1}, block) is
// a 1 followed by the block. Only the low eight bits of a choice are kept: 255 is the largest that
// survives, and 256 would become 0. It stands outside the unnamed namespace because the writers in
// other files call it.
SeedBytes Compose(const std::vector<int>& choices, const SeedBytes& data) {
    SeedBytes bytes;
    for (int c : choices)
        bytes.push_back(BYTE(c));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}
