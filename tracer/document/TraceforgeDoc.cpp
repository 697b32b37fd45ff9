/*
 * Holds a design through its stages of picture, line image and figures, and moves it between
 * files, the clipboard, the scanner and the engine. The stage lives in the context's values, and
 * saving, resetting and the menu states all read it there. Opening replaces the contents through
 * DeleteContents and LoadPageSettings; a failure after that point ends in an empty document.
 * Saving runs from SaveStage, through RunSaveDialog when a name is needed, to OnSaveDocument,
 * which writes the part the current stage names. Separate modified flags for picture, line image
 * and figures decide what SaveModified asks about.
 */
#include "tracer/document/TraceforgeDoc.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/document/ForgeContext.h"
#include "tracer/document/StageRules.h"
#include "tracer/common/PageSizes.h"

#include "charts/ColData.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/RegularFile.h"
#include "platform/core/files/SystemPath.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/PictureFiles.h"
#include "platform/os/talk/RuntimeFolder.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

IMPLEMENT_DYNCREATE(CTraceforgeDoc, CDocument)

BEGIN_MESSAGE_MAP(CTraceforgeDoc, CDocument)
    ON_COMMAND(ID_FILE_SAVE, &CTraceforgeDoc::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CTraceforgeDoc::OnFileSaveAs)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &CTraceforgeDoc::OnUpdateFileSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &CTraceforgeDoc::OnUpdateFileSaveAs)
END_MESSAGE_MAP()

