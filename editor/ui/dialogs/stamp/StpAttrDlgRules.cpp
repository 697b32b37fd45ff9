// The stamp dialog's rules.
#include "editor/ui/dialogs/stamp/StpAttrDlgRules.h"

#include "geometry/Units.h"

#include "editor/model/attrrules/sewing/TilePatReader.h"

#include "geometry/EMath.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace StampDlgRules {

// In design units both limits are the same: 0.04 inches is 10.16 tenths of a millimetre, which
// rounds to 10.
float MinSize(int unit) { return unit == kUnitInches ? 0.04f : 1.0f; }
// In inches the largest size to the hundredth: 1000 mm 39.37, 100 mm 3.94.
float MaxSize(int unit, int maxUnits) {
    return unit == kUnitInches ? float(SpinMax(unit, maxUnits)) / 100.0f : float(maxUnits) / 10.0f;
}
// Spin limits count positions, not design units: hundredths of an inch (4 is 0.04) or tenths of a
// millimetre (10 is 1.0).
int SpinMin(int unit) { return unit == kUnitInches ? 4 : 10; }
int SpinMax(int unit, int maxUnits) {
    // Rounding may go up: 1000 units are 393.7 hundredths and give 394, slightly more than the
    // maximum itself.
    return unit == kUnitInches ? int(std::lround(Units::TenthsToHundredthsOfInch(double(maxUnits))))
                               : maxUnits;
}
float DefaultSize(int unit) { return unit == kUnitInches ? 0.39f : 10.0f; }

// In millimetres the one decimal is exactly a design unit. In inches a hundredth spans 2.54 units,
// so different sizes can share one text; SizeValue::Take allows for that.
CString FormatSize(float value, int unit) {
    CString text;
    text.Format(unit == kUnitInches ? "%.2f" : "%.1f", double(value));
    return text;
}

// Goes through millimetres, then rounds to whole tenths: 0.39 inches is 9.906 mm, so 99 units.
int ToDesignUnits(float value, int unit) {
    return Units::RoundHalfAway(Units::MmToTenths(Units::UnitToMm(value, unit == kUnitInches)));
}

float FromDesignUnits(int units, int unit) {
    return float(Units::TenthsToUnit(units, unit == kUnitInches));
}

// Unchanged text keeps the stored units, since converting it back would make the size drift: 100
// units show as 0.39 inches, which would return as 99.
void SizeValue::Take(const CString& text, float value, int unit) {
    if (text == Text(unit))
        return;
    units = ToDesignUnits(value, unit);
}

namespace {

// Digits with an optional sign; moves the cursor past them.
BOOL StampDlgReadInt(const char*& p, int* out) {
    const char* start = p;
    if (*p == '-' || *p == '+')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return FALSE;
    long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + (*p - '0');
        // Checked after each digit, so a long run of digits stops before value can overflow. On
        // failure the cursor may have moved, but out is untouched.
        if (value > 1000000)
            return FALSE;
        ++p;
    }
    *out = int(*start == '-' ? -value : value);
    return TRUE;
}

BOOL StampDlgHasExtension(const std::string& name, const char* extension) {
    const size_t n = std::char_traits<char>::length(extension);
    // A name that is nothing but the extension does not count. Only the name is lowercased below,
    // so the extension must be passed in lower case.
    if (name.size() <= n)
        return FALSE;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != extension[i])
            return FALSE;
    return TRUE;
}

CString StampDlgJoin(const CString& folder, const CString& name) {
    CString path = folder;
    if (!path.IsEmpty() && path.Right(1) != "/")
        path += "/";
    return path + name;
}

} // namespace

// Takes two integers parted by blanks, such as "120 45" or "-8 30"; "120,45" and leading blanks
// are refused. The results are written only once the whole text has passed.
BOOL ParseDialogPosition(const char* text, int* left, int* top) {
    if (!text)
        return FALSE;
    const char* p = text;
    int x = 0, y = 0;
    if (!StampDlgReadInt(p, &x) || *p != ' ')
        return FALSE;
    while (*p == ' ')
        ++p;
    if (!StampDlgReadInt(p, &y))
        return FALSE;
    while (*p == ' ')
        ++p;
    if (*p != '\0')
        return FALSE;
    *left = x;
    *top = y;
    return TRUE;
}

