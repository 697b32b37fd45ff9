// Imports into the open design: the entry point that picks the reader by the file's extension,
// and the stitch readers (HUS, the converter formats, the machine stitch block files and the
// other stitch filters), each of which adds one stitch-data object as one undo step.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/io/converters/GNFileConverter.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/HusFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/PcsFilter.h"
#include "editor/model/io/stitchfiles/PhcFilter.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "charts/ColData.h"
#include "charts/MExeEmb.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "platform/core/files/MemFile.h"
#include "platform/framework/Ids.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Shown when an extension counts as supported but no converter can be created for it.
constexpr UINT kImportNoConverterMessage = 9132;
constexpr UINT kImportUnknownVersionMessage = 323;

// The wait cursor of one import: ended once, early when a dialog or a report comes first.
class CImportWaitCursor {
public:
    // Construction leaves the cursor alone, so a guard can be declared first and begun only once
    // there is something to wait for. ImportFile opens a stitch file before it calls Begin.
    explicit CImportWaitCursor(IHoopdeskDocServices& services) : m_Services(services) {}
    ~CImportWaitCursor() { End(); }
    CImportWaitCursor(const CImportWaitCursor&) = delete;
    CImportWaitCursor& operator=(const CImportWaitCursor&) = delete;
    // The flag keeps the service calls paired: a second Begin does nothing while the cursor is on.
    void Begin() {
        if (!m_bOn)
            m_Services.BeginWaitCursor();
        m_bOn = true;
    }
    // May be called again at no cost. A failure handler ends the cursor before its report, and the
    // End that follows, or the destructor, then finds the flag off.
    void End() {
        if (m_bOn)
            m_Services.EndWaitCursor();
        m_bOn = false;
    }

private:
    IHoopdeskDocServices& m_Services;
    bool m_bOn = false;
};

// The reader goes by the path's last three characters, whatever precedes them.
CString ImportExtensionOf(const CString& path) {
    // No dot is looked for: "rose.hus" gives "hus", and a path of one or two characters is
    // returned whole.
    return path.GetLength() >= 3 ? path.Right(3) : path;
}

bool ImportExtensionIs(const CString& extension, const char* name) {
    return extension.CompareNoCase(name) == 0;
}

// Turns a reader's FALSE into an exception, so that a plain failure and an error thrown deep in a
// read end in the same handler of ImportGuarded.
[[noreturn]] void ImportFailed(const CString& path) {
    AfxThrowArchiveException(CArchiveException::genericException, path);
}

// Runs the read; the framework's exceptions and a memory shortage go to failed, as the framework
// reports them.
template <class Read, class Failed> void ImportGuarded(Read&& read, Failed&& failed) {
    // Exceptions of other types pass through to the caller. The locals of read are already
    // destroyed when failed runs, so failed may use only what was declared outside read.
    try {
        read();
    } catch (const CException& e) {
        failed(e);
    } catch (const std::bad_alloc&) {
        failed(CMemoryException());
    }
}

} // namespace