namespace {

// The system's name of a path of the program; empty when it has none.
std::string SystemPathOf(const char* path) {
    // A path that cannot be converted becomes an empty name, so FileExists answers false for it
    // and no exception reaches the open code.
    try {
        return ToSystemPath(path);
    } catch (const CException&) {
        return {};
    }
}

// The whole of a regular file of at most limit bytes (a pipe or a device is refused, not waited
// on); empty when it cannot be read.
std::vector<BYTE> ReadWholeFile(const char* path, size_t limit) {
    std::string bytes;
    // ReadRegularFile answers 0 for success. An empty file and a failed read look the same to the
    // caller, which treats both as unreadable.
    if (ReadRegularFile(SystemPathOf(path), limit, bytes) != 0)
        return {};
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// The first bytes of a regular file (fewer for a shorter one).
std::vector<BYTE> ReadFileHead(const char* path, size_t count) {
    std::vector<BYTE> bytes(count);
    const int fd = OpenRegularFile(SystemPathOf(path), O_RDONLY);
    if (fd < 0)
        return {};
    // read may return fewer bytes than asked for or be interrupted by a signal, so the loop goes
    // on until count bytes are in, the file ends or a real error comes. An error keeps the bytes
    // read so far.
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, bytes.data() + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    ::close(fd);
    // Cuts the buffer to what was really read, so a caller can judge by size() which header fields
    // are there.
    bytes.resize(done);
    return bytes;
}

// The depth a BMP file's header gives (0 for another file): bytes 28 and 29 of the info header.
int BmpHeaderDepth(const std::vector<BYTE>& bytes) {
    // Byte 29 is the last one read below, hence the minimum of 30 bytes.
    if (bytes.size() < 30 || bytes[0] != 'B' || bytes[1] != 'M')
        return 0;
    return bytes[28] | (bytes[29] << 8);
}

bool FileExists(const char* path) {
    // With an error code the test does not throw; a missing file or a folder simply gives false.
    std::error_code ec;
    return std::filesystem::is_regular_file(SystemPathOf(path), ec);
}

} // namespace

// The context is dereferenced at once, so a document can be made only under an application that is
// an IForgeHost and already has its context. The context is borrowed; the holder made here belongs
// to the document.
CTraceforgeDoc::CTraceforgeDoc() : m_pContext(ForgeContextOf(AfxGetApp())) {
    // The document is made by the program's template; the context is the application's.
    m_pHolder = std::make_unique<CXprp>(*m_pContext, m_pContext->Page(), m_pContext->Progress());
}

CTraceforgeDoc::~CTraceforgeDoc() {
    // The backup file lasts no longer than the document that it was written for.
    ForgetBackup();
}

int CTraceforgeDoc::Stage() const {
    return m_pContext->Values().designStage;
}

// This writes the value shared by the whole program. SaveStage relies on that when it switches the
// stage for the length of one save.
void CTraceforgeDoc::SetStage(int stage) {
    m_pContext->Values().designStage = stage;
}

void CTraceforgeDoc::ForgetBackup() {
    // The flag goes first, so SaveModified no longer looks for the backup whatever happens to the
    // file.
    m_bHasBackup = FALSE;
    if (!m_strBackupPath.IsEmpty()) {
        std::error_code ec;
        // WritePictureBackup leaves the file read-only, so the write permission is given back
        // before the removal. Errors of both steps end in ec and are ignored: a file already gone
        // is no problem. The path is kept, so a later call just tries again.
        std::filesystem::permissions(m_strBackupPath.GetString(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove(m_strBackupPath.GetString(), ec);
    }
}

void CTraceforgeDoc::ClearReferencePanes() {
    if (m_pContext->Frame().clearReferencePanes)
        m_pContext->Frame().clearReferencePanes();
}

// ---- new, delete, reset ----

BOOL CTraceforgeDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    ForgetBackup();
    ClearReferencePanes();
    LoadPageSettings();
    m_pHolder->FreeLineImages();
    m_pHolder->ResetLineImageRing(0);
    // Stage 0 means that no design has been started yet. The slot is emptied and the program moves
    // to stage 1 without a blank line image and without telling the views.
    if (Stage() == 0) {
        m_pHolder->CurrentSlot().m_nEdited = 0;
        m_pHolder->CurrentSlot().m_pPicture = nullptr;
        SetStage(1);
        return TRUE;
    }
    if (!m_pHolder->NewBlankLineImage()) {
        m_pHolder->ClearImage();
        return FALSE;
    }
    UpdateAllViews(nullptr, ForgeIds::HintLineImage);
    SetModifiedFlag(FALSE);
    // SetStageModified has no flag for type 1, so the picture's flag is cleared by hand just
    // below.
    SetStageModified(Stage(), 0);
    if (Stage() == 1)
        m_nPictureModified = 0;
    return TRUE;
}

void CTraceforgeDoc::DeleteContents() {
    const int stage = Stage();
    // In stages 2 and 4 the engine's design, the line images and the picture are left alone and
    // only the modified flags are cleared. A caller that counts on an empty holder must not be in
    // one of these stages.
    if (stage != 2 && stage != 4) {
        Engine().ClearDesign();
        Engine().ClearHistory();
        Engine().ResetViewState();
        m_pHolder->ResetLineImageRing(1);
        m_pHolder->FreeLineImages();
        m_pHolder->ClearImage();
    }
    m_nPictureModified = m_nLineImageModified = m_nFiguresModified = 0;
}

// Used when an open has failed after the old contents were dropped: the document takes the
// untitled name, so that a later save asks for a file name. FALSE keeps that name out of the
// recent files list.
void CTraceforgeDoc::BecomeEmpty() {
    SetPathName(AfxLoadString(ForgeIds::UntitledName), FALSE);
    OnNewDocument();
}

BOOL CTraceforgeDoc::ResetDocument() {
    // The question comes before anything is changed, so a user who cancels keeps the document as
    // it was.
    if (!SaveModified())
        return FALSE;
    DeleteContents();
    SetPathName(AfxLoadString(ForgeIds::UntitledName), FALSE);
    OnNewDocument();
    // Outside stage 0 OnNewDocument has just made a blank line image. It is freed again, since the
    // caller wants an empty document that can take a picture.
    m_pHolder->FreeLineImages();
    UpdateAllViews(nullptr, ForgeIds::HintPicture);
    return TRUE;
}

void CTraceforgeDoc::ClearFigures() {
    // The engine's history and view state go, but ClearDesign is not called, unlike in
    // DeleteContents.
    Engine().ClearHistory();
    Engine().ResetViewState();
}

// ---- the page ----

void CTraceforgeDoc::LoadPageSettings() {
    // Runs at each new document and after the old contents are dropped in an open. A design file's
    // own settings are applied afterwards and so win over the profile's.
    CForgeContext& c = *m_pContext;
    CTraceProgramValues& v = c.Values();
    CPageGeometry& g = c.Page();
    // Any stored value but 1 becomes 0, the metric unit; the ribbon hook below is told metric for
    // 0.
    v.systemUnit = c.ProfileInt("sysunit", 0) == 1 ? 1 : 0;
    v.showGrid = c.ProfileInt("showgrid", 0);
    v.withAxes = c.ProfileInt("withaxes", 0);
    const int grid = c.ProfileInt("gridsize", 500);
    // The profile holds the grid in hundredths: 500 gives 5.0. A value of 0 or less keeps the
    // present gridSize, and 0 is then passed to the page below.
    if (grid > 0)
        v.gridSize = float(grid) / 100.0f;
    const StageRules::PageChoice page =
        StageRules::ChoosePage(c.ProfileString("sheetsize"), c.ProfileInt("IsMultiSheet", 0), c.defaultMachine);
    v.multiSheet = page.multiSheet;
    g.SetSheetSettings(page.width, page.height, nullptr, nullptr, grid > 0 ? float(grid) / 100.0f : 0.0f);
    const int rotate = c.ProfileInt("IsSheetRot90", 0);
    // A stored rotation may come from another page size, so it counts only when the page now
    // chosen can be rotated.
    g.SetSheetRotate90(TracePages::IsRotatable(page.width, page.height) ? rotate : 0);
    const auto custom = StageRules::ChooseCustomSize(c.ProfileString("CustomSheetSize"));
    g.SetViewTransform(nullptr, nullptr, custom.first, custom.second, 0.0f);
    g.SetCustomSheet(c.ProfileInt("IsCustomSheet", 0) ? 1 : 0);
    const int back = c.ProfileInt("backcolorIndex", 7);
    const int pageColour = c.ProfileInt("pagecolorIndex", 19);
    // Colour indexes run from 0 to 19. A stored 20 or -1 falls back to the default, 7 here and 19
    // for the page.
    v.backColorIndex = back >= 0 && back < 20 ? back : 7;
    v.pageColorIndex = pageColour >= 0 && pageColour < 20 ? pageColour : 19;
    // The ribbon's grid size edits: the unit and the stored size in tenths, within their range.
    if (c.Frame().showGridSize)
        c.Frame().showGridSize(v.GridSizeTenths(), v.systemUnit == 1 ? FALSE : TRUE);
}

int CTraceforgeDoc::GetFileKind(LPCTSTR path) {
    // The answers are 0 unreadable, 1 picture, 2 line image and 3 design file. For 2 and 3 the
    // name alone decides; their contents are first looked at when they are opened.
    // m_nLastReadFault is set only on the way to 0 or 1.
    const int kind = StageRules::FileKindByName(path);
    if (kind != 1)
        return kind;
    // The file check walks the file's records without decoding the picture, which the open then
    // does once (a large picture reduced).
    CImagingControl control;
    m_nLastReadFault = control.Check(path);
    return m_nLastReadFault == CImagingControl::kOk ? 1 : 0;
}

void CTraceforgeDoc::ShowUnreadable(int readFault) {
    // Where the reader knows why, the second line says so.
    const UINT cause = readFault == CImagingControl::kNotAPicture ? ForgeIds::MsgNotAPicture
                       : readFault == CImagingControl::kDamaged   ? ForgeIds::MsgPictureDamaged
                       : readFault == CImagingControl::kTooLarge  ? ForgeIds::MsgPictureTooLarge
                                                                  : 0;
    // With no known cause the plain message is enough; the other faults add a second line below
    // it.
    if (cause == 0) {
        AfxMessageBox(ForgeIds::MsgUnreadable, MB_ICONSTOP);
        return;
    }
    AfxMessageBox(AfxLoadString(ForgeIds::MsgUnreadable) + "\n" + AfxLoadString(cause), MB_ICONSTOP);
}

BOOL CTraceforgeDoc::FitPictureSize(CImagingControl& control, int depthBits) {
    if (!control.GetBitmap())
        return FALSE;
    // The depth matters only for the limit: a picture 800 pixels wide passes at 24 bits but is
    // offered at 512 when it has 16.
    const auto size = StageRules::FitPictureSize(control.GetBitmapWidth(), control.GetBitmapHeight(), depthBits);
    if (!size) {
        // A side of no pixels: no picture at all.
        AfxMessageBox(ForgeIds::MsgUnreadable, MB_ICONSTOP);
        return FALSE;
    }
    // A picture already within the limits is taken without a question. Below this line FALSE can
    // mean that the user declined or that the resizing failed.
    if (!size->changed)
        return TRUE;
    CString text;
    text.Format(AfxLoadString(ForgeIds::MsgPictureResize), size->width, size->height);
    if (AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return FALSE;
    // Smoothing mixes neighbouring colours, and a picture of up to 256 colours may have no palette
    // entry for the mixture, so it is resized without smoothing.
    const short flags = control.GetColorCount() > 256 ? CImagingControl::kResizeSmooth : 0;
    return control.Size(float(size->width), float(size->height), flags) == CImagingControl::kOk;
}

// The control's picture into the holder with the size rule: 0 taken, 1 failed, 2 refused, 3 the
// size out of range or not agreed.
int CTraceforgeDoc::TakePicture(CImagingControl& control, int depthBits) {
    // By now the user has seen a message or declined the size himself, or the resizing failed;
    // TakeNewPicture adds no message of its own for 3.
    if (!FitPictureSize(control, depthBits))
        return 3;
    return PastePicture(control);
}

// The control's picture, of an agreed size, into the holder: 0 taken, 1 failed, 2 refused.
int CTraceforgeDoc::PastePicture(CImagingControl& control) {
    // One depth of each kind for the engine: 24 bits, or 1, 4 or 8 bits with a palette.
    control.MakeDepthUniform();
    HGLOBAL dib = control.GetDIB();
    if (!dib)
        return 1;
    // PasteDIB does not take over the block: it is freed here whatever the result.
    const int result = m_pHolder->PasteDIB(dib, 1);
    GlobalFree(dib);
    return result;
}

// ---- opening ----

BOOL CTraceforgeDoc::OnOpenDocument(LPCTSTR path) {
    ForgetBackup();
    ClearReferencePanes();
    BOOL opened;
    {
        CWaitCursor wait;
        opened = OpenFileByKind(path);
    }
    if (!opened)
        return FALSE;
    // A freshly opened file has nothing to save. Stage() is read after the open, so the flag
    // cleared is that of the stage the open ended in. Stage 1 needs its own line because
    // SetStageModified knows no type 1.
    SetModifiedFlag(FALSE);
    SetStageModified(Stage(), 0);
    if (Stage() == 1)
        m_nPictureModified = 0;
    return TRUE;
}

// Picks one of three routes by the file's kind: a picture is loaded and checked before the old
// contents go, while a line image or design file is read after them. Messages are shown here, so
// the caller has only TRUE or FALSE to handle.
BOOL CTraceforgeDoc::OpenFileByKind(LPCTSTR path) {
    if (!path || !FileExists(path)) {
        AfxMessageBox(ForgeIds::MsgFileNotFound, MB_ICONSTOP);
        return FALSE;
    }
    const int kind = GetFileKind(path);
    if (kind == 0) {
        ShowUnreadable(m_nLastReadFault);
        return FALSE;
    }
    if (kind == 1) {
        CImagingControl control;
        control.SetKeepPalette(true);
        // 64 bytes are ample for the depth at bytes 28 and 29. A file that is no BMP gives depth 0
        // and with it the limit of 1024.
        const std::vector<BYTE> bytes = ReadFileHead(path, 64);
        // A picture of colour-table indexes (a BMP or PNG of up to 8 bits, a grey JPEG) keeps its
        // palette; the header's depth also limits a 15- or 16-bit BMP to 512 pixels. A picture
        // too large to hold comes reduced, and the size rule then offers its size.
        const int loaded = control.Load(path);
        if (loaded != CImagingControl::kOk) {
            ShowUnreadable(loaded);
            return FALSE;
        }
        // The size is agreed before the open work is put away: a user who declines the resizing
        // keeps the design, line image and picture he had.
        if (!FitPictureSize(control, BmpHeaderDepth(bytes)))
            return FALSE;
        // From here on the old work is gone, so each failure below must end in BecomeEmpty and not
        // in a plain return.
        DeleteContents();
        LoadPageSettings();
        const int result = PastePicture(control);
        if (result == 0) {
            UpdateAllViews(nullptr, ForgeIds::HintPicture);
            m_nFilterLevel = 0;
            m_nColourStep = 18;
            return TRUE;
        }
        // loaded is kOk at this point, so ShowUnreadable finds no cause and shows its plain
        // message.
        if (result == 1)
            ShowUnreadable(loaded);
        else if (result == 2)
            AfxMessageBox(ForgeIds::MsgPictureRefused, MB_ICONSTOP);
        BecomeEmpty();
        return FALSE;
    }
    // These two kinds drop the old contents before the file is read, so a damaged file leaves an
    // empty document.
    DeleteContents();
    LoadPageSettings();
    if (kind == 2) {
        const std::vector<BYTE> bytes = ReadWholeFile(path, size_t(CImagingControl::kMaxFileBytes));
        CBitmapEx image;
        if (!bytes.empty())
            image.ReadDIBFile(bytes.data(), bytes.size());
        HGLOBAL dib = image.GetDIB() ? image.CopyDIB() : nullptr;
        // The 1 stands in for PasteDIB's failure code, so an unreadable file and a failed paste
        // share one message.
        const int pasted = dib ? m_pHolder->PasteDIB(dib, 0) : 1;
        if (dib)
            GlobalFree(dib);
        CPoint size;
        if (pasted != 0) {
            AfxMessageBox(ForgeIds::MsgUnreadable, MB_ICONSTOP);
        } else if (m_pHolder->GetImageSize(size) &&
                   (size.x < 64 || size.y < 64 || size.x > 1024 * 4 || size.y > 1024 * 4)) {
            AfxMessageBox(ForgeIds::MsgLineImageSize, MB_ICONSTOP);
        } else if (m_pHolder->LineImageFromPicture()) {
            UpdateAllViews(nullptr, ForgeIds::HintLineImage);
            return TRUE;
        } else {
            AfxMessageBox(ForgeIds::MsgUnreadable, MB_ICONSTOP);
            // The pasted picture is still in the holder when its conversion fails, so it is
            // removed before the document is emptied.
            m_pHolder->ClearImage();
        }
        BecomeEmpty();
        return FALSE;
    }
    int version = 0;
    SysenvRecord settings;
    // version is filled in even when the open fails, and it chooses the message below.
    if (!OpenDesignFile(path, Engine(), version, settings, m_pContext->ColData())) {
        AfxMessageBox(StageRules::IsKnownOutlineVersion(version) ? ForgeIds::MsgUnreadable : ForgeIds::MsgNewerVersion,
                      MB_ICONSTOP);
        BecomeEmpty();
        return FALSE;
    }
    m_pContext->RebuildThreadPalette();
    m_nViewScale = 200;
    int hint = ForgeIds::HintFigures;
    // Without such a settings record the page stays as LoadPageSettings took it from the profile.
    if (settings.program >= 1) {
        CPageGeometry& g = m_pContext->Page();
        m_pContext->Values().multiSheet = settings.multiSheet;
        g.SetSheetSettings(settings.sheetWidth, settings.sheetHeight, nullptr, nullptr, 0.0f);
        g.SetSheetRotate90(settings.sheetRotated);
        g.SetViewTransform(nullptr, nullptr, settings.customWidth, settings.customHeight, 0.0f);
        g.SetCustomSheet(settings.customSheet);
        // An index outside 0 to 19 is passed over, which keeps the colour already set from the
        // profile.
        if (settings.backColorIndex >= 0 && settings.backColorIndex < 20)
            m_pContext->Values().backColorIndex = settings.backColorIndex;
        if (settings.pageColorIndex >= 0 && settings.pageColorIndex < 20)
            m_pContext->Values().pageColorIndex = settings.pageColorIndex;
        // OnSaveDocument stored the stage at the time of saving; 6 makes the views open with
        // attributes instead of plain figures.
        if (settings.stage == 6)
            hint = ForgeIds::HintFiguresWithAttributes;
    }
    UpdateAllViews(nullptr, hint);
    return TRUE;
}

BOOL CTraceforgeDoc::ImportOutlineFile(LPCTSTR path) {
    // Only the name is tested here. Unlike an open, the import does not call DeleteContents,
    // because the figures join those already in the engine.
    if (!path || StageRules::FileKindByName(path) != 3) {
        AfxMessageBox(ForgeIds::MsgUnreadable, MB_ICONSTOP);
        return FALSE;
    }
    int version = 0;
    if (ImportDesignFile(path, Engine(), version, m_pContext->ColData())) {
        UpdateAllViews(nullptr, ForgeIds::HintFiguresImported);
        return TRUE;
    }
    AfxMessageBox(StageRules::IsKnownOutlineVersion(version) ? ForgeIds::MsgUnreadable : ForgeIds::MsgNewerVersion,
                  MB_ICONSTOP);
    // The views are told of a failure as well, with a hint of its own, so they can leave their
    // import state.
    UpdateAllViews(nullptr, ForgeIds::HintImportFailed);
    return FALSE;
}

// ---- the clipboard ----

BOOL CTraceforgeDoc::ImportPicture(BOOL fromScanner) {
    return TakeNewPicture(fromScanner ? PictureSource::Scanner : PictureSource::Clipboard, {});
}

BOOL CTraceforgeDoc::ImportHandedPicture(std::span<const BYTE> dib) {
    return TakeNewPicture(PictureSource::Handed, dib);
}

BOOL CTraceforgeDoc::TakeNewPicture(PictureSource source, std::span<const BYTE> handed) {
    // The open work is saved or given up before the source is even asked. If no picture comes, the
    // result is a new document and not the former one.
    if (!ResetDocument())
        return FALSE;
    CTraceProgramValues& v = m_pContext->Values();
    // Busy while the picture is taken from its source.
    std::optional<CBusyScope> busy(std::in_place, v, BUSY_RUNNING);
    CImagingControl control;
    control.SetKeepPalette(true);
    // A scanned picture brings no packed header, so it keeps 24 and is limited to 1024 pixels. The
    // other sources replace this with their own depth.
    int depth = 24;
    bool got = false;
    // The packed picture's bytes: its own depth for the size rule, as a file's header gives it.
    auto take = [&](std::span<const BYTE> bytes) {
        const std::optional<int> headerDepth = StageRules::PackedPictureDepth(bytes);
        // Foreign bytes are refused before memory is taken for them: they need a readable header
        // and may not exceed kMaxForeignBlock.
        if (!headerDepth || bytes.size() > kMaxForeignBlock)
            return false;
        // SetDIB wants a memory handle, so the bytes are copied into a block of our own. It is
        // freed again on each way out, whether SetDIB accepts it or not.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        void* to = block ? GlobalLock(block) : nullptr;
        if (!to) {
            if (block)
                GlobalFree(block);
            return false;
        }
        std::memcpy(to, bytes.data(), bytes.size());
        GlobalUnlock(block);
        const bool set = control.SetDIB(block) == CImagingControl::kOk;
        GlobalFree(block);
        depth = *headerDepth;
        return set;
    };
    if (source == PictureSource::Handed) {
        got = take(handed);
    } else if (source == PictureSource::Clipboard) {
        CWnd* owner = AfxGetMainWnd();
        if (::IsClipboardFormatAvailable(CF_DIB) && ::OpenClipboard(owner ? owner->GetSafeHwnd() : nullptr)) {
            HANDLE data = ::GetClipboardData(CF_DIB);
            const auto* bytes = data ? static_cast<const BYTE*>(GlobalLock(HGLOBAL(data))) : nullptr;
            // The handle belongs to the clipboard: it is locked, copied from and unlocked, but
            // never freed here, and the copy must be finished before CloseClipboard.
            if (bytes) {
                got = take(std::span<const BYTE>(bytes, GlobalSize(HGLOBAL(data))));
                GlobalUnlock(HGLOBAL(data));
            }
            ::CloseClipboard();
        }
    } else {
        got = control.Acquire() == CImagingControl::kOk;
    }
    busy.reset();
    BOOL success = FALSE;
    {
        CWaitCursor wait;
        if (got && control.GetBitmap()) {
            // Result 3 needs no message, since the size step has already dealt with the user.
            const int result = TakePicture(control, depth);
            UpdateAllViews(nullptr, ForgeIds::HintPicture);
            if (result == 0) {
                success = TRUE;
                m_nFilterLevel = 0;
                m_nColourStep = 18;
            } else if (result == 1) {
                AfxMessageBox(ForgeIds::MsgUnreadable, MB_ICONSTOP);
            }
        } else if (source != PictureSource::Scanner) {
            AfxMessageBox(ForgeIds::MsgNoPicture, MB_ICONSTOP);
        } else {
            AfxMessageBox(ForgeIds::MsgNoScanner, MB_ICONINFORMATION);
        }
    }
    if (success) {
        // The picture has never been in a file. SaveModified goes by the flags of the parts, so
        // setting the picture's flag to 1 makes it ask before the picture is lost.
        SetModifiedFlag(FALSE);
        m_nPictureModified = 1;
    } else {
        // The document was emptied at the start, so a failure only has to bring it back to the
        // state of a new one.
        OnNewDocument();
    }
    return success;
}

BOOL CTraceforgeDoc::CopyPictureToClipboard() {
    CWaitCursor wait;
    // Both tests are needed: the flag says that the holder's image counts as a picture, GetDIB
    // that there are bits to copy.
    if (!(m_pHolder->m_nImageFlags & CXprpImage::kHasPicture) || !m_pHolder->m_image.GetDIB())
        return FALSE;
    HGLOBAL copy = m_pHolder->m_image.CopyDIB();
    if (!copy)
        return FALSE;
    CWnd* owner = AfxGetMainWnd();
    if (!::OpenClipboard(owner ? owner->GetSafeHwnd() : nullptr)) {
        GlobalFree(copy);
        return FALSE;
    }
    ::EmptyClipboard();
    const bool set = ::SetClipboardData(CF_DIB, copy) != nullptr;
    ::CloseClipboard();
    // After a successful SetClipboardData the system owns the block and it must not be freed;
    // after a failure it is still ours.
    if (!set)
        GlobalFree(copy);
    return set;
}

// ---- the picture backup ----

BOOL CTraceforgeDoc::WritePictureBackup(const CString& path) {
    // Writes the holder's picture as a PNG, from which SaveModified can save it once the work has
    // moved past stage 1. Neither m_bHasBackup nor m_strBackupPath is set here; SaveModified needs
    // both to find the file.
    CWaitCursor wait;
    if (path.IsEmpty() || !m_pHolder->m_image.GetDIB())
        return FALSE;
    HGLOBAL copy = m_pHolder->m_image.CopyDIB();
    CImagingControl control;
    control.SetKeepPalette(true);
    const bool taken = copy && control.SetDIB(copy) == CImagingControl::kOk;
    if (copy)
        GlobalFree(copy);
    if (!taken)
        return FALSE;
    std::error_code ec;
    // An earlier backup at this path was left read-only, so it is made writable before it is
    // replaced. When there is none the error is ignored.
    std::filesystem::permissions(path.GetString(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ec);
    // WriteFile answers 0 for success. After a failure the read-only mode is not set again.
    if (PictureFiles::WriteFile(control.Picture(), PictureFiles::Kind::Png, QString::fromUtf8(path.GetString())) != 0)
        return FALSE;
    // Only this user reads it, and nothing writes it until it is replaced.
    ::chmod(path.GetString(), 0400);
    return TRUE;
}

// The returned block is the caller's to free, as SaveModified does. Null stands for an empty path
// and an unreadable file alike.
HGLOBAL CTraceforgeDoc::ReadPictureBackup(const CString& path) {
    CImagingControl control;
    control.SetKeepPalette(true);
    if (path.IsEmpty() || control.Load(path) != CImagingControl::kOk)
        return nullptr;
    return control.GetDIB();
}

// ---- saving ----

void CTraceforgeDoc::SetExtensionForStage(int stage) {
    const CString path = GetPathName();
    // With stage 3, "flower.BMP" becomes "flower.VTL". Stages 2, 4 and 6 have no extension of
    // their own and leave the name as it is.
    const CString changed = StageRules::WithStageExtension(path, stage);
    if (changed != path)
        SetPathName(changed, FALSE);
}

void CTraceforgeDoc::SetStageModified(int type, int value) {
    // Types 5 and 6 share the figures' flag, as both are written to the same kind of file. Other
    // types, the picture's 1 among them, change nothing.
    if (type == 3)
        m_nLineImageModified = value;
    else if (type == 5 || type == 6)
        m_nFiguresModified = value;
}

BOOL CTraceforgeDoc::ConfirmLineImageSave() {
    // TRUE lets the caller go on. An answer of No also clears the flag, so the same changes are
    // not asked about twice; Cancel or a failed save keeps it.
    if (!m_nLineImageModified)
        return TRUE;
    CString text;
    // Format takes a variable argument list, so the name is passed as a plain character pointer
    // and not as a CString object.
    text.Format(AfxLoadString(ForgeIds::SaveQuestion),
                StageRules::StageFileName(GetPathName(), AfxLoadString(ForgeIds::UntitledName), 3).GetString());
    const int answer = AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return FALSE;
    if (answer == IDYES && !SaveStage(GetPathName().IsEmpty() ? nullptr : GetPathName().GetString(), 3))
        return FALSE;
    m_nLineImageModified = 0;
    return TRUE;
}

BOOL CTraceforgeDoc::RunSaveDialog(int type, const CString& proposal, CString& chosen) {
    CString filter;
    std::vector<unsigned> formats;
    if (type == 1) {
        filter = AfxLoadString(509) + "|*.BMP|";
    } else if (type == 3) {
        filter = AfxLoadString(510) + "|*.VTL|";
    } else {
        const CPageGeometry& g = m_pContext->Page();
        // formats is kept beside the filter text in the same order, because the dialog later
        // reports only the position of the filter chosen.
        formats = StageRules::OutlineFormatList(g.GetCustomSheet() != 0, m_pContext->Values().multiSheet != 0,
                                               g.GetSheetWidth(), g.GetSheetHeight(), m_pContext->Values().IsJapanese());
        for (unsigned id : formats)
            filter += AfxLoadString(id) + "|*.VTM|";
    }
    CString start = m_pContext->ProfileString("SaveDirectory");
    if (start.IsEmpty()) {
        start = m_pContext->Values().Host().userDataFolder;
    }
    CFileDialog dialog(FALSE, nullptr, proposal, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter,
                       AfxGetMainWnd());
    // The dialog structure stores bare pointers, so title and start have to live until DoModal
    // returns.
    const CString title = AfxLoadString(ForgeIds::SaveTitle);
    if (!title.IsEmpty())
        dialog.GetOFN().lpstrTitle = title;
    if (!start.IsEmpty())
        dialog.GetOFN().lpstrInitialDir = start;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The name is finished after the dialog has closed, so the extension follows the type even
    // when the user typed another one.
    const auto name = StageRules::NormaliseSaveName(dialog.GetPathName(), type);
    if (!name) {
        AfxMessageBox(ForgeIds::MsgNameTooLong, MB_ICONSTOP);
        return FALSE;
    }
    if (type == 1 || type == 3) {
        m_nOutlineFormat = 18;
    } else {
        const DWORD index = dialog.GetOFN().nFilterIndex;
        // nFilterIndex counts from 1: with the list 511, 687 an index of 2 gives 687 and so format
        // 15. Index 0 or one past the list falls back to 511, format 18.
        const unsigned id = index >= 1 && index <= formats.size() ? formats[index - 1] : 511;
        m_nOutlineFormat = StageRules::FormatOfString(id);
        // Formats below 18 need the user's consent. A refusal ends the dialog with FALSE, and
        // chosen is not filled.
        if (m_nOutlineFormat < 18 && AfxMessageBox(ForgeIds::MsgOlderFormat, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
            return FALSE;
    }
    const CString folder = dialog.GetFolderPath();
    // The folder is remembered as soon as the name is accepted, before the file is written, so a
    // failed save still starts there next time.
    if (!folder.IsEmpty() && folder != m_pContext->ProfileString("SaveDirectory"))
        m_pContext->WriteProfileString("SaveDirectory", folder);
    chosen = *name;
    return TRUE;
}

BOOL CTraceforgeDoc::SaveStage(LPCTSTR path, int type) {
    // A format chosen for an earlier save does not carry over: it returns to 18 unless it was 19,
    // which stays for later saves without a dialog.
    if (m_nOutlineFormat != 19)
        m_nOutlineFormat = 18;
    const CString untitled = AfxLoadString(ForgeIds::UntitledName);
    // A document still bearing the untitled name counts as having no path.
    const CString stageName = StageRules::StageFileName(GetPathName() == untitled ? CString() : GetPathName(),
                                                        untitled, type);
    CString chosen = path ? StageRules::StageFileName(path, untitled, type) : CString();
    const bool saveAs = path == nullptr;
    // A null path asks for the dialog, and so does a document without a real name even when a path
    // is given.
    if (saveAs || GetPathName().IsEmpty() || GetPathName() == untitled) {
        CString proposal = stageName;
        const int slash = std::max(proposal.ReverseFind('/'), proposal.ReverseFind('\\'));
        // The dialog gets the bare file name, so the start folder chosen in RunSaveDialog is not
        // overruled by the document's own.
        if (slash >= 0)
            proposal = proposal.Mid(slash + 1);
        if (!RunSaveDialog(type, proposal, chosen))
            return FALSE;
    }
    const int stage = Stage();
    // OnSaveDocument chooses what to write by Stage(), so the stage is switched to type for this
    // call, for example to 1 while the work is in stage 5. It is put back before the result is
    // looked at, so a failure restores it too.
    SetStage(type);
    const BOOL saved = OnSaveDocument(chosen);
    SetStage(stage);
    // The platform's save never leaves a partial file, and a failed one keeps the old file: there
    // is nothing to delete after a failure.
    if (!saved)
        return FALSE;
    // The document takes the new name only when the part saved is the stage being worked on; a
    // picture saved from stage 5 must not rename the design.
    if (type == stage)
        SetPathName(chosen, TRUE);
    return TRUE;
}

namespace {

// A failed save's message: with the file and the system's words when the system gave the cause.
void SayNotWritten(UINT plain, UINT because, LPCTSTR path, int systemError) {
    // A systemError of 0 or less means that no system cause is known, and strerror would then have
    // nothing useful to say.
    if (!path || systemError <= 0) {
        AfxMessageBox(plain, MB_ICONSTOP);
        return;
    }
    CString text;
    AfxFormatString2(text, because, path, std::strerror(systemError));
    AfxMessageBox(text, MB_ICONSTOP, because);
}

} // namespace

BOOL CTraceforgeDoc::OnSaveDocument(LPCTSTR path) {
    switch (Stage()) {
    case 1: {
        // Only WriteBMP fills in the error, so a failure of SaveImage before it leads to the plain
        // message.
        int error = 0;
        const bool ok =
            path && m_pHolder->SaveImage(CXprpImage::Stage::Image, path) && m_pHolder->m_image.WriteBMP(path, &error);
        if (!ok) {
            SayNotWritten(ForgeIds::MsgNotWritten, ForgeIds::MsgNotWrittenBecause, path, error);
            return FALSE;
        }
        SetModifiedFlag(FALSE);
        m_nPictureModified = 0;
        return TRUE;
    }
    case 3: {
        int error = 0;
        if (!path || !m_pHolder->SaveImage(CXprpImage::Stage::LineImage, path, &error)) {
            SayNotWritten(ForgeIds::MsgNotWritten, ForgeIds::MsgNotWrittenBecause, path, error);
            return FALSE;
        }
        SetModifiedFlag(FALSE);
        m_nLineImageModified = 0;
        return TRUE;
    }
    case 5:
    case 6: {
        // The record takes the page and colours from the shared values, so that opening the file
        // can bring back the same page. OpenFileByKind reads these fields, and a new one needs a
        // line in both places.
        SysenvRecord settings;
        const CPageGeometry& g = m_pContext->Page();
        const CTraceProgramValues& v = m_pContext->Values();
        settings.multiSheet = v.multiSheet;
        settings.sheetWidth = g.GetSheetWidth();
        settings.sheetHeight = g.GetSheetHeight();
        settings.sheetRotated = g.GetSheetRotate90();
        settings.customWidth = g.GetCustomWidth();
        settings.customHeight = g.GetCustomHeight();
        settings.customSheet = g.GetCustomSheet();
        settings.pageColorIndex = v.pageColorIndex;
        settings.backColorIndex = v.backColorIndex;
        // Inside SaveStage this is the type being saved, 5 or 6, and the next open picks its view
        // hint from it.
        settings.stage = Stage();
        settings.unit = v.systemUnit;
        // The steps depend on each other from left to right: a null path stops before the file is
        // opened, and the objects are written only to a file that did open.
        const bool ok = path && OpenDesignFileForWrite(Engine(), path, m_nOutlineFormat) &&
                        WriteDesignObjects(Engine(), settings, m_pContext->ColData());
        if (!ok) {
            SayNotWritten(ForgeIds::MsgOutlineNotWritten, ForgeIds::MsgOutlineNotWrittenBecause, path,
                          Engine().m_file.m_nWriteOsError);
            return FALSE;
        }
        SetModifiedFlag(FALSE);
        m_nFiguresModified = 0;
        return TRUE;
    }
    default:
        // A stage without a part of its own has nothing to write: that is no success.
        return FALSE;
    }
}

BOOL CTraceforgeDoc::SaveModified() {
    const int stage = Stage();
    // The part being worked on is asked about first and the others follow in a circle. Stage 3
    // starts at 1 and goes line image, figures, picture; stage 5 starts at 2 and goes figures,
    // picture, line image.
    const int start = stage == 1 ? 0 : (stage == 2 || stage == 3 || stage == 4) ? 1 : 2;
    const CString untitled = AfxLoadString(ForgeIds::UntitledName);
    for (int step = 0; step < 3; ++step) {
        const int part = (start + step) % 3;
        // A reference, so that clearing flag below clears the document's own member.
        int& flag = part == 0 ? m_nPictureModified : part == 1 ? m_nLineImageModified : m_nFiguresModified;
        if (!flag)
            continue;
        const int type = part == 0 ? 1 : part == 1 ? 3 : (stage == 5 ? 5 : 6);
        CString text;
        text.Format(AfxLoadString(ForgeIds::SaveQuestion),
                    StageRules::StageFileName(GetPathName() == untitled ? CString() : GetPathName(), untitled, type)
                        .GetString());
        const int answer = AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return FALSE;
        // No leaves the flag set: the change is still unsaved if the caller does not go on to drop
        // the contents.
        if (answer != IDYES)
            continue;
        const CString path = GetPathName() == untitled ? CString() : GetPathName();
        // Past stage 1 the picture is taken from the backup file, pasted into the holder for the
        // length of this save and cleared again afterwards.
        if (part == 0 && stage != 1) {
            HGLOBAL dib = m_bHasBackup ? ReadPictureBackup(m_strBackupPath) : nullptr;
            if (!dib || m_pHolder->PasteDIB(dib, 1) != 0) {
                if (dib)
                    GlobalFree(dib);
                AfxMessageBox(ForgeIds::MsgNoPicture, MB_ICONSTOP);
                // With the backup unusable the picture cannot be saved later either, so the flags
                // are cleared and the remaining parts are still asked about.
                m_bHasBackup = FALSE;
                flag = 0;
                continue;
            }
            GlobalFree(dib);
            const BOOL saved = SaveStage(path.IsEmpty() ? nullptr : path.GetString(), 1);
            // The holder is cleared before the result is tested, so the borrowed picture does not
            // stay behind after a cancelled or failed save.
            m_pHolder->ClearImage();
            if (!saved)
                return FALSE;
            flag = 0;
            continue;
        }
        if (!SaveStage(path.IsEmpty() ? nullptr : path.GetString(), type))
            return FALSE;
        flag = 0;
    }
    return TRUE;
}

void CTraceforgeDoc::OnFileSave() {
    CTraceProgramValues& v = m_pContext->Values();
    // A running operation may be changing the design, so the command does nothing until the
    // program is idle. The menu state says the same, but the command tests it for itself.
    if (v.busyState != BUSY_IDLE)
        return;
    const CString untitled = AfxLoadString(ForgeIds::UntitledName);
    const CString path = GetPathName() == untitled ? CString() : GetPathName();
    if (SaveStage(path.IsEmpty() ? nullptr : path.GetString(), v.designStage)) {
        SetModifiedFlag(FALSE);
        SetStageModified(v.designStage, 0);
    }
}

void CTraceforgeDoc::OnFileSaveAs() {
    CTraceProgramValues& v = m_pContext->Values();
    if (v.busyState != BUSY_IDLE)
        return;
    // The null path makes SaveStage show the dialog. As the type is the current stage, the
    // document then goes on under the name chosen.
    if (SaveStage(nullptr, v.designStage)) {
        SetModifiedFlag(FALSE);
        SetStageModified(v.designStage, 0);
    }
}

void CTraceforgeDoc::OnUpdateFileSave(CCmdUI* ui) {
    const CTraceProgramValues& v = m_pContext->Values();
    // Stage 1 is left out here: a picture can be saved only through Save As, which requires one to
    // be present.
    ui->Enable(v.busyState == BUSY_IDLE && (v.designStage == 3 || v.designStage == 5 || v.designStage == 6));
}

void CTraceforgeDoc::OnUpdateFileSaveAs(CCmdUI* ui) {
    const CTraceProgramValues& v = m_pContext->Values();
    // The flag is tested because stage 1 is also the state of a new document that holds no picture
    // yet.
    const bool picture = (m_pHolder->m_nImageFlags & CXprpImage::kHasPicture) != 0;
    ui->Enable(v.busyState == BUSY_IDLE &&
               (v.designStage == 3 || v.designStage == 5 || v.designStage == 6 || (v.designStage == 1 && picture)));
}
