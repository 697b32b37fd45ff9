/*
 * Gives the colour rule tests a string loader that needs no resource file, installed before each
 * test and removed after it, and a database of three small charts that share an id.
 */
#include "ColorRulesFixture.h"

#include "charts/ChartData.h"

bool ColorRulesStrings::emptyFleshNames = false;

namespace {

bool ColorRulesLoad(UINT id, CString& out) {
    // While the flag is set, id 1444 fails and out stays as the caller passed it; any other id
    // loads, 985 as "s985".
    if (id == 1444 && ColorRulesStrings::emptyFleshNames) // NOLINT: the fixture's own switch
        return false;
    out.Format("s%u", id);
    return true;
}

} // namespace

void ColorRulesStrings::SetUp() {
    // The flag is static, so a value set by one test would otherwise reach the next.
    emptyFleshNames = false;
    SetStringResourceLoader(&ColorRulesLoad);
}

void ColorRulesStrings::TearDown() {
    SetStringResourceLoader(nullptr);
}

void FillColorRulesDatabase(CColData& db) {
    CChartData embroidery("EMBROIDERY", "EMBROIDERY", 1, 0);
    embroidery.AddData(CThreadCol("001", RGB(255, 0, 0), "1", 10, "EMBROIDERY", 200));
    embroidery.AddData(CThreadCol("002", RGB(0, 0, 255), "2", 10, "EMBROIDERY", 201));
    embroidery.AddData(CThreadCol("003", RGB(0, 255, 0), "3", 10, "EMBROIDERY", 202));
    CChartData brand("WRENFIELD", "WRENFIELD", 1, 20);
    brand.AddData(CThreadCol("1001", RGB(255, 255, 0), "Sun", 1, "WRENFIELD", 210));
    brand.AddData(CThreadCol("1002", RGB(128, 128, 128), "Ash", 1, "WRENFIELD", 211));
    CChartData mine("Mine", "", 0, 0);
    mine.AddData(CThreadCol("7", RGB(128, 0, 255), "Violet", 0, "", 300));
    // Repeats every field of 201 in the embroidery chart, so a lookup of 201 has to choose between
    // charts 0 and 2.
    mine.AddData(CThreadCol("002", RGB(0, 0, 255), "2", 10, "EMBROIDERY", 201));
    mine.AddData(CThreadCol("8", RGB(10, 20, 30), "Moss", 0, "Home", 301));
    db.SetDefaultColorNames();
    db.AddChart(0, &embroidery);
    db.AddChart(1, &brand);
    db.AddChart(2, &mine);
    db.SetCurrentChart(0);
}
