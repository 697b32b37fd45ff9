// The export of the whole design as one stitch list, to the stitch formats the program writes
// itself (DST, EXP, PCS, HUS) and through a converter to the others. A file is written beside any
// earlier one of its name and takes its place only when complete.
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/document/internal/RefusalTexts.h"
#include "editor/model/document/internal/ResourceText.h"

#include "editor/model/io/converters/ExportNames.h"
#include "editor/model/io/converters/GNFileConverter.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/HusFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/PcsFilter.h"

#include "charts/ColData.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "platform/core/files/MemFile.h"
#include "platform/core/files/SystemPath.h"
#include "platform/framework/Ids.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr UINT kExportReadOnlyMessage = 761;
constexpr UINT kExportNameTooLongMessage = 8849;
constexpr UINT kExportFailedMessage = 9130;
constexpr UINT kExportTooManyStitchesMessage = 9131;
constexpr UINT kExportNoConverterMessage = 9132;
// The refusals that name their cause.
constexpr UINT kExportTooManyColorsMessage = 9133;
constexpr UINT kExportLargerThanHoopMessage = 9134;
constexpr UINT kExportNoStitchesMessage = 9135;
constexpr UINT kExportLargerThanFieldMessage = 9136;
constexpr UINT kExportTooManyPointsMessage = 9137;

constexpr int kExportLongestPath = 259;
constexpr int kExportLongestStem = 255;
// XXX files of more stitches may not load in the machines' programs: the user is warned.
constexpr long kExportXxxStitchWarning = 32000;

// Attributes that cannot be read count as read-only, as a file that cannot be replaced; but a
// file that is not there is no read-only file, and its failure is reported as such.
bool ExportIsReadOnly(const CString& path) {
    struct stat st {};
    if (::stat(ToSystemPath(path).c_str(), &st) != 0)
        return errno != ENOENT && errno != ENOTDIR;
    return (st.st_mode & S_IWUSR) == 0;
}

// The converter takes these colours by their fixed values; every other id by its thread's.
COLORREF ExportConverterColor(UINT id, const CColData* colData) {
    switch (id) {
    case 96:
        return RGB(0, 255, 255);
    case 97:
        return RGB(128, 0, 128);
    case 98:
        return RGB(0, 255, 0);
    case 99:
        return RGB(255, 128, 0);
    case 100:
        return RGB(255, 200, 100);
    case 101:
        return RGB(255, 200, 150);
    case 102:
        return RGB(255, 200, 200);
    case 103:
        return RGB(220, 220, 220);
    default:
        return colData ? colData->GetRGBValue(id) : RGB(0, 0, 0);
    }
}

CString LoadExportText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// The format's name as the message says it: the extension without its dot.
CString FormatName(const CString& format) {
    CString name = format;
    name.MakeUpper();
    return name;
}

// Shows the refusal's message, its values filled in; the program's own wording stands in for a
// library format that does not take them.
template <class... Args>
void ShowRefusal(IHoopdeskDocServices& services, UINT id, const char* ownFormat, const char* expected, Args... args) {
    services.ShowMessageText(FormatResourceText(LoadExportText(id), ownFormat, expected, args...),
                             MB_OK | MB_ICONEXCLAMATION, id);
}

void ShowTooManyColors(IHoopdeskDocServices& services, int colors, const CString& format, int limit) {
    ShowRefusal(services, kExportTooManyColorsMessage, "The design has %d colours: %s files hold at most %d.", "dsd",
                colors, FormatName(format).GetString(), limit);
}

// What keeps the design out of a PCS file, told before the file is opened: the machines' field,
// the records the count holds and the colours a colour change can name. TRUE when refused.
bool RefusedByPcs(IHoopdeskDocServices& services, const CMorvSew& sew, const CColData* colData) {
    CPcsFilter pcs(colData);
    CMemFile memory;
    CArchive ar(&memory, CArchive::store);
    const BOOL written = pcs.Export(ar, &sew);
    ar.Close();
    if (written)
        return false;
    switch (pcs.GetRefusal()) {
    case CPcsFilter::Refusal::TooLarge:
        ShowRefusal(services, kExportLargerThanFieldMessage,
                    "The design is %.1f x %.1f mm: PCS files hold at most %.1f x %.1f mm.", "ffff",
                    sew.m_Mask.Width() / 10.0, sew.m_Mask.Height() / 10.0, CPcsFilter::kFieldWidth / 10.0,
                    CPcsFilter::kFieldHeight / 10.0);
        return true;
    case CPcsFilter::Refusal::TooManyRecords:
        ShowRefusal(services, kExportTooManyPointsMessage,
                    "The design has more needle points than %s files hold: at most %d.", "sd", "PCS",
                    CPcsFilter::kMaxRecords);
        return true;
    case CPcsFilter::Refusal::TooManyColors:
        ShowTooManyColors(services, sew.m_Sew.GetColorCount(), "PCS", CPcsFilter::kMaxColors);
        return true;
    case CPcsFilter::Refusal::None:
        break;
    }
    return false;
}

} // namespace

