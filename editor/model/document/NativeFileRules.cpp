/*
 * Works out, from a version number and the page's hoop, which file versions fit a design, which
 * hoop bytes it carries and which header fields follow in what order. The version functions stop
 * at the first hoop test that matches, so the order of the tests is part of the rule. Header
 * layouts are constant tables searched by version range. The picture functions convert a path by
 * text alone; only the check before loading asks the file system.
 */
#include "editor/model/document/NativeFileRules.h"

#include "editor/model/document/WrkSheet.h"

#include "shared/HoopTable.h"

#include "platform/core/files/SystemPath.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace NativeFile {

namespace {

bool IsCustomPage(const CWrkSheet& sheet) {
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0;
    sheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
    return custom != 0;
}

bool IsHoop14To24(const CWrkSheet& s) {
    return s.IsHoop14() || s.IsHoop15() || s.IsHoop16() || s.IsHoop17To24();
}

using F = HeaderField;
// The order of the entries is the order in the file, so moving or dropping one shifts the fields
// behind it. From 90 on the hoop is named by sheet id, user hoop and partial hoop id; the layouts
// for 80 down to 20 hold sizes instead.
constexpr F kLayout90[] = {F::PartCount,     F::HoopClass,     F::Properties,
                           F::OptimizeHoopChange, F::CustomFlag, F::SheetId,
                           F::UserHoop,      F::RotateFlag,    F::CustomSize,
                           F::PartialHoopId, F::Overlap,       F::Colors,
                           F::Grid,          F::MaskType,      F::MinimumThreadCutLength,
                           F::OptimizeEntryExitPoint, F::ImageA};
constexpr F kLayout80[] = {F::PartCount,  F::HoopClass,       F::Properties, F::OptimizeHoopChange,
                           F::CustomFlag, F::HoopSize,        F::RotateFlag, F::Entry3Code,
                           F::CustomSize, F::PartialHoopSize, F::Overlap,    F::Colors,
                           F::Grid,       F::MaskType,        F::OptimizeEntryExitPoint, F::ImageB};
constexpr F kLayout60[] = {F::PartCount,  F::HoopClass,  F::Properties,      F::OptimizeHoopChange,
                           F::CustomFlag, F::HoopSizeTurned, F::Entry3Code,  F::CustomSize,
                           F::PartialHoopSize, F::Overlap, F::Colors,        F::Grid,
                           F::MaskType,   F::OptimizeEntryExitPoint, F::ImageC};
constexpr F kLayout50[] = {F::PartCount,      F::HoopClass,       F::Properties, F::OptimizeHoopChange,
                           F::HoopSizeTurned, F::NonStandardSize, F::Colors,     F::Grid,
                           F::MaskType,       F::OptimizeEntryExitPoint, F::ImageD};
constexpr F kLayout40[] = {F::PartCount,       F::HoopClass, F::Properties, F::OptimizeHoopChange, F::HoopSizeTurned,
                           F::NonStandardSize, F::Colors,    F::Grid,       F::MaskType};
constexpr F kLayout25[] = {F::PartCount, F::OptimizeHoopChange, F::HoopSizeTurned, F::NonStandardSize,
                           F::Colors,    F::Grid,               F::MaskType};
constexpr F kLayout20[] = {F::HoopSizeTurned, F::NonStandardSize, F::Colors, F::Grid, F::MaskType};
constexpr F kLayout10[] = {F::HoopFlag, F::MaskType};

// Both ends of the range are included. Being inside a range does not make a number a version,
// which is why HeaderLayout asks VersionText first.
struct VersionLayout {
    int first, last;
    std::span<const F> fields;
};
constexpr VersionLayout kLayouts[] = {
    {90, 93, kLayout90}, {80, 80, kLayout80}, {60, 71, kLayout60}, {50, 56, kLayout50},
    {40, 40, kLayout40}, {25, 30, kLayout25}, {20, 20, kLayout20}, {10, 10, kLayout10},
};

struct Size {
    int width, height;
};
// Width and height are compared in this order: 100 by 180 is standard, 180 by 100 is not.
constexpr Size kStandardSizes[] = {{100, 100}, {100, 180}, {130, 180}, {160, 260},
                                   {180, 300}, {100, 172}, {200, 300}, {130, 300}};

// Cutwork sets the top bit of the first byte and leaves the digit in the bits below: '1' is 0x31
// and becomes 0xB1.
std::vector<BYTE> Code(char first, char second, bool cutwork = false) {
    return {BYTE(BYTE(first) | (cutwork ? 0x80 : 0)), BYTE(second)};
}

} // namespace

