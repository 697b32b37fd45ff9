/*
 * Turns the selected designs into the bytes of another stitch format, in two stages. PlanDesign
 * settles for one design whether it is copied, encoded or skipped, and puts its questions through
 * callbacks. EncodeAll then runs Encode for the whole plan on several threads, with one result
 * slot per design. The bytes stay in memory and no target file is written here; a failure carries
 * a message number and a reason that ReasonText words. CanConvert and WhyNotConverted apply the
 * same tests to a selection beforehand.
 */
#include "browser/convert/ConvertDesigns.h"

#include "browser/convert/PESConverter.h"
#include "browser/convert/ScratchFolder.h"
#include "browser/formats/DesignReading.h"

#include "editor/model/io/converters/GNFileConverter.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/HusFilter.h"
#include "editor/model/io/stitchfiles/PcsFilter.h"

#include "charts/ColData.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"
#include "platform/core/files/RegularFile.h"
#include "platform/core/threads/Parallel.h"
#include "platform/resources/ResourceStrings.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Convert {

namespace {

// 1 GiB (1073741824 bytes), the limit handed to each read of a source or scratch file.
constexpr std::size_t MaxDesignBytes = std::size_t(1) << 30;
// The reasons a design was not made.
constexpr UINT ConverterReason = 3138;
constexpr UINT WrongFormatReason = 3139;
constexpr UINT UnreadableReason = 3161;
constexpr UINT TooManyColoursReason = 3169;
constexpr UINT LargerThanHoopReason = 3170;
// Why the selection cannot be converted.
constexpr UINT NotConvertibleReason = 3167;
constexpr UINT SameNameReason = 3168;

CString Lower(CString text) {
    text.MakeLower();
    return text;
}

// On failure bytes is left as it was, so a caller that passes an empty vector still has an empty
// one.
bool ReadBack(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::string contents;
    if (ReadRegularFile(path, MaxDesignBytes, contents) != 0)
        return false;
    bytes.assign(contents.begin(), contents.end());
    return true;
}

// A filter's export to an archive over memory; FALSE when it refused.
BOOL ExportToBytes(CStitchFilter& filter, const CMorvSew& design, std::vector<std::uint8_t>& bytes) {
    CMemFile memory;
    BOOL ok = FALSE;
    {
        CArchive ar(&memory, CArchive::store, 8192);
        ok = filter.Export(ar, &design);
        // The archive buffers up to 8192 bytes. Without Close before GetLength, the end of the
        // design could be missing from the result.
        ar.Close();
    }
    if (!ok)
        return FALSE;
    bytes.resize(std::size_t(memory.GetLength()));
    memory.SeekToBegin();
    if (!bytes.empty())
        memory.Read(bytes.data(), UINT(bytes.size()));
    return TRUE;
}

// Ids 100 to 103 have fixed colours that do not come from the colour table. Without a table every
// other id becomes black.
COLORREF ConverterColour(UINT id, const CColData* colData) {
    switch (id) {
    case 100: return RGB(255, 200, 100);
    case 101: return RGB(255, 200, 150);
    case 102: return RGB(255, 200, 200);
    case 103: return RGB(220, 220, 220);
    default: return colData ? colData->GetRGBValue(id) : RGB(0, 0, 0);
    }
}

// The design as every written format takes it: its stitches from the first needle move on, in a
// box of their own. A file's box may be its hoop, with the stitches at their place in it and a
// first move from the hoop's corner; the written file holds the design about its own centre.
CMorvSew Placed(const CMorvSew& design) {
    // Works on a copy, so the design held by the list keeps its hoop and stitches. The extent is
    // measured after AddPhcSpecTransaction because the new box must fit the stitches as that call
    // leaves them.
    CMorvSew placed(design);
    placed.m_Sew.AddPhcSpecTransaction();
    CRect extent;
    placed.m_Sew.GetMinRect(&extent, 1);
    placed.m_Mask.SetMask(extent.left, extent.top, extent.right, extent.bottom, 0, 0, 0, 0);
    return placed;
}

// Reaches the format by a detour: the design is exported as EXP bytes, the converter is given
// colours and hoop, and it writes a scratch file that is read back. Expects a design that has been
// through Placed, because the hoop is chosen from its box.
Encoded EncodeForConverter(const Planned& planned, const CMorvSew& design, const EncodeSettings& settings) {
    Encoded out;
    CExpFilter exp;
    CByteArray bytes;
    if (!exp.ExportExpToBytes(design, bytes)) {
        out.failure = 1;
        out.reason = WrongFormatReason;
        return out;
    }
    CGNFileConverter converter;
    if (!converter.Create(planned.format)) {
        out.failure = 727;
        out.reason = ConverterReason;
        return out;
    }
    IDesignConverter* control = converter.GetControl();
    const int colours = design.m_Sew.GetColorCount();
    // A limit of 0 or less means no limit. With 20 colours and a limit of 15, the result carries
    // 20 and 15 for the reason text.
    if (const int limit = control->GetColorLimit(); limit > 0 && colours > limit) {
        out.failure = 727;
        out.reason = TooManyColoursReason;
        out.reasonValue = colours;
        out.reasonLimit = limit;
        return out;
    }
    control->SetColorCount(short(colours));
    for (int i = 0; i < colours; ++i) {
        int first = 0;
        const COLORREF rgb = ConverterColour(design.m_Sew.GetColor(i, &first), settings.colData);
        CString text;
        // The text counts colours from 1 while the slot counts from 0: a first colour with id 103
        // puts "1,220,220,220" in slot 0.
        text.Format("%d,%d,%d,%d", i + 1, int(GetRValue(rgb)), int(GetGValue(rgb)), int(GetBValue(rgb)));
        control->SetColorText(short(i), text);
    }
    const int width = design.m_Mask.Right() - design.m_Mask.Left();
    const int height = design.m_Mask.Bottom() - design.m_Mask.Top();
    // The size is that of the stitches, not of the source file's hoop, so a small design from a
    // large hoop can still fit. On refusal the two reason numbers are the sizes of the format's
    // largest hoop.
    if (!converter.SetTargetHoop(planned.format, width, height)) {
        out.failure = 727;
        out.reason = LargerThanHoopReason;
        CGNFileConverter::GetLargestHoop(planned.format, out.reasonValue, out.reasonLimit);
        return out;
    }
    const CScratchFolder scratch("designvault-conv");
    if (!scratch.Made()) {
        out.failure = 727;
        out.reason = ConverterReason;
        return out;
    }
    const std::string path = scratch.File(FileTitleOf(planned.target), planned.format.GetString());
    try {
        // ReadBack runs only after a successful export. A CException is turned into the
        // converter's failure here; anything else thrown goes on to the catch in Encode.
        if (!converter.ExportFile(path.c_str(), bytes) || !ReadBack(path, out.bytes)) {
            out.failure = 727;
            out.reason = ConverterReason;
        }
    } catch (const CException&) {
        out.failure = 727; // the scratch file could not be written
        out.reason = ConverterReason;
    }
    return out;
}

} // namespace

