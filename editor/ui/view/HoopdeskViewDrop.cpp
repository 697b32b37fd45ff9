// Drag and drop onto the editing view: files of the desktop, the design browser's lists of design
// paths, and a design dragged out of the import dialog. Every path handed over comes from another
// program: it is used only when it names an existing regular file, and a list longer than the
// view takes is refused whole, so a drop never inserts part of what it carried.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "shared/image/EmbImage.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/PesFilter.h"
#include "editor/ui/view/DroppedBlocks.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "platform/core/files/SystemPath.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/dragdrop/FileDrops.h"
#include "platform/ui/dragdrop/OleClientItem.h"
#include "platform/ui/images/Image.h"
#include "platform/ui/messages/Keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Longest path taken from the desktop's list, in bytes; a longer one names no file here.
constexpr UINT kDropMaxPathBytes = 4096;
// The desktop's list holds at most that many paths of that length (wide, with their ends) after
// its 20-byte header; a bigger block is no list a person dragged and is not read at all.
constexpr SIZE_T kDropMaxFileListBytes =
    20 + SIZE_T(DroppedBlocks::kMaxDroppedFiles) * (kDropMaxPathBytes + 1) * 2 + 2;

// Ten metres in design units, more than any hoop or page holds.
constexpr std::int32_t kDropMaxExtent = 100000;

// Registered by name: the same name gives the same format everywhere in the program.
UINT DropDesignvaultFormat() {
    return RegisterClipboardFormat("MORVANEDESIGNVAULTFORMAT 9.0");
}
UINT DropImportDialogFormat() {
    return RegisterClipboardFormat("MORVANEEMBIMPORTDLGFORMAT 9.0");
}

// Reads a block handed over by a drag where it lies, then frees it: a block of another program
// may be large, and only a part of it is taken.
template <class Reader> void DropReadBlock(HGLOBAL block, Reader read) {
    if (!block)
        return;
    const SIZE_T size = GlobalSize(block);
    if (const auto* bytes = static_cast<const BYTE*>(GlobalLock(block))) {
        read(bytes, size_t(size));
        GlobalUnlock(block);
    }
    GlobalFree(block);
}

// Only an existing regular file is imported, loaded or opened: a directory, a device or a socket
// named by another program is not read.
bool DropIsRegularFile(const CString& path) {
    if (path.IsEmpty())
        return false;
    try {
        std::error_code error;
        const auto status = std::filesystem::status(ToSystemPath(path.GetString()), error);
        return !error && std::filesystem::is_regular_file(status);
    } catch (const CFileException&) {
        return false; // a name the system cannot take
    }
}

bool DropHasFileList(COleDataObject* data) {
    return data && data->IsDataAvailable(CLIPFORMAT(CF_HDROP));
}

bool DropHasDesignvaultList(COleDataObject* data) {
    return data && data->IsDataAvailable(CLIPFORMAT(DropDesignvaultFormat()));
}

// The desktop's list of files, none when it holds more than the view takes.
std::optional<std::vector<CString>> DropReadFileList(COleDataObject* data) {
    HGLOBAL block = data->GetGlobalData(CLIPFORMAT(CF_HDROP));
    if (!block)
        return std::vector<CString>();
    if (GlobalSize(block) > kDropMaxFileListBytes) {
        GlobalFree(block);
        return std::nullopt;
    }
    HDROP drop = reinterpret_cast<HDROP>(block);
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    if (count > DroppedBlocks::kMaxDroppedFiles) {
        DragFinish(drop);
        return std::nullopt;
    }
    std::vector<CString> paths;
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFile(drop, i, nullptr, 0);
        // The whole path or none: a path cut to a buffer could name another file.
        if (length == 0 || length > kDropMaxPathBytes)
            continue;
        std::vector<char> path(size_t(length) + 1);
        if (DragQueryFile(drop, i, path.data(), UINT(path.size())) == length)
            paths.emplace_back(path.data());
    }
    DragFinish(drop);
    return paths;
}

