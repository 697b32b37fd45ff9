// The document's contents and lifecycle: construction, emptying, opening.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"
#include "platform/core/base/Exceptions.h"

#include "platform/core/files/SystemPath.h"
#include "platform/framework/Ids.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace {

// A design file from this size on (a few hundred thousand stitches) is read whole aside.
constexpr std::uintmax_t kReadAsideBytes = std::uintmax_t(1) << 20;

} // namespace

IMPLEMENT_DYNCREATE(CHoopdeskDoc, CDocument)

CHoopdeskDoc::CHoopdeskDoc() {
    m_DesignServices.pDocument = this;
    FillBuiltInSewDefaults(0);
}

CHoopdeskDoc::~CHoopdeskDoc() {
    if (m_bColorsLoaded)
        SaveCurrentColors();
    // The objects were deleted by DeleteContents when the framework closed the design; the
    // tables only ever hold copies.
    m_TilePatArray.RemoveAll();
    m_MotifPatArray.RemoveAll();
    m_FeatherPatArray.RemoveAll();
    ClearThreadList();
}

void CHoopdeskDoc::SetDocServices(IHoopdeskDocServices& services) { m_pServices = &services; }

void CHoopdeskDoc::InstallServices(IHoopdeskDocServices& services, const CDesignServices& design) {
    SetDocServices(services);
    SetDesignServices(design);
    // The page's user hoops come from the user's hoop file, read once as the document is made.
    m_WrkSheet.SetUserHoops(CWrkSheet::ReadUserHoops(CWrkSheet::UserHoopFilePath(services.GetUserDataFolder()).c_str()));
    LoadProfileDefaults();
}

void CHoopdeskDoc::SetDesignServices(const CDesignServices& services) {
    m_DesignServices = services;
    m_DesignServices.pDocument = this;
}

void CHoopdeskDoc::DeleteContents() {
    m_pServices->ResetViewsForEmptyDesign();
    while (!m_ObjList.IsEmpty())
        delete static_cast<CEmbObj*>(m_ObjList.RemoveHead());
    while (!m_GroupList.IsEmpty())
        delete m_GroupList.RemoveHead();
    m_NameDropList.RemoveAll();
    m_pServices->ClearUnfinishedDrawingMarker();
    m_SewOrderList.RemoveAll();
    m_UndoManager.Clear();
    ReadPageFromProfile();
    m_nMaskType = m_pServices->GetProfileInt(kSection, "MaskType", 1);
    m_nOptimizeHoopChange = m_pServices->GetProfileInt(kSection, "OptimizeHoopChange", 0);
    m_nOptimizeEntryExitPoint = m_pServices->GetProfileInt(kSection, "OptimizeEntryExitPoint", 0);
    m_pServices->ResetPrintImagePosition();
    m_nMinimumThreadCutLength = m_pServices->GetProfileInt(kSection, "MinimumThreadCutLength", 10);
}

void CHoopdeskDoc::ReadPageFromProfile() {
    IHoopdeskDocServices& s = *m_pServices;
    const int custom = s.GetProfileInt(kSection, "IsCustomSheet", 0);
    int sheetId = s.GetProfileInt(kSection, "SheetID", 0);
    UserHoopInfo hoop;
    hoop.nWidthMM = s.GetProfileInt(kSection, "UHWMM", 100);
    hoop.nHeightMM = s.GetProfileInt(kSection, "UHHMM", 100);
    hoop.nWidthInch = s.GetProfileInt(kSection, "UHWIN", 39);
    hoop.nHeightInch = s.GetProfileInt(kSection, "UHHIN", 39);
    hoop.strComment = s.GetProfileString(kSection, "UHCOM", "");
    const int customX = s.GetProfileInt(kSection, "CustomSheetX", 200);
    const int customY = s.GetProfileInt(kSection, "CustomSheetY", 200);
    int partialId = s.GetProfileInt(kSection, "PartialHoopID", 0);
    const float overlap = float(s.GetProfileInt(kSection, "OverlapLength", 100)) / 10.0f;
    const int bkColor = s.GetProfileInt(kSection, "SheetBkClrID", 7);
    const int pgColor = s.GetProfileInt(kSection, "SheetPgClrID", 19);
    const int rotate = s.GetProfileInt(kSection, "IsSheetRotate90", 0);
    // No user hoop stored yet means a first start: a multi-needle machine starts on its family's
    // hoop.
    if (s.GetProfileInt(kSection, "UHWMM", -1) == -1 && s.GetDefaultMachineKind() == 1) {
        sheetId = 15;
        partialId = 7;
    }
    m_WrkSheet.SetSheet(custom, sheetId, hoop, rotate, customX, customY, partialId, overlap, bkColor, pgColor);
}