// Refuses an empty selection, PHC and PEN designs, and designs that were not read. Two designs
// whose names differ only in extension are refused as well, since both would be written to the
// same target.
BOOL CanConvert(const std::vector<const DesignListItem*>& selected) {
    if (selected.empty())
        return FALSE;
    for (const DesignListItem* item : selected)
        if (item->m_strExt.CompareNoCase("PHC") == 0 || item->m_strExt.CompareNoCase("PEN") == 0 ||
            item->m_nStitchCount == -1 || !item->m_bRead)
            return FALSE;
    for (std::size_t i = 0; i < selected.size(); ++i)
        for (std::size_t j = i + 1; j < selected.size(); ++j) {
            const CString& a = selected[i]->m_strFileName;
            const CString& b = selected[j]->m_strFileName;
            // Cutting four characters from a name of three or fewer would ask for a negative
            // length, so such names are not compared.
            if (a.GetLength() <= 3 || b.GetLength() <= 3)
                continue;
            // The last four characters are taken to be a dot and a three-letter extension, and
            // case is ignored: "Rose.pes" and "ROSE.dst" both become "rose" and clash.
            if (Lower(a.Left(a.GetLength() - 4)) == Lower(b.Left(b.GetLength() - 4)))
                return FALSE;
        }
    return TRUE;
}

// Repeats the tests of CanConvert in the same order and names the first design or pair that fails,
// so the two must be changed together. The text is empty when nothing is found, which includes an
// empty selection.
CString WhyNotConverted(const std::vector<const DesignListItem*>& selected) {
    CString text;
    for (const DesignListItem* item : selected)
        if (item->m_strExt.CompareNoCase("PHC") == 0 || item->m_strExt.CompareNoCase("PEN") == 0 ||
            item->m_nStitchCount == -1 || !item->m_bRead) {
            text.Format(AfxLoadString(NotConvertibleReason).GetString(), item->m_strFileName.GetString());
            return text;
        }
    for (std::size_t i = 0; i < selected.size(); ++i)
        for (std::size_t j = i + 1; j < selected.size(); ++j) {
            const CString& a = selected[i]->m_strFileName;
            const CString& b = selected[j]->m_strFileName;
            if (a.GetLength() <= 3 || b.GetLength() <= 3)
                continue;
            if (Lower(a.Left(a.GetLength() - 4)) == Lower(b.Left(b.GetLength() - 4))) {
                text.Format(AfxLoadString(SameNameReason).GetString(), a.GetString(), b.GetString());
                return text;
            }
        }
    return text;
}

