// The rules of the native design file that need no document: which version a save writes and
// which versions the save dialog offers for a page, the hoop class code, the header fields of each
// version in file order, the hoop sizes that older versions store, the stored overlap, and where
// the background picture's path points. The document's reader and writer, the save dialog and
// the tests share them.
#pragma once

#include "shared/NativeFileVersions.h"

#include "stitch/model/SewSeg.h"
#include "stitch/patterns/StampInfo.h"

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <array>
#include <span>
#include <string>
#include <vector>

class CWrkSheet;

namespace NativeFile {

// ---- Versions.
// The version a save writes: a choice of 90 or more becomes the least of 90 to 93 that holds the
// design (hoop 27, then cutwork lines or net-fill regions, then hoops 25 and 26 and, in the
// Japanese edition, 17 to 24); an older choice is written as chosen.
int ChooseSaveVersion(int requested, const CWrkSheet& sheet, BOOL cutworkOrNetFill, BOOL japanese);
// The versions the save dialog offers for the page, in the order it lists them.
std::vector<int> OfferedSaveVersions(const CWrkSheet& sheet, BOOL cutworkOrNetFill, BOOL japanese);

// ---- The hoop class code: two bytes telling a reader the class of machine the design is for;
// versions below 40 have none (empty result).
std::vector<BYTE> HoopClassCode(int version, const CWrkSheet& sheet, BOOL cutwork, int partCount, BOOL japanese);

// ---- Header fields after the first twelve bytes, each version's in file order.
enum class HeaderField {
    PartCount,              // u16
    HoopClass,              // two bytes
    Properties,             // five strings
    OptimizeHoopChange,     // u16, unsigned
    CustomFlag,             // u16
    SheetId,                // u16
    UserHoop,               // four u16 and a string
    RotateFlag,             // u16
    CustomSize,             // two u16, mm
    PartialHoopId,          // u16
    Overlap,                // u16, tenths of a millimetre
    Colors,                 // two u16: background, page
    Grid,                   // four u16
    MaskType,               // u16, unsigned
    MinimumThreadCutLength, // u16
    OptimizeEntryExitPoint, // u16, unsigned
    HoopSizeTurned,         // two u16, exchanged when the page is turned
    HoopSize,               // two u16, as the table lists them
    Entry3Code,             // u16
    PartialHoopSize,        // two u16
    NonStandardSize,        // u16, 0 for the standard sizes
    HoopFlag,               // u16, "0001" only
    ImageA,                 // flag, path, transform, four u16, display mode
    ImageB,                 // path, transform, display mode
    ImageC,                 // path, transform
    ImageD,                 // path and transform, always empty and identity
};
// Empty for a number that is no version.
std::span<const HeaderField> HeaderLayout(int version);

// ---- The records' archive forms of a version (the reader's, the writer's and the import's).
// Stitch segments: thread-list indexes after "0040", basic machine colours before (read back
// twice in the Japanese edition).
SewSegFormatVersion SegmentForm(int version, BOOL japanese);
StampFormatVersion StampForm(int version);

// ---- Hoop sizes of the versions that store them.
// The standard hoop sizes (width x height as written) whose non-standard flag is 0.
bool IsStandardHoopSize(int width, int height);
// The size a version stores for a sheet id: the hoop table's entry, or for the user hoops (which
// have none) the user hoop's own size.
struct StoredHoop {
    int width = 0;
    int height = 0;
    int entry3 = 0; // the table entry is entry 3 (hoop 3, which has hoop 2's size)
};
StoredHoop HoopOfSheetId(int sheetId, int userWidth, int userHeight);

// ---- The background picture's path.
// The picture's path as the file stores it: relative to the design file's folder when both are
// absolute paths, with "\" separators (".\" first when it stays in the folder, "..\" to go up);
// else the path as held.
CString RelativePicturePath(const CString& designPath, const CString& picturePath);
// A stored path resolved against the design file's folder ("\" and "/" both separate); an
// absolute stored path is taken as it is. Empty when nothing can be formed.
CString ResolvePicturePath(const CString& designPath, const CString& storedPath);
// The largest picture file the reader loads.
constexpr long long kMaxPictureFileBytes = 256LL * 1024 * 1024;
// Only a regular file of at most kMaxPictureFileBytes is loaded: never a folder, a device or a
// FIFO, whose opening could hang the read.
bool IsLoadablePictureFile(const CString& path);

} // namespace NativeFile