BOOL CHoopdeskDoc::IsDrawingUnfinished() {
    return m_pServices->IsPunchDrawing() || m_pServices->IsCurveDrawing() || m_pServices->IsLayoutCopyDragging() ||
           m_pServices->IsSplitMode();
}

BOOL CHoopdeskDoc::OnOpenDocument(LPCTSTR path) {
    if (IsDrawingUnfinished())
        return FALSE;
    m_strReadPath = path;
    const BOOL opened = ReadDesignFile(path);
    if (m_strReadPath.IsEmpty() || !opened)
        return FALSE;
    m_pServices->OnSelectionChanged();
    m_pServices->BackToSelect();
    return TRUE;
}

// A file dropped on the view replaces the design like any open: the user is asked to save a
// modified design first, so that a file refused half-way loses nothing.
BOOL CHoopdeskDoc::BaseOnOpenDocument(LPCTSTR path) {
    if (!SaveModified())
        return FALSE;
    m_strReadPath = path;
    return ReadDesignFile(path) && !m_strReadPath.IsEmpty();
}

BOOL CHoopdeskDoc::ReadDesignFile(LPCTSTR path) {
    const BOOL read = ReadsWhole(path) && ReadDesignFileHere(path);
    // What the trial kept belongs to this read alone.
    m_pReadAhead.reset();
    return read;
}

CHoopdeskDoc::CObjectBlockReadAhead::~CObjectBlockReadAhead() {
    while (!groups.IsEmpty())
        delete static_cast<CGroupObject*>(groups.RemoveHead());
    while (!objects.IsEmpty())
        delete static_cast<CEmbObj*>(objects.RemoveHead());
}

void CHoopdeskDoc::CopyReadSettingsTo(CHoopdeskDoc& trial) const {
    trial.m_PathSewing = m_PathSewing;
    trial.m_PunchSewing = m_PunchSewing;
    trial.m_TextSewing = m_TextSewing;
    trial.m_MonogramSewing = m_MonogramSewing;
    trial.m_TextDefaults = m_TextDefaults;
    trial.m_nCornerRadius = m_nCornerRadius;
    trial.m_bDividerMessageOff = m_bDividerMessageOff;
    trial.m_nNewObjSewDefault = m_nNewObjSewDefault;
    trial.m_nTextLineColor = m_nTextLineColor;
    trial.m_nMonogramLineColor = m_nMonogramLineColor;
    trial.m_nTextRegionColor = m_nTextRegionColor;
    trial.m_nMonogramRegionColor = m_nMonogramRegionColor;
    trial.m_nSmallTextRegionColor = m_nSmallTextRegionColor;
    trial.m_TextLogFont = m_TextLogFont;
    trial.m_SmallTextLogFont = m_SmallTextLogFont;
    trial.m_MonogramLogFont = m_MonogramLogFont;
}