CString WithTrailingSlash(const CString& folder) {
    // Our separator "/" is no trail byte of any double-byte character, so a last byte 0x5C, be it
    // a backslash or a trail byte, is followed by a real "/".
    if (folder.IsEmpty() || folder.Right(1) != "/")
        return folder + "/";
    return folder;
}

// Only the last extension is replaced: "rose.v2.pes" to "DST" in "/out/" gives "/out/rose.v2.DST",
// and "rose" gives "/out/rose.DST". Nothing is put between folder and name, so the folder must
// already end in a separator, as WithTrailingSlash gives it.
CString TargetPath(const DesignListItem& item, const CString& folder, const CString& format) {
    const int dot = item.m_strFileName.ReverseFind('.');
    const CString stem = dot >= 0 ? item.m_strFileName.Left(dot + 1) : item.m_strFileName + ".";
    return folder + stem + format;
}

// FALSE is returned only when the format needs the converter and it is not ready. A design that is
// skipped returns TRUE with its action left at the default, so the caller must look at the action
// too.
BOOL PlanDesign(const DesignListItem& item, const CString& folder, const CString& format, BOOL converterReady,
                const Questions& q, Planned& planned) {
    planned = Planned{};
    planned.item = &item;
    planned.format = format;
    // Callbacks may be unset. Without exists, no target counts as present; without askYesNo, a
    // target that is present is never replaced.
    const auto exists = [&](const CString& path) { return q.exists && q.exists(path); };
    const auto readOnly = [&](const CString& path) { return q.readOnly && q.readOnly(path); };
    // The same format needs no encoding, so the file is copied byte for byte. If the folder is the
    // same as well, source and target are one file and nothing is done.
    if (format.CompareNoCase(item.m_strExt.GetString()) == 0) {
        if (folder.CompareNoCase(item.m_strFolder.GetString()) == 0)
            return TRUE;
        planned.target = folder + item.m_strFileName;
        if (exists(planned.target)) {
            if (!q.askYesNo || !q.askYesNo(647, planned.target))
                return TRUE;
            if (readOnly(planned.target)) {
                if (q.show)
                    q.show(61732, planned.target);
                return TRUE;
            }
        }
        planned.action = Action::Copy;
        return TRUE;
    }
    planned.target = TargetPath(item, folder, format);
    if (exists(planned.target)) {
        if (!q.askYesNo || !q.askYesNo(647, planned.target))
            return TRUE;
        if (readOnly(planned.target)) {
            if (q.show)
                q.show(61732, planned.target);
            return TRUE;
        }
    }
    if (CGNFileConverter::IsSupportedExtension(format)) {
        if (!converterReady) {
            if (q.show)
                q.show(729, planned.target);
            return FALSE;
        }
        // Only a notice: the design is still planned for writing. It appears from 32000 stitches
        // on, not at 31999.
        if (format.CompareNoCase("XXX") == 0 && item.m_pSew && item.m_pSew->m_Sew.GetStitchCount() >= 32000 && q.show)
            q.show(728, planned.target);
    }
    planned.action = Action::Write;
    return TRUE;
}

