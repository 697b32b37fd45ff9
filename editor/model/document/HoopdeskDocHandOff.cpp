// Designs handed over by the suite's other programs. The tracing program answers the editor's
// size and data requests over the programs' own channel, and its design block comes with the
// answer to the data request, never from the clipboard; it is told to let go of its shared
// memory at the end of every hand-off that reached it. The design browser's path comes as the
// payload of its message and is imported only when it names a regular file of a kind the import
// reads. Only programs of the suite run by the same user reach these (the channel checks the
// peer), and only while the main window is enabled and the editor idle (the frame checks that).
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/DesignSerialContext.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/HandOffChannel.h"

#include "charts/ColData.h"

#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SharedFile.h"
#include "platform/core/files/SystemPath.h"
#include "platform/core/memory/GlobalMemory.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

constexpr UINT kHandOffNoProgramMessage = 753;
constexpr UINT kHandOffUnknownSizeMessage = 640;
constexpr UINT kHandOffNoDesignMessage = 752;
constexpr UINT kHandOffNoDataMessage = 8850;
constexpr int kHandOffUnknownSize = 65535;

// The extensions ImportFile has a reader for (the converter's list among them).
constexpr std::array<const char*, 13> kHandOffImportExtensions = {"HUS", "VIP", "SEW", "JEF", "CSD", "XXX", "SHV",
                                                                  "PES", "PEC", "DST", "EXP", "PCS", "PHC"};

// What ends a hand-off on every path once the tracing program was asked: the wait cursor, the
// block the answer brought, the waiting, and the release message.
class CHandOffSession {
public:
    CHandOffSession(CHoopdeskDoc& doc, IHandOffChannel& channel, HWND tracer)
        : m_Doc(doc), m_Channel(channel), m_hTracer(tracer) {}
    ~CHandOffSession() {
        EndWait();
        m_Doc.m_bAwaitingTraceforge = FALSE;
        if (m_Doc.m_hSharedMemory)
            GlobalFree(static_cast<HGLOBAL>(m_Doc.m_hSharedMemory));
        m_Doc.m_hSharedMemory = nullptr;
        if (m_bRelease)
            m_Channel.Send(m_hTracer, "WM_USER_VELDORA_DELSHAREDMEM", 0, 0);
    }
    CHandOffSession(const CHandOffSession&) = delete;
    CHandOffSession& operator=(const CHandOffSession&) = delete;

    void BeginWait() {
        if (!m_bWaiting)
            m_Doc.DocServices().BeginWaitCursor();
        m_bWaiting = true;
    }
    void EndWait() {
        if (m_bWaiting)
            m_Doc.DocServices().EndWaitCursor();
        m_bWaiting = false;
    }
    // The tracing program told to let go now rather than at the end.
    void Release() {
        if (m_bRelease)
            m_Channel.Send(m_hTracer, "WM_USER_VELDORA_DELSHAREDMEM", 0, 0);
        m_bRelease = false;
    }
    // From the first request on, the tracing program is told to let go at the end.
    LRESULT Ask(const char* message, WPARAM wParam, LPARAM lParam) {
        m_bRelease = true;
        m_Doc.m_bAwaitingTraceforge = TRUE;
        const LRESULT result = m_Channel.Send(m_hTracer, message, wParam, lParam);
        m_Doc.m_bAwaitingTraceforge = FALSE;
        return result;
    }

private:
    CHoopdeskDoc& m_Doc;
    IHandOffChannel& m_Channel;
    HWND m_hTracer;
    bool m_bWaiting = false;
    bool m_bRelease = false;
};

CPoint HandOffCentre(const CRect& rect) {
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

} // namespace

HWND CHoopdeskDoc::GetAwaitedSender() const {
    return m_bAwaitingTraceforge ? static_cast<HWND>(m_hTraceforgeWnd) : nullptr;
}

void CHoopdeskDoc::SetSharedMemorySize(int width, int height) {
    m_nSharedWidth = width;
    m_nSharedHeight = height;
}

