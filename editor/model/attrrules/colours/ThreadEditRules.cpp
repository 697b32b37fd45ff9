/*
 * Runs the checks in a fixed order, code, chart name, thread name, duplicate, and returns at the
 * first failure.
 */
#include "editor/model/attrrules/colours/ThreadEditRules.h"

#include "editor/model/attrrules/colours/ChartNames.h"

#include "charts/ColData.h"

ThreadEditCheck CheckThreadEdit(CString& code, CString& chartName, CString& threadName, COLORREF color, int editedRow,
                                const CColData& db, int chart, int languageId) {
    code.Trim(' ');
    chartName.Trim(' ');
    threadName.Trim(' ');
    constexpr int kMaxCodeDigits = 6;
    // An empty code passes. SpanIncluding yields the leading digits, so "12a" gives length 2
    // against 3 and is refused.
    if (code.GetLength() > kMaxCodeDigits || code.SpanIncluding("0123456789").GetLength() != code.GetLength())
        return {1436, 1419};
    if (!IsValidChartText(chartName, languageId))
        return {1435, 1420};
    if (!IsValidChartText(threadName, languageId))
        return {1435, 1421};
    if (chart < 0 || chart >= db.GetChartNum())
        return {};
    for (int t = 0; t < db.GetThreadNum(chart); ++t) {
        // Without this skip, an edited thread left unchanged would count as its own duplicate.
        if (t == editedRow)
            continue;
        // A duplicate needs all four to match, the texts ignoring case; one different colour
        // component is enough to be accepted.
        if (db.GetCode(chart, t).CompareNoCase(code.GetString()) == 0 &&
            db.GetChartName(chart, t).CompareNoCase(chartName.GetString()) == 0 &&
            db.GetDesString(chart, t).CompareNoCase(threadName.GetString()) == 0 && db.GetColor(chart, t) == color)
            return {1434, 0};
    }
    return {};
}