// The silent-import flag for one dropped list, so that files that cannot be imported are skipped
// without a message; restored however the list ends.
// The document is asked for again at the end: a design opened from the list may have replaced it.
class CDropQuietImport {
public:
    explicit CDropQuietImport(const CHoopdeskView& view) : m_View(view) {
        if (CHoopdeskDoc* doc = m_View.GetHoopdeskDoc()) {
            m_nSaved = doc->m_bQuietImport;
            doc->m_bQuietImport = 1;
        }
    }
    ~CDropQuietImport() {
        if (CHoopdeskDoc* doc = m_View.GetHoopdeskDoc())
            doc->m_bQuietImport = m_nSaved;
    }
    CDropQuietImport(const CDropQuietImport&) = delete;
    CDropQuietImport& operator=(const CDropQuietImport&) = delete;

private:
    const CHoopdeskView& m_View;
    int m_nSaved = 0;
};

} // namespace

DROPEFFECT CHoopdeskView::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) {
    // A list of files is what the embedding test let through on the desktop the editor came from.
    if (!COleClientItem::CanCreateFromData(data) && !DropHasFileList(data) && !DropHasDesignvaultList(data) &&
        !IsImportDialogDrag(data))
        return DROPEFFECT_NONE;
    return OnDragOver(data, keyState, point);
}

DROPEFFECT CHoopdeskView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) {
    if (DropHasFileList(data) || DropHasDesignvaultList(data))
        return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    if (!IsImportDialogDrag(data))
        return DROPEFFECT_NONE;
    if (m_rcDragFeedback.IsRectNull()) {
        std::optional<std::array<std::int32_t, 4>> extent;
        DropReadBlock(data->GetGlobalData(CLIPFORMAT(DropImportDialogFormat())),
                      [&](const BYTE* bytes, size_t size) { extent = DroppedBlocks::ReadImportExtent(bytes, size); });
        if (!extent)
            return DROPEFFECT_COPY;
        // The block may come from any program: an extent beyond any design is cut to one, so
        // that the mapping to pixels and the centring stay inside the integers.
        const auto bounded = [](std::int32_t value) { return std::clamp(value, -kDropMaxExtent, kDropMaxExtent); };
        CRect rect(bounded((*extent)[0]), bounded((*extent)[1]), bounded((*extent)[2]), bounded((*extent)[3]));
        LogicalToDeviceRect(rect);
        rect.OffsetRect(point.x - (rect.left + rect.right) / 2, point.y - (rect.top + rect.bottom) / 2);
        m_rcDragFeedback = rect;
        if (GetSafeHwnd()) {
            CClientDC dc(this);
            dc.DrawFocusRect(&m_rcDragFeedback);
        }
        m_ptLastDrag = point;
    } else if (point != m_ptLastDrag) {
        if (GetSafeHwnd()) {
            // The focus rectangle is drawn by XOR: drawn again at the old place it goes.
            CClientDC dc(this);
            dc.DrawFocusRect(&m_rcDragFeedback);
            m_rcDragFeedback.OffsetRect(point.x - m_ptLastDrag.x, point.y - m_ptLastDrag.y);
            dc.DrawFocusRect(&m_rcDragFeedback);
        } else {
            m_rcDragFeedback.OffsetRect(point.x - m_ptLastDrag.x, point.y - m_ptLastDrag.y);
        }
        m_ptLastDrag = point;
    }
    return DROPEFFECT_COPY;
}

void CHoopdeskView::OnDragLeave() {
    if (m_rcDragFeedback.IsRectNull())
        return;
    if (GetSafeHwnd()) {
        CClientDC dc(this);
        dc.DrawFocusRect(&m_rcDragFeedback);
    }
    m_rcDragFeedback.SetRectEmpty();
}

DROPEFFECT CHoopdeskView::OnDragScroll(DWORD, CPoint) {
    // The view never scrolls by itself while something is dragged over it.
    return DROPEFFECT_NONE;
}

BOOL CHoopdeskView::IsImportDialogDrag(COleDataObject* data) {
    return data && data->IsDataAvailable(CLIPFORMAT(DropImportDialogFormat())) && m_pFrame->IsImportDialogActive()
               ? TRUE
               : FALSE;
}