void CHoopdeskDoc::SetSharedMemoryData(const BYTE* bytes, size_t size) {
    if (m_hSharedMemory)
        GlobalFree(static_cast<HGLOBAL>(m_hSharedMemory));
    m_hSharedMemory = nullptr;
    if (!bytes || size == 0 || size > kMaxForeignBlock)
        return;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return;
    if (void* to = GlobalLock(block)) {
        std::memcpy(to, bytes, size);
        GlobalUnlock(block);
        m_hSharedMemory = block;
    } else {
        GlobalFree(block);
    }
}

void CHoopdeskDoc::ReadHandOffBlock(CArchive& ar, CSew& stitches) {
    // The tracing program's segment format 0 names colours by their index in the block's thread
    // list, which is the thread-list form.
    CDesignSerialContext context(*this, ar, DesignTransfer::HandOff, 90, SewSegVersionThreadList,
                                 StampVersionMirrors);
    ReadThreadList(ar);
    CSew read;
    read.Serialize(ar);
    stitches = read;
}

void CHoopdeskDoc::WriteHandOffBlock(CArchive& ar, const CSew& stitches) {
    CDesignSerialContext context(*this, ar, DesignTransfer::HandOff, 90, SewSegVersionThreadList,
                                 StampVersionMirrors);
    ClearThreadList();
    CColData& colData = *m_DesignServices.Application().GetColData();
    for (int block = 0; block < stitches.GetColorCount(); ++block) {
        int first = 0;
        const UINT id = stitches.GetColor(block, &first);
        if (GetThreadIndex(id) == m_EmbThreadColArray.GetSize()) {
            CEmbThreadCol thread = colData.GetEmbThreadCol(id);
            m_EmbThreadColArray.Add(thread);
        }
    }
    ar << WORD(m_EmbThreadColArray.GetSize());
    for (INT_PTR i = 0; i < m_EmbThreadColArray.GetSize(); ++i)
        m_EmbThreadColArray[i].Serialize(ar);
    CSew written(stitches);
    written.Serialize(ar);
}

