/*
 * Reads a design file by choosing a reader from the path's extension: the converter if the options
 * ask for it, the HUS reader, which opens the path itself, or a reader working on an archive. Each
 * branch only yields success or failure; ReadDesignFile then either clears the design or converts
 * its colours.
 */
#include "editor/model/io/stitchfiles/DesignFileReader.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/converters/GNFileConverter.h"
#include "editor/model/io/stitchfiles/HusFilter.h"
#include "editor/model/io/stitchfiles/PcsFilter.h"
#include "editor/model/io/stitchfiles/PecFilter.h"
#include "editor/model/io/stitchfiles/PesFilter.h"
#include "editor/model/io/stitchfiles/PhcFilter.h"

#include "charts/ColData.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "platform/core/files/MemFile.h"
#include "platform/core/files/SystemPath.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <memory>
#include <new>
#include <vector>

namespace {

// The dot must come after the last separator of either kind: "dir/rose.dst" has its dot at 8 and
// slash at 3 and gives "dst", while "dir.v2/rose" gives an empty extension.
CString ExtensionOfPath(const CString& path) {
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return dot > slash ? path.Mid(dot + 1) : CString();
}

// Converts the file into memory and reads the result with the EXP reader, which gets the colours
// separately through its colour table.
BOOL ReadConverted(const CString& path, const CString& extension, CMorvSew& design, const DesignReadOptions& options) {
    CGNFileConverter converter;
    if (!converter.Create(extension))
        return FALSE;
    CMemFile memory(1024);
    if (!converter.ConvertFile(path, memory))
        return FALSE;
    const int count = converter.GetColorCount();
    // A count of zero or less leaves the table empty, and the reader then gets null. Without a
    // colour database the entries stay 0, but their number is still passed on.
    std::vector<UINT> colors(std::size_t(count > 0 ? count : 0));
    if (options.colData && !colors.empty())
        converter.GetConvertedDesign(colors.data(), count, TRUE, *options.colData);
    CArchive ar(&memory, CArchive::load, 4096);
    CExpFilter reader;
    reader.SetColorTable(colors.empty() ? nullptr : colors.data(), int(colors.size()));
    return reader.Import(ar, &design);
}

BOOL ReadWithArchive(const CString& path, const CString& ext, CMorvSew& design, const DesignReadOptions& options) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    // Declared after the file, so it is destroyed first, on every return, while the file object
    // still exists.
    CArchive ar(&file, CArchive::load, 4096);
    int error = 0;
    if (ext.CompareNoCase("pes") == 0)
        return CPesFilter(options.colData).ImportPes(ar, &design, &error, FALSE);
    if (ext.CompareNoCase("pec") == 0)
        return CPecFilter().ImportPec(ar, &design, &error);
    if (ext.CompareNoCase("dst") == 0) {
        CDstFilter reader;
        reader.m_nImportJumpTrim = options.dstJumpTrim;
        return reader.Import(ar, &design);
    }
    if (ext.CompareNoCase("exp") == 0)
        return CExpFilter().Import(ar, &design);
    if (ext.CompareNoCase("pcs") == 0)
        return CPcsFilter(options.colData).Import(ar, &design);
    if (ext.CompareNoCase("phc") == 0)
        return CPhcFilter(options.colData).Import(ar, &design);
    // An unknown or empty extension ends here as a failure.
    return FALSE;
}

} // namespace

BOOL ReadDesignFile(const CString& path, CMorvSew& design, const DesignReadOptions& options) {
    const CString ext = ExtensionOfPath(path);
    BOOL ok = FALSE;
    try {
        // Only regular files: a FIFO or device named like a design would block its reader.
        std::error_code error;
        // With the error code a missing or unreadable path gives false instead of throwing a
        // filesystem error, which neither handler below would catch.
        const bool regular = std::filesystem::is_regular_file(ToSystemPath(path), error);
        // The converter goes first for extensions it supports; when it fails, no other reader is
        // tried.
        if (!regular)
            ok = FALSE;
        else if (options.useConverter && CGNFileConverter::IsSupportedExtension(ext))
            ok = ReadConverted(path, ext, design, options);
        else if (ext.CompareNoCase("hus") == 0)
            ok = CHusFilter(options.colData).ImportHus(path, &design);
        else
            ok = ReadWithArchive(path, ext, design, options);
    } catch (const CException&) {
        ok = FALSE;
    } catch (const std::bad_alloc&) {
        ok = FALSE;
    }
    if (!ok) {
        // A reader may have filled part of the design before it failed, so the caller gets an
        // empty one, and whatever the design held before is gone too.
        design = CMorvSew();
        return FALSE;
    }
    if (options.colData)
        design.ConvertColorsToSewIDs(*options.colData);
    return TRUE;
}
