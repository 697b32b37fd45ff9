// Seeds of the converters' machine-format readers: a small design in two colours with a move off
// the start, a long move between the blocks and a stitch longer than a record, written by each
// format's own writer (SEW's without its pictures); and the same design in three colours with a stop.
#include "fuzz/writers/Seeds.h"

#include "editor/model/io/converters/formats/MachineFormats.h"

#include <cstdlib>

namespace {

using machineformat::Kind;

machineformat::Design SeedDesign(bool withStop) {
    machineformat::Design d;
    d.records = {{Kind::Jump, -100, 50},  {Kind::Stitch, 30, 0},  {Kind::Stitch, 0, -30}, {Kind::Stitch, -30, 0},
                 {Kind::Stitch, 0, 30},   {Kind::ColorChange, 0, 0}, {Kind::Jump, 127, 0},   {Kind::Jump, 73, -20},
                 {Kind::Stitch, 10, 10},  {Kind::Jump, 127, 10},  {Kind::Stitch, 40, 3},  {Kind::Stitch, -5, 0}};
    d.colors = {RGB(255, 0, 0), RGB(20, 120, 200)};
    if (withStop) {
        d.records.push_back({Kind::ColorChange, 0, 0});
        d.records.push_back({Kind::Stitch, 0, -12});
        d.colors.push_back(RGB(20, 120, 200));
    }
    return d;
}

// without: a range of the written file the fuzz target fills in itself.
SeedList Written(std::optional<machineformat::Bytes> (*write)(const machineformat::Design&,
                                                              const machineformat::WriteOptions&),
                 std::size_t withoutFrom = 0, std::size_t withoutTo = 0) {
    machineformat::WriteOptions options;
    options.name = "seed";
    options.time.tm_year = 126;
    options.time.tm_mday = 1;
    SeedList seeds;
    for (const bool stop : {false, true}) {
        std::optional<machineformat::Bytes> bytes = write(SeedDesign(stop), options);
        if (!bytes)
            std::abort();
        bytes->erase(bytes->begin() + std::ptrdiff_t(withoutFrom), bytes->begin() + std::ptrdiff_t(withoutTo));
        seeds.push_back({stop ? "three-blocks" : "design", std::move(*bytes)});
    }
    return seeds;
}

} // namespace

SeedList JefFileSeeds() { return Written(machineformat::jef::Write); }
// Without the pictures up to the stitch offset, which the SEW target fills with zeros.
SeedList SewFileSeeds() { return Written(machineformat::sew::Write, 0x4A, machineformat::sew::kStitchOffset); }
SeedList XxxFileSeeds() { return Written(machineformat::xxx::Write); }
SeedList ShvFileSeeds() { return Written(machineformat::shv::Write); }
SeedList VipFileSeeds() { return Written(machineformat::vip::Write); }
SeedList CsdFileSeeds() { return Written(machineformat::csd::Write); }