BOOL CHoopdeskView::OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) {
    if (!data)
        return TRUE;
    // Each list runs to its end before the next step: the silent flag and the wait cursor cover
    // one list, and a list whose first design opened ends there.
    const auto processList = [this, effect](const std::vector<CString>& dropped) {
        std::vector<CString> paths;
        for (const CString& path : dropped)
            if (DropIsRegularFile(path))
                paths.push_back(path);
        if (paths.empty())
            return;
        BOOL handled = FALSE;
        {
            CDropQuietImport quiet(*this);
            CWaitCursor wait;
            for (const CString& path : paths)
                if (ProcessDroppedFile(path, effect)) {
                    handled = TRUE;
                    break;
                }
        }
        // Opening what the user dropped is the job: the application's open has its own messages.
        if (!handled && effect == DROPEFFECT_MOVE)
            m_pFrame->OpenDocumentFile(paths.back());
    };

    if (DropHasFileList(data)) {
        const std::optional<std::vector<CString>> paths = DropReadFileList(data);
        if (!paths)
            return FALSE;
        processList(*paths);
        return TRUE;
    }
    if (DropHasDesignvaultList(data)) {
        HGLOBAL block = data->GetGlobalData(CLIPFORMAT(DropDesignvaultFormat()));
        if (!block)
            return FALSE;
        std::optional<std::vector<std::string>> paths;
        DropReadBlock(block, [&](const BYTE* bytes, size_t size) {
            paths = DroppedBlocks::ReadDesignvaultPaths(bytes, size);
        });
        if (paths) {
            std::vector<CString> list;
            list.reserve(paths->size());
            for (const std::string& path : *paths)
                if (path.size() <= kDropMaxPathBytes)
                    list.emplace_back(path.c_str());
            processList(list);
        }
        // The browser never sees its drop as done: it may rely on that.
        return FALSE;
    }
    if (IsImportDialogDrag(data)) {
        OnDragLeave();
        m_pFrame->BackToSelect();
        CPoint at = point;
        MapDeviceToLogical(at);
        CString path;
        CMExeEmb* cardDesign = nullptr;
        CHoopdeskDoc* doc = GetHoopdeskDoc();
        if (doc && m_pFrame->GetImportDialogDesign(path, cardDesign)) {
            if (cardDesign)
                doc->AddImportedStitches(cardDesign, &at);
            else if (!path.IsEmpty())
                doc->ImportFile(path, &at, 0, nullptr);
        }
        return TRUE;
    }
    return TRUE;
}

BOOL CHoopdeskView::ProcessDroppedFile(const CString& path, DROPEFFECT effect) {
    if (effect == DROPEFFECT_COPY) {
        ImportDroppedFile(path);
        return FALSE;
    }
    if (effect != DROPEFFECT_MOVE)
        return FALSE;
    switch (ClassifyDroppedFile(path)) {
    case 0:
        if (QuerySaveBackgroundImage())
            m_pFrame->OpenDocumentFile(path);
        return TRUE;
    case 1:
        LoadDroppedImage(path);
        return TRUE;
    default:
        return FALSE;
    }
}

int CHoopdeskView::ClassifyDroppedFile(const CString& path) {
    if (!DropIsRegularFile(path))
        return 2;
    if (path.GetLength() >= 3 && path.Right(3).CompareNoCase("pes") == 0) {
        CFile file;
        if (file.Open(path.GetString(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
            // A native design that does not read is not tried as a picture.
            BOOL read = FALSE;
            try {
                CArchive ar(&file, CArchive::load, 4096);
                CMorvSew design;
                int error = 0;
                CPesFilter filter;
                read = filter.ImportPes(ar, &design, &error, FALSE);
            } catch (const CException&) {
                read = FALSE;
            } catch (const std::exception&) {
                read = FALSE;
            }
            return read ? 0 : 2;
        }
    }
    // The file check of the background picture's reader, which reads it reduced where it is too
    // large to hold: nothing is decoded here.
    CImagingControl picture;
    return picture.Check(path) == CImagingControl::kOk ? 1 : 2;
}

void CHoopdeskView::ImportDroppedFile(const CString& path) {
    if (CHoopdeskDoc* doc = GetHoopdeskDoc())
        doc->ImportFile(path, nullptr, 0, nullptr);
}

BOOL CHoopdeskView::LoadDroppedImage(const CString& path) {
    if (!QuerySaveBackgroundImage())
        return FALSE;
    CHoopdeskDoc* doc = GetHoopdeskDoc();
    if (!doc)
        return FALSE;
    // The print set-up's offsets belong to the picture being replaced.
    doc->DocServices().ResetPrintImagePosition();
    // A file that does not load leaves the picture there was, placement and all.
    if (m_Image.LoadFile(path, 0) != 0) {
        if (GetSafeHwnd())
            Invalidate();
        return FALSE;
    }
    AcceptNewBackgroundImage(TRUE);
    return TRUE;
}