// Left and top are corrected last, so a rectangle larger than the area keeps its top left corner
// inside. In an area from 0 to 800, one from 700 to 900 moves to 600 to 800, while one from 0 to
// 1000 ends where it began.
CRect MoveIntoArea(CRect rect, const CRect& area) {
    if (rect.right > area.right)
        rect.OffsetRect(area.right - rect.right, 0);
    if (rect.bottom > area.bottom)
        rect.OffsetRect(0, area.bottom - rect.bottom);
    if (rect.left < area.left)
        rect.OffsetRect(area.left - rect.left, 0);
    if (rect.top < area.top)
        rect.OffsetRect(0, area.top - rect.top);
    return rect;
}

std::vector<CString> ListPatternFiles(const CString& folder) {
    std::vector<CString> names;
    if (folder.IsEmpty())
        return names;
    std::error_code error;
    try {
        for (const auto& entry : std::filesystem::directory_iterator(ToSystemPath(folder), error)) {
            const std::string name = entry.path().filename().string();
            // The extension is tested first, so other files need no status query; a folder named
            // like a pattern is dropped.
            if (!StampDlgHasExtension(name, ".vfp") || !entry.is_regular_file(error))
                continue;
            CString listed;
            try {
                listed = FromSystemPath(name);
            } catch (CException&) {
                continue; // a name the code page cannot hold cannot be opened either
            }
            // Before the first listed name that compares greater, whatever the case.
            auto at = std::find_if(names.begin(), names.end(),
                                   [&](const CString& n) { return n.CompareNoCase(listed) > 0; });
            // The directory comes in no set order, so inserting in place does the sorting. Names
            // equal but for case stay in the order found.
            names.insert(at, listed);
        }
    } catch (CException&) {
    }
    return names;
}

// Shortens the caller's names to those that could be read, so that names[i] belongs to the
// returned pattern i.
std::vector<CTilePat> LoadPatterns(const CString& folder, std::vector<CString>& names) {
    std::vector<CTilePat> patterns;
    CTilePatReader reader;
    for (size_t i = 0; i < names.size();) {
        CTilePat pattern;
        if (reader.Read(StampDlgJoin(folder, names[i]), CTilePatReader::kFill, &pattern)) {
            patterns.push_back(pattern);
            ++i;
        } else {
            // The next name slides into place i, so i must not advance here.
            names.erase(names.begin() + std::ptrdiff_t(i));
        }
    }
    return patterns;
}

BOOL CanEnterFolder(const CString& folder) {
    if (folder.IsEmpty())
        return FALSE;
    try {
        const std::string path = ToSystemPath(folder);
        std::error_code error;
        // For a folder, X_OK asks for the right to enter it, not to list it.
        return std::filesystem::is_directory(path, error) && ::access(path.c_str(), X_OK) == 0;
    } catch (CException&) {
        return FALSE;
    }
}

CString WorkingFolder() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    // An empty result is acceptable to ListPatternFiles, which then lists nothing.
    if (error)
        return CString();
    try {
        return FromSystemPath(path.string());
    } catch (CException&) {
        return CString();
    }
}

// Returns the number of patterns in each row: five patterns in an area two and a half cells wide
// give 2, 2, 1. No patterns give no rows.
std::vector<int> LayoutRows(int patternCount, int areaWidth) {
    std::vector<int> rows;
    int x = 0;
    for (int i = 0; i < patternCount; ++i) {
        // A new row receives its pattern right below, so an area narrower than a cell still gets
        // one pattern per row.
        if (rows.empty() || (x + kCellWidth > areaWidth && rows.back() > 0)) {
            rows.push_back(0);
            x = 0;
        }
        ++rows.back();
        x += kCellWidth;
    }
    return rows;
}

// The last two rows can fill the view, so five rows allow 0 to 3. The outer max must come last:
// with one row or none the upper limit is negative and the result has to be 0.
int ClampFirstRow(int row, int rowCount) {
    return std::max(0, std::min(row, rowCount - 2));
}

} // namespace StampDlgRules