CString TooManyNeedlePointsText() {
    return FormatResourceText(LoadExportText(kTooManyNeedlePointsMessage),
                              "The design has more needle points than a design can hold: at most %d.", "d",
                              int(CMorvSew::kMaxDesignPoints));
}

void CHoopdeskDoc::BuildExportStitches(CMorvSew& sew) {
    int allIncluded = 1;
    ObjectsToStitches(m_SewOrderList, &sew.m_Sew, &allIncluded, TRUE);
    CRect box;
    sew.m_Sew.ComputeMaskRect(m_WrkSheet.GetSheetRect(), 1, &box);
    sew.m_Mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
}

BOOL CHoopdeskDoc::ExportWithFilter(CArchive& ar, CStitchFilter* filter) {
    if (!filter)
        return FALSE;
    CMorvSew sew;
    BuildExportStitches(sew);
    return filter->Export(ar, &sew);
}

BOOL CHoopdeskDoc::ExportHus(const CString& path) {
    CMorvSew sew;
    BuildExportStitches(sew);
    CHusFilter filter(m_DesignServices.pApplication ? m_DesignServices.pApplication->GetColData() : nullptr);
    return filter.ExportHus(path, &sew);
}

void CHoopdeskDoc::OnFileExport() {
    m_pServices->StopStitchSimulation(TRUE);
    const CString storedFolder = m_pServices->GetProfileString(kSection, "ExportDirectory", "");
    int filterIndex = m_pServices->GetProfileInt(kSection, "ExportFilter", 1);
    CString path;
    if (!m_pServices->PromptExportFileName(storedFolder, path, filterIndex))
        return;
    if (path.GetLength() > kExportLongestPath) {
        m_pServices->ShowMessageBox(kExportNameTooLongMessage, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A typed extension of a listed format gives way to the chosen format's (the dialog has made
    // the format follow it already).
    if (!ExportFormatOfName(path) && path.GetLength() > kExportLongestStem) {
        m_pServices->ShowMessageBox(kExportNameTooLongMessage, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    path = ExportFinalPath(path, filterIndex);
    const CString format = path.Right(3);
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const CString folder = slash >= 0 ? path.Left(slash) : CString();
    if (folder != storedFolder)
        m_pServices->WriteProfileString(kSection, "ExportDirectory", folder);
    m_pServices->WriteProfileInt(kSection, "ExportFilter", filterIndex);

    const auto reportSaveFailure = [&](const CException& e, UINT defaultPrompt) {
        ReportSaveLoadException(path, &e, TRUE, defaultPrompt);
    };

    // A PCS refusal says its cause before the file is opened: a design without stitches, or what
    // the format cannot hold. (DST, EXP and HUS report their failures on their own path.)
    if (format.CompareNoCase("PCS") == 0) {
        CMorvSew sew;
        BuildExportStitches(sew);
        if (sew.m_Sew.GetStitchCount() == 0) {
            m_pServices->ShowMessageBox(kExportNoStitchesMessage, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        const CColData* colData =
            m_DesignServices.pApplication ? m_DesignServices.pApplication->GetColData() : nullptr;
        if (RefusedByPcs(*m_pServices, sew, colData))
            return;
    }

    if (format.CompareNoCase("HUS") == 0) {
        m_pServices->BeginWaitCursor();
        try {
            if (!ExportHus(path))
                AfxThrowArchiveException(CArchiveException::genericException, path);
            m_pServices->EndWaitCursor();
        } catch (const CException& e) {
            m_pServices->EndWaitCursor();
            if (ExportIsReadOnly(path))
                m_pServices->ShowMessageBox(kExportReadOnlyMessage, MB_OK | MB_ICONEXCLAMATION);
            else
                reportSaveFailure(e, AFX_IDP_FAILED_TO_SAVE_DOC);
        }
        return;
    }

    if (CGNFileConverter::IsSupportedExtension(format)) {
        CMorvSew sew;
        BuildExportStitches(sew);
        if (sew.m_Sew.GetStitchCount() == 0) {
            m_pServices->ShowMessageBox(kExportNoStitchesMessage, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        CGNFileConverter converter;
        if (!converter.Create(format)) {
            m_pServices->ShowMessageBox(kExportNoConverterMessage, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        CByteArray bytes;
        CExpFilter exp;
        if (!exp.ExportExpToBytes(sew, bytes)) {
            if (exp.GetStatus() == CodingStatus::TooLarge)
                m_pServices->ShowMessageText(TooManyNeedlePointsText(), MB_OK | MB_ICONEXCLAMATION,
                                             kTooManyNeedlePointsMessage);
            return;
        }
        const CColData* colData =
            m_DesignServices.pApplication ? m_DesignServices.pApplication->GetColData() : nullptr;
        IDesignConverter* control = converter.GetControl();
        const int blocks = sew.m_Sew.GetColorCount();
        if (const int limit = control->GetColorLimit(); limit > 0 && blocks > limit) {
            ShowTooManyColors(*m_pServices, blocks, format, limit);
            return;
        }
        control->SetColorCount(short(blocks));
        for (int i = 0; i < blocks; ++i) {
            int first = 0;
            const COLORREF color = ExportConverterColor(sew.m_Sew.GetColor(i, &first), colData);
            CString text;
            text.Format("%d,%d,%d,%d", i + 1, GetRValue(color), GetGValue(color), GetBValue(color));
            control->SetColorText(short(i), text);
        }
        if (format.CompareNoCase("XXX") == 0 && sew.m_Sew.GetStitchCount() >= kExportXxxStitchWarning)
            m_pServices->ShowMessageBox(kExportTooManyStitchesMessage, MB_OK | MB_ICONEXCLAMATION);
        if (!converter.SetTargetHoop(format, sew.m_Mask.Width(), sew.m_Mask.Height())) {
            int hoopWidth = 0, hoopHeight = 0;
            CGNFileConverter::GetLargestHoop(format, hoopWidth, hoopHeight);
            ShowRefusal(*m_pServices, kExportLargerThanHoopMessage,
                        "The design is %.1f x %.1f mm: the largest hoop of %s files is %d x %d mm.", "ffsdd",
                        sew.m_Mask.Width() / 10.0, sew.m_Mask.Height() / 10.0, FormatName(format).GetString(),
                        hoopWidth, hoopHeight);
            return;
        }
        try {
            if (!converter.ExportFile(path, bytes))
                m_pServices->ShowMessageBox(kExportFailedMessage, MB_OK | MB_ICONEXCLAMATION);
        } catch (const CException& e) {
            // The file could not be written: its cause, as for the formats written here.
            if (ExportIsReadOnly(path))
                m_pServices->ShowMessageBox(kExportReadOnlyMessage, MB_OK | MB_ICONEXCLAMATION);
            else
                reportSaveFailure(e, AFX_IDP_FAILED_TO_SAVE_DOC);
        }
        return;
    }

    // DST, EXP and PCS: the new file stays beside any earlier one until it is complete, and a
    // failed write leaves the earlier one as it was.
    CFile file;
    CFileException openError;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &openError)) {
        if (ExportIsReadOnly(path))
            m_pServices->ShowMessageBox(kExportReadOnlyMessage, MB_OK | MB_ICONEXCLAMATION);
        else
            reportSaveFailure(openError, AFX_IDP_INVALID_FILENAME);
        return;
    }
    m_pServices->BeginWaitCursor();
    try {
        CArchive ar(&file, CArchive::store, 8192);
        ar.m_pDocument = this;
        const CColData* colData =
            m_DesignServices.pApplication ? m_DesignServices.pApplication->GetColData() : nullptr;
        CDstFilter dst;
        dst.m_nExportJumpTrim = m_pServices->GetProfileInt(kSection, "ExportDSTJumpTrim", 3);
        CExpFilter exp;
        CPcsFilter pcs(colData);
        CStitchFilter* filter = format.CompareNoCase("DST") == 0   ? static_cast<CStitchFilter*>(&dst)
                                : format.CompareNoCase("EXP") == 0 ? static_cast<CStitchFilter*>(&exp)
                                                                   : static_cast<CStitchFilter*>(&pcs);
        if (!ExportWithFilter(ar, filter))
            AfxThrowArchiveException(CArchiveException::genericException, path);
        ar.Close();
        file.Close();
        m_pServices->EndWaitCursor();
    } catch (const CException& e) {
        file.Abort();
        m_pServices->EndWaitCursor();
        reportSaveFailure(e, AFX_IDP_FAILED_TO_SAVE_DOC);
    }
}