// The file is read first into a design of its own, which tells nobody: when that read fails, what
// it told is told now and this design stays as it was; only a file that reads whole replaces it.
BOOL CHoopdeskDoc::ReadsWhole(LPCTSTR path) {
    CColData* colData = m_DesignServices.pApplication ? m_DesignServices.pApplication->GetColData() : nullptr;
    if (!colData)
        return TRUE;
    CWindowlessDocServices quiet;
    quiet.m_strInstallFolder = m_pServices->GetInstallFolder();
    quiet.m_strUserDataFolder = m_pServices->GetUserDataFolder();
    BOOL whole = FALSE;
    {
        CHoopdeskDoc trial;
        CWindowlessServices design(trial, LanguageID(), *colData, m_DesignServices.pFonts);
        trial.SetDocServices(quiet);
        trial.SetDesignServices(design.Services());
        trial.m_bTrialRead = TRUE;
        trial.m_strReadPath = path;
        CopyReadSettingsTo(trial);
        // The file as it is now: the read that follows takes the trial's objects only from it.
        const std::filesystem::path file = ToSystemPath(path ? path : "");
        std::error_code sizeError;
        const auto size = std::filesystem::file_size(file, sizeError);
        if (!sizeError) {
            std::error_code timeError;
            const auto modified = std::filesystem::last_write_time(file, timeError);
            if (!timeError) {
                trial.m_pReadAhead = std::make_unique<CObjectBlockReadAhead>();
                trial.m_pReadAhead->path = path;
                trial.m_pReadAhead->size = size;
                trial.m_pReadAhead->modified = modified.time_since_epoch().count();
            }
        }
        const auto read = [&] { whole = trial.ReadDesignFileHere(path) && !trial.m_strReadPath.IsEmpty(); };
        // A large file takes its time: it is read aside, and the window answers meanwhile. The
        // trial tells nobody and touches nothing of this design's.
        if (!sizeError && size >= kReadAsideBytes) {
            m_pServices->BeginWaitCursor();
            try {
                m_pServices->RunAside(read);
            } catch (...) {
                m_pServices->EndWaitCursor();
                throw;
            }
            m_pServices->EndWaitCursor();
        } else {
            read();
        }
        if (whole && trial.m_pReadAhead && trial.m_pReadAhead->kept)
            TakeReadAhead(std::move(trial.m_pReadAhead));
        // Whatever stays with the trial goes while its services still live.
        trial.m_pReadAhead.reset();
        trial.DeleteContents();
    }
    if (whole)
        return TRUE;
    for (const CWindowlessDocServices::Message& message : quiet.m_Messages) {
        if (message.text.IsEmpty())
            m_pServices->ShowMessageBox(message.id, message.type);
        else
            m_pServices->ShowMessageText(message.text, message.type, message.id);
    }
    for (const CWindowlessDocServices::Report& report : quiet.m_Reports) {
        if (report.fileCause >= 0) {
            const CFileException e(report.fileCause, report.fileError, path);
            ReportSaveLoadException(path, &e, FALSE, report.defaultPromptId);
        } else {
            const CArchiveException e(report.archiveCause >= 0 ? report.archiveCause : CArchiveException::genericException,
                                      path);
            ReportSaveLoadException(path, &e, FALSE, report.defaultPromptId);
        }
    }
    m_strReadPath.Empty();
    return FALSE;
}

BOOL CHoopdeskDoc::ReadDesignFileHere(LPCTSTR path) {
    // The framework takes an empty file for an empty document; a design file has its header.
    std::error_code error;
    const auto length = std::filesystem::file_size(ToSystemPath(path ? path : ""), error);
    if (!error && length == 0) {
        DeleteContents();
        ResetDesignProperties();
        m_strReadPath.Empty();
        m_pServices->SetOpenFailed();
        const CArchiveException damaged(CArchiveException::endOfFile);
        ReportSaveLoadException(path, &damaged, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    return CDocument::OnOpenDocument(path);
}

void CHoopdeskDoc::InvalidateOrderStitchData() {
    m_SelectionSewArray.RemoveAll();
    m_bRebuildSelection = 1;
}

int CHoopdeskDoc::PackFlagPair(int a, int b) { return (a ? 2 : 0) | (b ? 1 : 0); }

void CHoopdeskDoc::UnpackFlagPair(int code, int* a, int* b) {
    *a = code == 0 || code == 1 ? 0 : 1;
    *b = code == 0 || code == 2 ? 0 : 1;
}

BOOL CHoopdeskDoc::IsMultiNeedleHoop() const { return m_WrkSheet.IsMultiNeedleHoop(); }

BOOL CHoopdeskDoc::IsDesignTurned90() const {
    int custom = 0, sheetId = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
    UserHoopInfo hoop;
    CSize size;
    float overlap = 0;
    m_WrkSheet.GetSheet(&custom, &sheetId, &hoop, &rotate, &size, &partial, &overlap, &bk, &pg);
    return m_WrkSheet.CanRotate90() && rotate;
}