int ChooseSaveVersion(int requested, const CWrkSheet& sheet, BOOL cutworkOrNetFill, BOOL japanese) {
    if (requested < 90)
        return requested;
    // The highest need is tested first: hoop 25 with cutwork gives 92, not 91, and a request for
    // 93 on a plain page comes down to 90.
    if (sheet.IsHoop27())
        return 93;
    if (cutworkOrNetFill)
        return 92;
    if (sheet.IsHoop25() || sheet.IsHoop26() || (japanese && sheet.IsHoop17To24()))
        return 91;
    return 90;
}

// The first three tests mirror ChooseSaveVersion, so the entry of 90 or more is the number a save
// of that choice writes. A change to one function has to be made in the other.
std::vector<int> OfferedSaveVersions(const CWrkSheet& sheet, BOOL cutworkOrNetFill, BOOL japanese) {
    const bool custom = IsCustomPage(sheet);
    if (sheet.IsHoop27())
        return {93};
    if (cutworkOrNetFill)
        return {92};
    if (sheet.IsHoop25() || sheet.IsHoop26() || (japanese && sheet.IsHoop17To24()))
        return {91};
    if (IsHoop14To24(sheet) || sheet.IsAnyUserHoop())
        return {90};
    if (sheet.IsHoop5() || sheet.IsHoop6()) {
        if (japanese || (custom && sheet.IsHoop5()))
            return {90};
        return {90, 80};
    }
    if (sheet.IsHoop9() || sheet.IsHoop10() || sheet.IsHoop11())
        return {90, 80, 71};
    if (sheet.IsHoop4() || custom) {
        if (japanese)
            return {90, 80, 70};
        return {90, 80, 70, 60};
    }
    if (sheet.IsHoop8())
        return {90, 80, 70, 60, 56};
    if (sheet.IsHoop7())
        return {90, 80, 70, 60, 55};
    if (sheet.IsHoop2() || sheet.IsHoop3())
        return {90, 80, 70, 60, 50, 40};
    std::vector<int> offered{90, 80, 70, 60, 50, 40};
    // Hoops 12 and 13 end in 30 and 25 and are not offered 10; the remaining pages get 30, 20 and
    // 10. In the Japanese edition such a page goes from 40 straight to 10.
    if (sheet.IsHoop12() || sheet.IsHoop13()) {
        if (!japanese)
            offered.insert(offered.end(), {30, 25});
        return offered;
    }
    if (!japanese)
        offered.insert(offered.end(), {30, 20});
    offered.push_back(10);
    return offered;
}

std::vector<BYTE> HoopClassCode(int version, const CWrkSheet& sheet, BOOL cutwork, int partCount, BOOL japanese) {
    // Hoop 19 is asked first, since its code depends on the part count: one part gives '1','0',
    // another count gives '2','0'. Version 80 passes false, and hoop 19 is then judged by the
    // tests below.
    const auto byPage = [&](bool withHoop19) {
        if (withHoop19 && sheet.IsHoop19())
            return partCount == 1 ? Code('1', '0') : Code('2', '0');
        if (sheet.IsMultiNeedleHoop())
            return Code('1', '0');
        if (sheet.IsHoop4() || sheet.IsHoop5Or6Or25())
            return Code('0', '2');
        return Code('0', '1');
    };
    switch (version) {
    case 93:
        return Code('1', '0', cutwork);
    case 92:
        // Version 92 is also chosen for net fill without cutwork, and then the plain page code
        // applies. With cutwork, hoop 19 in three parts gives 0xB2 0x30.
        if (cutwork)
            return sheet.IsHoop19() && partCount != 1 ? Code('2', '0', true) : Code('1', '0', true);
        return byPage(true);
    case 91:
        return japanese ? byPage(true) : Code('0', '2');
    case 90:
        return byPage(true);
    case 80:
        return byPage(false);
    case 60:
    case 70:
    case 71:
        if (sheet.IsMultiNeedleHoop())
            return Code('1', '0');
        return sheet.IsHoop4() ? Code('0', '2') : Code('0', '1');
    case 55:
    case 56:
        return Code('1', '0');
    case 40:
    case 50:
        return Code('0', '1');
    default:
        return {};
    }
}

