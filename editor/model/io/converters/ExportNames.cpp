/*
 * Translates between export format numbers and extensions through one array, where number n is
 * entry n - 1, and uses both directions to build the final path.
 */
#include "editor/model/io/converters/ExportNames.h"

namespace {

constexpr const char* kExportExtensions[] = {".DST", ".EXP", ".PCS", ".HUS", ".VIP",
                                             ".SHV", ".JEF", ".SEW", ".CSD", ".XXX"};
constexpr int kExportFormats = int(sizeof(kExportExtensions) / sizeof(kExportExtensions[0]));

} // namespace

const char* ExportExtensionOf(int formatIndex) {
    // Number 10 needs no case of its own: it falls to the last entry, as 0 and negatives do.
    return formatIndex >= 1 && formatIndex < kExportFormats ? kExportExtensions[formatIndex - 1]
                                                            : kExportExtensions[kExportFormats - 1];
}

int ExportFormatOfName(const CString& path) {
    if (path.GetLength() < 4)
        return 0;
    const CString last = path.Right(4);
    for (int i = 0; i < kExportFormats; ++i)
        if (last.CompareNoCase(kExportExtensions[i]) == 0)
            return i + 1;
    return 0;
}

CString ExportFinalPath(const CString& path, int formatIndex) {
    // For format 1, "a.exp" becomes "a.DST", but "a.v2" becomes "a.v2.DST".
    const CString stem = ExportFormatOfName(path) ? path.Left(path.GetLength() - 4) : path;
    return stem + ExportExtensionOf(formatIndex);
}
