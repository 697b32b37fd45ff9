// Chart files on disk for the targets that need the thread colour database: packing chart texts,
// the suite's own system chart, and the database loaded from it.
#pragma once

#include "fuzz/support/TempFolder.h"

#include "charts/ColData.h"
#include "platform/compress/Compress.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace chartfolder {

using fuzzfolder::Path;
using fuzzfolder::Remove;
using fuzzfolder::Write;

inline std::vector<BYTE> Pack(std::string_view text) {
    return Compress::Pack(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size()));
}

// The text of the installed system chart, from the sources.
inline std::string SystemChartText() {
    std::ifstream in(SUITE_SOURCE_DIR "/charts/data/chart1.txt", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.empty())
        std::abort();
    return text;
}

} // namespace chartfolder

// The colour database as a program has it after start: the suite's system chart and no user
// charts. Loaded once.
inline CColData& SystemColorDB() {
    static CColData db = [] {
        CColData loaded;
        chartfolder::Write("chart1.qch", chartfolder::Pack(chartfolder::SystemChartText()));
        chartfolder::Remove("chart2.qch");
        int error = 0;
        if (!loaded.InitColorDB(chartfolder::Path().c_str(), error))
            std::abort();
        loaded.SetDefaultColorNames();
        return loaded;
    }();
    return db;
}