std::span<const HeaderField> HeaderLayout(int version) {
    if (!VersionText(version))
        return {};
    for (const VersionLayout& layout : kLayouts)
        if (version >= layout.first && version <= layout.last)
            return layout.fields;
    return {};
}

bool IsStandardHoopSize(int width, int height) {
    for (const Size& s : kStandardSizes)
        if (s.width == width && s.height == height)
            return true;
    return false;
}

StoredHoop HoopOfSheetId(int sheetId, int userWidth, int userHeight) {
    if (const HoopRecord* hoop = HoopTable::Find(sheetId))
        return {hoop->width, hoop->height, hoop->id == 3 ? 1 : 0};
    // A user hoop has no table entry: its own size stands for it, and it is no entry 3.
    return {userWidth, userHeight, 0};
}

CString RelativePicturePath(const CString& designPath, const CString& picturePath) {
    if (picturePath.IsEmpty())
        return picturePath;
    std::string design, picture;
    try {
        design = ToSystemPath(designPath);
        picture = ToSystemPath(picturePath);
    } catch (const CException&) {
        return picturePath;
    }
    // An empty picture string reads as a null character here, so it fails the test for an absolute
    // path as well.
    if (design.empty() || design[0] != '/' || picture[0] != '/')
        return picturePath;
    namespace fs = std::filesystem;
    // This is text work: the files need not exist and symbolic links are not followed. For the
    // design /a/b/x the picture /a/p/c.bmp becomes ..\p\c.bmp, and /a/b/c.bmp becomes .\c.bmp.
    const fs::path folder = fs::path(design).lexically_normal().parent_path();
    const fs::path target = fs::path(picture).lexically_normal();
    fs::path relative = target.lexically_relative(folder);
    if (relative.empty())
        return picturePath;
    std::string text = relative.generic_string();
    if (text.rfind("../", 0) != 0)
        text = "./" + text;
    // The separators become the stored form's backslashes once the name is the program's: a
    // backslash of the system's name stays part of that name.
    std::string stored = FromSystemPath(text).Std();
    std::replace(stored.begin(), stored.end(), '/', '\\');
    return CString(std::move(stored));
}

CString ResolvePicturePath(const CString& designPath, const CString& storedPath) {
    if (storedPath.IsEmpty())
        return CString();
    try {
        namespace fs = std::filesystem;
        const std::string stored = ToSystemPath(storedPath);
        fs::path resolved(stored);
        // Joined and normalized, the folder /a/b and ../p/c.bmp become /a/p/c.bmp. Without a
        // design path there is no folder to start from, so a relative path gives an empty result.
        if (stored[0] != '/') {
            const std::string design = ToSystemPath(designPath);
            if (design.empty())
                return CString();
            resolved = fs::path(design).parent_path() / resolved;
        }
        return FromSystemPath(resolved.lexically_normal().generic_string());
    } catch (const CException&) {
        return CString();
    }
}

bool IsLoadablePictureFile(const CString& path) {
    std::string system;
    try {
        system = ToSystemPath(path);
    } catch (const CException&) {
        return false;
    }
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is accepted; a failed call counts
    // as not loadable.
    if (system.empty() || ::stat(system.c_str(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode) && st.st_size <= kMaxPictureFileBytes;
}

SewSegFormatVersion SegmentForm(int version, BOOL japanese) {
    if (version > 40)
        return SewSegVersionThreadList;
    return japanese ? SewSegVersionBasicTwice : SewSegVersionBasic;
}

StampFormatVersion StampForm(int version) { return version >= 80 ? StampVersionMirrors : StampVersionPlain; }

} // namespace NativeFile
