/*
 * Pure functions that CMainFrame calls with plain values. ToolCommandOf turns a command number
 * into the settings OnTool applies, ProgressPercent gives OnProgressPos its number, and the two
 * thread functions carry a colour to the profile and back.
 */
#include "tracer/frame/FrameRules.h"

#include "platform/core/strings/Numbers.h"

#include <cstdlib>
#include <vector>

namespace FrameRules {

std::optional<int> ProgressPercent(int lo, int hi, int position) {
    const int range = std::abs(hi - lo);
    if (range <= 0 || range < position)
        return std::nullopt;
    // Whole percent, rounded down: position 50 in 0..200 gives 25.
    return position * 100 / range;
}

std::optional<StoredThread> ParseStoredThread(const std::string& text) {
    if (text.size() > 4096)
        return std::nullopt;
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        fields.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (fields.size() < 6)
        return std::nullopt;
    // The description takes what lies between the status and the two chart names.
    std::string description = fields[3];
    // Joins the middle fields again with their commas. In "a,255,0,x,y,c,u" there are seven
    // fields, so the description becomes "x,y", the chart "c" and the user chart "u"; with six
    // fields the loop does not run.
    for (size_t i = 4; i + 2 < fields.size(); ++i)
        description += "," + fields[i];
    const auto rgb = ParseInteger(fields[1], 0, 0xFFFFFF);
    const auto status = ParseInteger(fields[2], -1000000, 1000000);
    if (!rgb || !status)
        return std::nullopt;
    StoredThread thread;
    thread.code = fields[0];
    thread.rgb = static_cast<unsigned long>(*rgb);
    thread.status = int(*status);
    thread.description = description;
    thread.chart = fields[fields.size() - 2];
    thread.userChart = fields.back();
    return thread;
}

std::string FormatStoredThread(const StoredThread& thread) {
    return thread.code + "," + std::to_string(thread.rgb) + "," + std::to_string(thread.status) + "," +
           thread.description + "," + thread.chart + "," + thread.userChart;
}

ToolCommand ToolCommandOf(unsigned id) {
    // The first row gives 10003 code 3 and item 2; the second gives 10027 code 11 and item 7. The
    // id itself serves as the prompt.
    if (id >= 10001 && id <= 10005)
        return {int(id) - 10000, int(id) - 10001, 0, false, id};
    if (id >= 10025 && id <= 10029)
        return {int(id) - 10016, int(id) - 10020, 0, false, id};
    switch (id) {
    case 10006: return {6, 17, 0, false, 10013};
    case 10008: return {8, 18, 0, false, 10015};
    case 10009: return {21, 10, 1, false, 10009};
    case 10011: return {22, 11, 1, false, 10011};
    case 10012: return {23, 12, 1, false, 10012};
    case 10014: return {28, -1, 1, false, 0};
    case 10013:
    case 10020: return {27, 17, 2, true, 10013};
    case 10015:
    case 10022: return {29, 18, 2, true, 10015};
    case 10021: return {35, -1, 2, false, 0};
    case 10016: return {31, 13, 1, true, 10016};
    case 10017: return {32, 14, 1, true, 10017};
    case 10018: return {33, 15, 1, true, 10018};
    case 10019: return {34, 16, 1, true, 10019};
    case 10023: return {36, 22, 1, true, 10023};
    case 10024: return {37, 23, 1, true, 10024};
    // Code 0 tells OnTool to do nothing.
    default: return {};
    }
}

} // namespace FrameRules