void CHoopdeskDoc::OnImportFromTraceforge() {
    IDesignView* view = m_pServices->GetDesignView();
    IHandOffChannel* channel = m_pServices->GetHandOffChannel();
    const WPARAM mainWindow = reinterpret_cast<WPARAM>(channel ? channel->MainWindow() : nullptr);
    m_pServices->ClearSewingOrderSelection();
    m_pServices->StopStitchSimulation(TRUE);

    const HWND tracer = channel ? channel->FindProgram(kTraceforgeClass) : nullptr;
    m_hTraceforgeWnd = tracer;
    if (!tracer) {
        m_pServices->ShowMessageBox(kHandOffNoProgramMessage, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CHandOffSession session(*this, *channel, tracer);
    session.BeginWait();
    // A size the answer does not announce reads as no design.
    SetSharedMemorySize(0, 0);
    SetSharedMemoryData(nullptr, 0);
    if (!session.Ask("WM_USER_VELDORA_GETSIZE", mainWindow, 0)) {
        session.Release();
        session.EndWait();
        m_pServices->ShowMessageBox(kHandOffNoProgramMessage, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    session.EndWait();
    if (m_nSharedWidth == kHandOffUnknownSize || m_nSharedHeight == kHandOffUnknownSize) {
        m_pServices->ShowMessageBox(kHandOffUnknownSizeMessage, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_nSharedWidth == 0 && m_nSharedHeight == 0) {
        m_pServices->ShowMessageBox(kHandOffNoDesignMessage, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    int width = 0, height = 0, turned = 0;
    if (!m_pServices->RunImportSizeDialog(m_nSharedWidth, m_nSharedHeight, m_WrkSheet.GetSheetRect(), &width,
                                          &height, &turned))
        return;

    session.BeginWait();
    const LPARAM wanted = LPARAM((DWORD(width) & 0xFFFF) | ((DWORD(height) & 0xFFFF) << 16));
    const LRESULT answered = session.Ask("WM_USER_VELDORA_GETHANDLE", mainWindow, wanted);
    if (!answered) {
        session.EndWait();
        m_pServices->ShowMessageBox(kHandOffNoProgramMessage, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!m_hSharedMemory) {
        // No data: the program's size now tells whether it has a design at all.
        const int keptWidth = m_nSharedWidth, keptHeight = m_nSharedHeight;
        SetSharedMemorySize(0, 0);
        session.Ask("WM_USER_VELDORA_GETSIZE", mainWindow, 0);
        session.EndWait();
        const BOOL none = m_nSharedWidth == 0 && m_nSharedHeight == 0;
        m_pServices->ShowMessageBox(none ? kHandOffNoDesignMessage : kHandOffUnknownSizeMessage,
                                    MB_OK | MB_ICONEXCLAMATION);
        SetSharedMemorySize(keptWidth, keptHeight);
        return;
    }

    // The file takes the block over; the session has nothing left to free.
    HGLOBAL block = static_cast<HGLOBAL>(m_hSharedMemory);
    m_hSharedMemory = nullptr;
    CSharedFile file(GMEM_MOVEABLE, 4096);
    try {
        file.SetHandle(block);
    } catch (...) {
        GlobalFree(block);
        m_pServices->ShowMessageBox(kHandOffNoDataMessage, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CSew stitches;
    {
        CArchive ar(&file, CArchive::load, 4096);
        ar.m_pDocument = this;
        try {
            ReadHandOffBlock(ar, stitches);
        } catch (...) {
            ar.Abort();
            throw;
        }
        ar.Close();
    }
    file.Close();

    if (view) {
        view->ClearSelection();
        view->GetSelectedGroups().RemoveAll();
    }
    if (view && stitches.GetStitchCount() > 0) {
        CRect box;
        stitches.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        auto object = std::make_unique<CEmbOne>(m_DesignServices, stitches, mask, 1);
        const CMask& placed = object->GetMask();
        const int mx = placed.Left() + (placed.Right() - placed.Left()) / 2;
        const int my = placed.Top() + (placed.Bottom() - placed.Top()) / 2;
        const CPoint page = HandOffCentre(m_WrkSheet.GetSheetRect());
        object->Move(page.x - mx, page.y - my);
        if (turned == 1) {
            const CPoint centre = HandOffCentre(*object->GetShapeRect());
            object->Rotate(centre.x, centre.y, -90.0f);
        }
        view->AddToSelection(object.get(), FALSE);
        if (view->GetSelection().Find(object.get())) {
            view->AddNewObjects(nullptr);
            // The undo step holds it now.
            object.release();
        }
        m_pServices->BackToSelect();
    }
    session.EndWait();
    if (view)
        view->InvalidateViewRect(TRUE, nullptr);
    m_pServices->OnSelectionChanged();
}

BOOL CHoopdeskDoc::IsImportableDesignPath(const CString& path) {
    const std::string text = path.GetString();
    std::error_code error;
    std::string system;
    try {
        system = ToSystemPath(path);
    } catch (const CException&) {
        return FALSE;
    }
    // No device, FIFO or folder: only a regular file is opened at all.
    if (text.empty() || !std::filesystem::is_regular_file(system, error))
        return FALSE;
    if (text.size() < 3)
        return FALSE;
    std::string extension = text.substr(text.size() - 3);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return std::any_of(kHandOffImportExtensions.begin(), kHandOffImportExtensions.end(),
                       [&](const char* known) { return extension == known; });
}

BOOL CHoopdeskDoc::ImportFileFromPath(LPCTSTR path) {
    const CString file(path ? path : "");
    if (!IsImportableDesignPath(file)) {
        ReportSaveLoadException(file, nullptr, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    const INT_PTR before = m_ObjList.GetCount();
    ImportFile(file, nullptr, 0, nullptr);
    return m_ObjList.GetCount() > before;
}

BOOL CHoopdeskDoc::ReadStitchFileAsDesign(LPCTSTR path) {
    // The import goes through the view's edit step, which counts as a change; what it leaves is
    // the file as read.
    const BOOL read = ImportFileFromPath(path);
    m_UndoManager.Clear();
    SetModifiedFlag(FALSE);
    return read;
}
