// The user hoops and their file: pairs of lines, "%d,%d,%d,%d," (millimetres and tenths of an
// inch) and the comment followed by a comma.
#include "editor/model/document/WrkSheet.h"

#include "geometry/Units.h"

#include "platform/core/strings/Numbers.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/AtomicFile.h"
#include "platform/core/files/StdioFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

constexpr int kMinSide = 40;
constexpr int kMaxSide = 1000;
constexpr int kMaxComment = 20;
// The inch factor as the single-precision constant the files were always checked with.
constexpr double kMMPerInch = double(Units::kMmPerInchSingle);

int Inch(int mm) {
    return int(std::trunc(mm * 10.0 / kMMPerInch));
}
// Tenths of an inch so large that their millimetres would not fit an int (no hoop's) give -1.
int MM(int inch) {
    const double mm = std::trunc(inch * kMMPerInch / 10.0);
    return mm >= double(INT_MIN) && mm <= double(INT_MAX) ? int(mm) : -1;
}

} // namespace

BOOL CWrkSheet::ValidateUserHoop(UserHoopInfo* hoop) {
    auto inRange = [](int mm) { return mm >= kMinSide && mm <= kMaxSide; };
    const bool sides = inRange(hoop->nWidthMM) && inRange(hoop->nHeightMM);
    const bool inches =
        (hoop->nWidthInch == Inch(hoop->nWidthMM) && hoop->nHeightInch == Inch(hoop->nHeightMM)) ||
        (hoop->nWidthMM == MM(hoop->nWidthInch) && hoop->nHeightMM == MM(hoop->nHeightInch));
    if (sides && inches && hoop->strComment.GetLength() <= kMaxComment)
        return TRUE;
    *hoop = UserHoopInfo();
    return FALSE;
}

std::vector<UserHoopInfo> CWrkSheet::ReadUserHoops(const char* path) {
    std::vector<UserHoopInfo> hoops;
    try {
        CStdioFile file;
        if (!file.Open(path, CFile::modeRead | CFile::typeText))
            return hoops;
        CString sizes, comment;
        while (file.ReadString(sizes) && file.ReadString(comment) && !sizes.IsEmpty() && !comment.IsEmpty()) {
            const std::string line(sizes.GetString());
            if (std::count(line.begin(), line.end(), ',') != 4 ||
                comment.GetString()[comment.GetLength() - 1] != ',')
                continue;
            int values[4] = {};
            size_t start = 0;
            bool read = true;
            for (int& v : values) {
                const size_t comma = line.find(',', start);
                // A side too large for its field is no hoop (it used to wrap into one).
                const std::optional<long long> value = LeadingInteger(std::string_view(line).substr(start, comma - start), INT_MIN, INT_MAX);
                read = read && value.has_value();
                v = value ? int(*value) : 0;
                start = comma + 1;
            }
            if (!read)
                continue;
            UserHoopInfo hoop{values[0], values[1], values[2], values[3],
                              comment.Left(comment.GetLength() - 1)};
            if (ValidateUserHoop(&hoop))
                hoops.push_back(hoop);
        }
    } catch (const CException&) {
        // An unreadable file gives the hoops read so far.
    }
    return hoops;
}

std::string CWrkSheet::UserHoopFilePath(const CString& userDataFolder) {
    if (userDataFolder.IsEmpty())
        return std::string();
    std::string path(userDataFolder.GetString());
    if (path.back() != '/')
        path += '/';
    return path + "Settings/uhi.txt";
}

int CWrkSheet::WriteUserHoops(const std::string& path, const std::vector<UserHoopInfo>& hoops,
                              const std::function<int(UserHoopWriteStep)>& fault) {
    auto failed = [&](UserHoopWriteStep step) { return fault ? fault(step) : 0; };
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    CAtomicFile file;
    if (const int error = file.Open(path))
        return error;
    auto line = [&](const CString& text) {
        if (const int error = failed(UserHoopWriteStep::Line))
            return error;
        // Every byte the comment holds, as it was read (a zero byte among them too).
        std::string bytes(text.GetString(), size_t(text.GetLength()));
        bytes += "\r\n";
        return WriteAllTo(file.Descriptor(), bytes.data(), bytes.size());
    };
    for (const UserHoopInfo& hoop : hoops) {
        CString sizes;
        sizes.Format("%d,%d,%d,%d,", hoop.nWidthMM, hoop.nHeightMM, hoop.nWidthInch, hoop.nHeightInch);
        int error = line(sizes);
        if (!error)
            error = line(hoop.strComment + ",");
        if (error) {
            file.Discard();
            return error;
        }
    }
    // A failed close counts as a failed write: the rename is not made.
    if (const int error = failed(UserHoopWriteStep::Rename)) {
        file.Discard();
        return error;
    }
    return file.Commit([&] {
        const int closed = ::close(file.Descriptor());
        if (const int error = failed(UserHoopWriteStep::Close))
            return error;
        return closed == 0 ? 0 : errno;
    });
}