Encoded Encode(const Planned& planned, const EncodeSettings& settings) {
    Encoded out;
    if (planned.action == Action::Nothing || !planned.item)
        return out;
    const DesignListItem& item = *planned.item;
    // A copy reads the source file itself, so it needs no loaded stitches and does not pass
    // through Placed.
    if (planned.action == Action::Copy) {
        if (!ReadBack(item.FullPath().Std(), out.bytes)) {
            out.failure = 61698;
            out.reason = UnreadableReason;
        }
        return out;
    }
    if (!item.m_pSew) {
        out.failure = 61698;
        out.reason = UnreadableReason;
        return out;
    }
    const CMorvSew design = Placed(*item.m_pSew);
    const CString format = planned.format;
    try {
        if (format.CompareNoCase("PES") == 0) {
            CPESConverter pes(settings.colData);
            pes.m_Sew = design;
            // A refusal brings its own reason and value. If the reason is 0, the general one is
            // filled in at the end.
            if (!pes.WriteBytes(pes.m_Sew, out.bytes, FileTitleOf(planned.target))) {
                out.failure = 648;
                out.reason = pes.m_nRefusal;
                out.reasonValue = pes.m_nRefusalValue;
            }
        } else if (format.CompareNoCase("DST") == 0) {
            // Through a file of the target's name, which the header's label takes.
            CDstFilter dst;
            dst.m_nExportJumpTrim = settings.dstJumpTrim;
            const CScratchFolder scratch("designvault-conv");
            const std::string path = scratch.File(FileTitleOf(planned.target), "DST");
            // The tests stop at the first that fails, so nothing is exported without a scratch
            // folder and nothing is read back after a failed export.
            if (!scratch.Made() || !ExportStitchFile(dst, path.c_str(), design) || !ReadBack(path, out.bytes))
                out.failure = 61698;
        } else if (format.CompareNoCase("EXP") == 0) {
            CExpFilter exp;
            if (!ExportToBytes(exp, design, out.bytes))
                out.failure = 61698;
        } else if (format.CompareNoCase("PCS") == 0) {
            CPcsFilter pcs(settings.colData);
            if (!ExportToBytes(pcs, design, out.bytes))
                out.failure = 648;
        } else if (format.CompareNoCase("HUS") == 0) {
            const CScratchFolder scratch("designvault-conv");
            CHusFilter hus(settings.colData);
            const std::string path = scratch.File(FileTitleOf(planned.target), "HUS");
            if (!scratch.Made() || !hus.ExportHus(path.c_str(), &design) || !ReadBack(path, out.bytes))
                out.failure = 61698;
        } else if (CGNFileConverter::IsSupportedExtension(format)) {
            out = EncodeForConverter(planned, design, settings);
        } else {
            out.failure = 61698;
        }
    } catch (...) {
        // An exception from an encoder becomes an ordinary failure of this one design, so it does
        // not reach the threads of EncodeAll.
        out.bytes.clear();
        out.failure = 61698;
    }
    // Every encoding branch ends here, so a failed design never hands on half-made bytes and
    // always has a reason.
    if (out.failure != 0) {
        out.bytes.clear();
        if (out.reason == 0)
            out.reason = WrongFormatReason;
    }
    return out;
}

// A pattern with "%d" takes the value first and the limit second; one with a single "%d" shows
// only the value. Other patterns are used as they stand, so a percent sign in them is not read as
// a format.
CString ReasonText(const Encoded& encoded) {
    const CString pattern = AfxLoadString(encoded.reason != 0 ? encoded.reason : WrongFormatReason);
    CString text;
    if (pattern.Find("%d") >= 0)
        text.Format(pattern.GetString(), encoded.reasonValue, encoded.reasonLimit);
    else
        text = pattern;
    return text;
}

// These errors concern the place written to: missing or not a folder, read-only, forbidden, full,
// over quota, or a failing device. Any other, such as ENAMETOOLONG, gives FALSE.
BOOL IsTargetFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case EROFS:
    case EACCES:
    case EPERM:
    case ENOSPC:
    case EDQUOT:
    case EIO:
    case ENODEV:
    case ENXIO:
        return TRUE;
    default:
        return FALSE;
    }
}

// Both vectors get their full size before the threads start and are not resized after, so each
// thread writes its own elements without a lock. The flags are char because a vector of bool packs
// neighbours into shared words, which threads could not set independently. After a cancel, an
// entry whose flag is 0 was not made, and its empty result must not be taken for a success.
void EncodeAll(const std::vector<Planned>& plan, const EncodeSettings& settings, std::vector<Encoded>& results,
               std::vector<char>& done, const std::atomic<bool>& cancel, const std::function<void(int done)>& progress,
               int maxCores) {
    results.assign(plan.size(), Encoded{});
    done.assign(plan.size(), 0);
    std::atomic<int> finished{0};
    Parallel::Options options;
    // maxCores can only lower the number: 8 asked with 4 available gives 4, and 0 or less takes
    // all that ReadingCores allows.
    options.threads = maxCores > 0 ? std::min(maxCores, ReadingCores()) : ReadingCores();
    options.cancel = &cancel;
    // The calling thread shows the progress and hears a Cancel; it makes designs only when no
    // other thread could be had.
    options.callerWorks = false;
    if (progress)
        options.progress = [&] { progress(finished.load()); };
    Parallel::ForEach(plan.size(), [&](std::size_t i) {
        results[i] = Encode(plan[i], settings);
        // Set after the result is stored, so 1 means a complete entry, be it bytes or a failure.
        // The counter follows last, so progress counts failed designs as done too.
        done[i] = 1;
        ++finished;
    }, options);
}

} // namespace Convert