// The extension is tried against HUS first, then the converter formats, and last the formats read
// through an archive on the opened file. fitMode and target matter to the PES reader alone; the
// other readers get just the drop point. Without a design view nothing is touched.
void CHoopdeskDoc::ImportFile(const CString& path, CPoint* dropPoint, int fitMode, CRect* target) {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view)
        return;
    m_pServices->ClearSewingOrderSelection();
    m_pServices->StopStitchSimulation(TRUE);
    const CString extension = ImportExtensionOf(path);
    // A quiet import silences this report only. Message boxes that the readers or the converter
    // branch show themselves do not depend on the flag.
    const auto report = [&](const CException& e) {
        if (!m_bQuietImport)
            ReportSaveLoadException(path, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    };
    const auto refresh = [&] {
        view->InvalidateViewRect(TRUE, nullptr);
        m_pServices->OnSelectionChanged();
    };
    CImportWaitCursor wait(*m_pServices);

    if (ImportExtensionIs(extension, "HUS")) {
        view->ClearSelection();
        wait.Begin();
        ImportGuarded(
            [&] {
                if (!ImportHusFile(path, dropPoint))
                    ImportFailed(path);
            },
            [&](const CException& e) {
                wait.End();
                report(e);
            });
        wait.End();
        // Runs after a failure too, because the selection was cleared before the read began.
        refresh();
        return;
    }

    if (CGNFileConverter::IsSupportedExtension(extension)) {
        wait.Begin();
        CGNFileConverter converter;
        if (!converter.Create(extension)) {
            m_pServices->ShowMessageBox(kImportNoConverterMessage, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // Holds the converted design between the two guarded steps below, so it has to outlive the
        // first of them.
        CMemFile converted(1024);
        // A return inside the lambda would leave only the lambda. The flag carries the failure
        // out, and the import stops with the selection still as it was.
        bool convertedOk = true;
        ImportGuarded(
            [&] {
                if (!converter.ConvertFile(path, converted))
                    ImportFailed(path);
            },
            [&](const CException& e) {
                wait.End();
                report(e);
                convertedOk = false;
            });
        if (!convertedOk)
            return;
        ImportGuarded(
            [&] {
                // A negative count is taken as 0, as it would otherwise become a huge size for the
                // vector below.
                const int count = converter.GetColorCount() > 0 ? converter.GetColorCount() : 0;
                std::vector<UINT> colors(size_t(count), 0);
                CColData* colData =
                    m_DesignServices.pApplication ? m_DesignServices.pApplication->GetColData() : nullptr;
                if (count > 0 && colData)
                    converter.GetConvertedDesign(colors.data(), count, TRUE, *colData);
                CArchive ar(&converted, CArchive::load, 4096);
                ar.m_pDocument = this;
                view->ClearSelection();
                // The converter's output is read as EXP data. The colours come separately from the
                // converter and are set on the filter before the import.
                CExpFilter filter;
                if (count > 0)
                    filter.SetColorTable(colors.data(), count);
                if (!ImportWithFilter(ar, &filter, dropPoint))
                    ImportFailed(path);
                ar.Close();
            },
            [&](const CException& e) {
                wait.End();
                report(e);
            });
        wait.End();
        refresh();
        return;
    }

    CFile file;
    CFileException openError;
    // A file that cannot be opened is reported before the selection is cleared or the wait cursor
    // begun, so there is nothing to restore. Others may read the file during the import but not
    // write to it.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &openError)) {
        report(openError);
        return;
    }
    // Lives outside the read so that the failure handler can tell a refusal from a failure. It
    // starts as failed, so an exception thrown before a reader returns is reported.
    int result = kImportFailed;
    ImportGuarded(
        [&] {
            // Declared inside the read so that, on an exception, the archive is gone before the
            // handler aborts the file it works on.
            CArchive ar(&file, CArchive::load, 4096);
            ar.m_pDocument = this;
            view->ClearSelection();
            wait.Begin();
            if (ImportExtensionIs(extension, "PES")) {
                result = ImportPesFile(ar, dropPoint, fitMode, target);
            } else if (ImportExtensionIs(extension, "PEC")) {
                result = ImportPecFile(ar, dropPoint);
            } else {
                const CColData* colData =
                    m_DesignServices.pApplication ? m_DesignServices.pApplication->GetColData() : nullptr;
                CDstFilter dst;
                // The setting is read anew for each import, with 3 used when the profile has no
                // value.
                dst.m_nImportJumpTrim = m_pServices->GetProfileInt(kSection, "ImportDSTJumpTrim", 3);
                CExpFilter exp;
                CPcsFilter pcs(colData);
                CPhcFilter phc(colData);
                // An extension that matches none of the four leaves the pointer null. The result
                // then stays failed, and the user gets the same report as for a damaged file.
                CStitchFilter* filter =
                    ImportExtensionIs(extension, "DST")   ? static_cast<CStitchFilter*>(&dst)
                    : ImportExtensionIs(extension, "EXP") ? static_cast<CStitchFilter*>(&exp)
                    : ImportExtensionIs(extension, "PCS") ? static_cast<CStitchFilter*>(&pcs)
                    : ImportExtensionIs(extension, "PHC") ? static_cast<CStitchFilter*>(&phc)
                                                          : nullptr;
                if (filter && ImportWithFilter(ar, filter, dropPoint))
                    result = kImportDone;
            }
            // A refusal throws as well, to share the clean-up in the handler, which then leaves
            // out the report.
            if (result != kImportDone)
                ImportFailed(path);
            wait.End();
            // The archive is closed while its file is still open, then the file.
            ar.Close();
            file.Close();
            refresh();
        },
        [&](const CException& e) {
            // Abort closes the file without throwing, which Close might do inside this handler.
            file.Abort();
            wait.End();
            // A refusal has been told by its reader.
            if (result == kImportFailed)
                report(e);
            m_pServices->OnSelectionChanged();
        });
}

// FALSE means that the filter is null or could not read the data. A file that reads well but holds
// no stitches gives TRUE and adds no object, so the user sees no error.
BOOL CHoopdeskDoc::ImportWithFilter(CArchive& ar, CStitchFilter* filter, CPoint* dropPoint) {
    CMorvSew sew;
    if (!filter || !filter->Import(ar, &sew))
        return FALSE;
    if (CColData* colData =
            m_DesignServices.pApplication ? m_DesignServices.pApplication->GetColData() : nullptr)
        sew.ConvertColorsToSewIDs(*colData);
    if (sew.m_Sew.GetStitchCount() > 0)
        AddImportedStitchObject(std::make_unique<CEmbOne>(m_DesignServices, sew.m_Sew, sew.m_Mask, 1),
                                dropPoint);
    return TRUE;
}

BOOL CHoopdeskDoc::ImportHusFile(const CString& path, CPoint* dropPoint) {
    CHusFilter filter;
    CMorvSew sew;
    if (!filter.ImportHus(path, &sew))
        return FALSE;
    if (CColData* colData =
            m_DesignServices.pApplication ? m_DesignServices.pApplication->GetColData() : nullptr)
        sew.ConvertColorsToSewIDs(*colData);
    // The mask is made here from the bounds of the stitches, where ImportWithFilter takes the one
    // its filter leaves. It has to be set before the object is built, since
    // AddImportedStitchObject places the object by its mask.
    CRect box;
    sew.m_Sew.GetMinRect(&box, 1);
    sew.m_Mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    if (sew.m_Sew.GetStitchCount() > 0)
        AddImportedStitchObject(std::make_unique<CEmbOne>(m_DesignServices, sew.m_Sew, sew.m_Mask, 1),
                                dropPoint);
    return TRUE;
}

int CHoopdeskDoc::ImportPecFile(CArchive& ar, CPoint* dropPoint) {
    char magic[4] = {}, version[4] = {};
    // The file must begin with the eight characters "#PEC0001". A short read or a wrong first half
    // is a failure that ImportFile reports; only a different version gets the message below and
    // counts as refused.
    if (ar.Read(magic, 4) < 4 || ar.Read(version, 4) < 4 || std::memcmp(magic, "#PEC", 4) != 0)
        return kImportFailed;
    if (std::memcmp(version, "0001", 4) != 0) {
        m_pServices->ShowMessageBox(kImportUnknownVersionMessage, MB_OK | MB_ICONEXCLAMATION);
        return kImportRefused;
    }
    CMExeEmb block;
    block.SerializePEC(ar);
    return AddImportedStitches(&block, dropPoint) ? kImportDone : kImportFailed;
}

// Takes a block that is already in memory and leaves its ownership with the caller. Its report
// does not look at the quiet flag, and the design is centred on the page because no drop point is
// passed.
void CHoopdeskDoc::ImportCardDesign(CMExeEmb* block) {
    IDesignView* view = m_pServices->GetDesignView();
    if (!block || !view)
        return;
    m_pServices->ClearSewingOrderSelection();
    m_pServices->StopStitchSimulation(TRUE);
    CImportWaitCursor wait(*m_pServices);
    wait.Begin();
    const auto report = [&](const CException& e) {
        wait.End();
        ReportSaveLoadException(CString(), &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    };
    ImportGuarded(
        [&] {
            view->ClearSelection();
            if (!AddImportedStitches(block, nullptr))
                AfxThrowArchiveException(CArchiveException::badIndex);
        },
        report);
    wait.End();
    view->InvalidateViewRect(TRUE, nullptr);
    m_pServices->OnSelectionChanged();
}

// Expects the wait cursor to be on, as both callers have it, because it is switched off and on
// again around the size dialog. FALSE means a missing block or view, or codes that cannot be
// decoded; an empty design gives TRUE.
BOOL CHoopdeskDoc::AddImportedStitches(CMExeEmb* block, CPoint* dropPoint) {
    IDesignView* view = m_pServices->GetDesignView();
    if (!block || !view)
        return FALSE;
    // A count out of range is treated as no extra sizes, which keeps the index chosen below within
    // the block's sizes. With 2 extra blocks there are three sizes, at indexes 0 to 2.
    const int extra = block->m_ExtraBlocks >= 0 && block->m_ExtraBlocks < MExeEmbValues::kSewBlocks
                          ? block->m_ExtraBlocks
                          : 0;
    int choice = 0;
    if (extra > 0) {
        m_pServices->EndWaitCursor();
        choice = m_pServices->ChooseStitchBlockSize(extra);
        m_pServices->BeginWaitCursor();
    }
    // Option 1 is offered with three sizes only, option 2 names the largest there is; a choice
    // the file cannot have takes its last size.
    int index = 0;
    // With two extra sizes, choices 0, 1 and 2 give indexes 0, 1 and 2. With one extra size,
    // choice 2 gives index 1, and so does an unexpected choice 1 through the last branch.
    if (choice == 0)
        index = 0;
    else if ((choice == 1 && extra == 2) || (choice == 2 && extra == 1))
        index = 1;
    else
        index = extra;
    const MExeEmbValues::SewBlock& sewBlock = block->GetSewBlock(index);

    const CColData* colData =
        m_DesignServices.pApplication ? m_DesignServices.pApplication->GetColData() : nullptr;
    // The colours are gathered in a copy, so replacing some by thread ids leaves the block itself
    // unchanged.
    std::vector<int> colors;
    colors.reserve(sewBlock.colors.size());
    for (size_t i = 0; i < sewBlock.colors.size(); ++i) {
        int color = sewBlock.colors[i];
        // Thread codes exist only for the colours the block lists them for.
        if (block->m_bThreadCode && colData && INT_PTR(i) < block->m_ThreadCodeBytes.GetSize() &&
            INT_PTR(i) < block->m_ThreadCodeWords.GetSize()) {
            const UINT id = colData->GetID(block->m_ThreadCodeBytes[INT_PTR(i)],
                                           int(block->m_ThreadCodeWords[INT_PTR(i)]));
            // An id of 0 counts as no match, and the colour listed in the block stays.
            if (id != 0)
                color = int(id);
        }
        colors.push_back(color);
    }
    CMorvSew sew;
    CWordArray colorStarts;
    if (!sew.DecodePecCodesWithColors(sewBlock.codes.data(), int(sewBlock.codes.size()), sewBlock.flag,
                                      colors.data(), int(colors.size()), colorStarts))
        return FALSE;
    if (colData)
        sew.ConvertColorsToSewIDs(*colData);
    if (sew.m_Sew.GetStitchCount() > 0) {
        // Starts at or past the end of the stitches are dropped, as no part would begin there.
        // With 100 entries, starts 0, 40 and 100 leave 0 and 40.
        CDWordArray partStarts;
        for (INT_PTR i = 0; i < colorStarts.GetSize(); ++i)
            if (colorStarts[i] < sew.m_Sew.GetSize())
                partStarts.Add(colorStarts[i]);
        // The other stitch readers pass 1 here; only this block format can switch it off, by any
        // flag value but 0xFF.
        const int scalable = block->m_Flag32 == 0xFF ? 1 : 0;
        auto object =
            std::make_unique<CEmbOne>(m_DesignServices, sew.m_Sew, sew.m_Mask, scalable, partStarts);
        // The new-object step works on the whole selection, so nothing else may be selected when
        // the object is added.
        view->ClearSelection();
        AddImportedStitchObject(std::move(object), dropPoint);
    }
    return TRUE;
}

// Takes over the object in every case: without a view it is deleted on return, otherwise it passes
// to the design. The object is moved first, so it is already in place when it is selected and
// added.
void CHoopdeskDoc::AddImportedStitchObject(std::unique_ptr<CEmbOne> object, CPoint* dropPoint) {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view)
        return;
    const CMask& mask = object->GetMask();
    // The centre is worked out before the move, which is given as a distance. Edges at 10 and 21
    // give 10 + 11 / 2 = 15, the half being dropped.
    const int mx = mask.Left() + (mask.Right() - mask.Left()) / 2;
    const int my = mask.Top() + (mask.Bottom() - mask.Top()) / 2;
    if (dropPoint) {
        // A centre at (100, 50) dropped at (300, 80) moves the object by (200, 30).
        object->Move(dropPoint->x - mx, dropPoint->y - my);
    } else {
        const CRect page = m_WrkSheet.GetSheetRect();
        object->Move((page.left + page.right) / 2 - mx, (page.top + page.bottom) / 2 - my);
    }
    view->AddToSelection(object.get(), FALSE);
    // The new-object step takes the selection, and with it the object.
    object.release();
    // Null because a stitch file brings no sewing order of its own; the PES import passes one here
    // for versions that store it.
    view->AddNewObjects(nullptr);
    m_pServices->OnSelectionChanged();
    m_pServices->BackToSelect();
}
