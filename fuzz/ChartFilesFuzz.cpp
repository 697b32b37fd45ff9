// The thread chart files: the system and user chart files read into the colour database, as
// texts packed by the target or as containers. The database is then asked what the programs ask
// of it; a database that loaded writes its user charts, and they read back.
#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

#include "fuzz/layouts/ChartFilesLayout.h"

#include "charts/ColData.h"

#include <algorithm>

namespace {

void WriteFile(std::string_view name, std::string_view data, ChartFilesLayout::Form form) {
    if (form == ChartFilesLayout::Form::Text)
        chartfolder::Write(name, chartfolder::Pack(data));
    else
        chartfolder::Write(name, std::span(reinterpret_cast<const BYTE*>(data.data()), data.size()));
}

// What the thread lists, the colour bars and the machine writers ask.
void Ask(const CColData& db) {
    for (int c = 0; c < db.GetChartNum(); ++c) {
        db.GetChartName(c);
        db.GetChartName2(c);
        for (int t = 0; t < db.GetThreadNum(c); ++t) {
            db.GetCode(c, t);
            db.GetDesString(c, t);
            db.GetColor(db.GetID(c, t));
        }
        if (db.GetThreadNum(c) > 0)
            db.GetNearestColorID(c, RGB(12, 200, 99));
        db.IsSysChartExist(db.GetChartName2(c));
        db.IsUserChartExist(db.GetChartName(c));
    }
    const UINT last = std::min<UINT>(db.GetNextID() + 2, 5000);
    for (UINT id = 0; id < last; ++id) {
        CString code, chart, des, name;
        int status = 0;
        BYTE chartCode = 0;
        db.GetData(id, &code, &chart, &des, &name, &status);
        db.GetBrand(id, &chart, &code, &chartCode);
        db.GetEmbThreadCol(id);
        db.ConvToBasicColor(id);
    }
    for (WORD n = 0; n < 100; ++n)
        db.ConvToSewID(n);
}

} // namespace

int FuzzChartFiles(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto form = input.Choice<ChartFilesLayout::Form>(ChartFilesLayout::kFormCount);
    const auto user = input.Choice<ChartFilesLayout::UserFile>(ChartFilesLayout::kUserFileCount);
    const auto [systemFile, userFile] = SplitAt(input.RestText(), ChartFilesLayout::kSeparator);

    WriteFile("chart1.qch", systemFile, form);
    switch (user) {
    case ChartFilesLayout::UserFile::Present:
        WriteFile("chart2.qch", userFile, form);
        break;
    case ChartFilesLayout::UserFile::Missing:
        chartfolder::Remove("chart2.qch");
        break;
    case ChartFilesLayout::UserFile::Empty:
        chartfolder::Write("chart2.qch", {});
        break;
    }

    CColData db;
    int error = 0;
    const int loaded = db.InitColorDB(chartfolder::Path().c_str(), error);
    db.SetDefaultColorNames();
    Ask(db);
    if (!loaded)
        return 0;

    // The user charts written read back, whatever their names and texts hold.
    FUZZ_CHECK(db.OutputUserChart(chartfolder::Path().c_str()));
    CColData again;
    FUZZ_CHECK(again.InitColorDB(chartfolder::Path().c_str(), error));
    FUZZ_CHECK(again.GetChartNum() == db.GetChartNum());
    for (int c = db.GetSysChartNum(); c < db.GetChartNum(); ++c)
        FUZZ_CHECK(again.GetChartName(c) == db.GetChartName(c));
    return 0;
}
