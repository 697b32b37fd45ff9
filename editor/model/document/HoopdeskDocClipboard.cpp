// Copy, cut, delete and paste of design objects through the clipboard. The block is the objects'
// part of the native file for the selection: its thread list, the object block (groups and mirror
// flags, no marks, no name drop) and the sewing order, always in the current file form. A paste
// reads a private copy of the block, in a memory file, so that every record takes its memory form
// and the clipboard keeps its data for the next paste.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/DesignSerialContext.h"
#include "editor/model/document/ObjectBlock.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/services/ClipboardAccess.h"
#include "shared/makerframe/ClipboardBlock.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/memory/GlobalMemory.h"


namespace {

// The form the block is written and read in, whatever file was opened last.
constexpr int kClipboardBlockVersion = 90;
constexpr UINT kClipboardNoDataMessage = 8850;
constexpr int kClipboardToolSelect = 0;
constexpr int kClipboardToolPointEdit = 1;

CObjectBlockOptions ClipboardBlockOptions() {
    CObjectBlockOptions options;
    options.groups = TRUE;
    options.marks = FALSE;
    options.mirrors = TRUE;
    options.nameDrop = FALSE;
    return options;
}

// The wait cursor for one scope, ended however the scope is left.
class CClipboardWait {
public:
    explicit CClipboardWait(IHoopdeskDocServices& services) : m_Services(services) { m_Services.BeginWaitCursor(); }
    ~CClipboardWait() { m_Services.EndWaitCursor(); }
    CClipboardWait(const CClipboardWait&) = delete;
    CClipboardWait& operator=(const CClipboardWait&) = delete;

private:
    IHoopdeskDocServices& m_Services;
};

// Objects and groups read from a block, deleted (groups first: they point at their members)
// unless handed over.
struct CClipboardReadObjects {
    CObList objects;
    CObList groups;
    CClipboardReadObjects() = default;
    CClipboardReadObjects(const CClipboardReadObjects&) = delete;
    CClipboardReadObjects& operator=(const CClipboardReadObjects&) = delete;
    ~CClipboardReadObjects() {
        while (!groups.IsEmpty())
            delete static_cast<CGroupObject*>(groups.RemoveHead());
        while (!objects.IsEmpty())
            delete static_cast<CEmbObj*>(objects.RemoveHead());
    }
};

} // namespace

void CHoopdeskDoc::WriteClipboardBlock(CArchive& ar) {
    IDesignView& view = m_DesignServices.View();
    CDesignSerialContext context(*this, ar, DesignTransfer::Clipboard, kClipboardBlockVersion,
                                 SewSegVersionThreadList, StampVersionMirrors);
    // The list names the selection's threads only: the objects store indexes into it.
    ClearThreadList();
    WriteThreadList(ar, 1);
    const CObList noNames;
    WriteObjectBlock(ar, view.GetSelection(), view.GetSelectedGroups(), noNames, ClipboardBlockOptions());
    WriteSewOrderBlock(ar, view.GetSelection(), m_SewOrderList, TRUE);
}

void CHoopdeskDoc::ReadClipboardBlock(CArchive& ar, CObList& objects, CObList& groups, CSewOrderList& elements) {
    CDesignSerialContext context(*this, ar, DesignTransfer::Clipboard, kClipboardBlockVersion,
                                 SewSegVersionThreadList, StampVersionMirrors);
    ReadThreadList(ar);
    CClipboardReadObjects read;
    CObList names;
    int warnings = 0;
    ReadObjectBlock(ar, read.objects, read.groups, names, ClipboardBlockOptions(), &warnings);
    CSewOrderList order;
    if (!ReadSewOrderBlock(ar, read.objects, order, kClipboardBlockVersion))
        throw CArchiveException(CArchiveException::badIndex, CString("a sewing-order element names no pasted object"));
    m_nReadWarnings |= warnings;
    elements.AddTail(&order);
    objects.AddTail(&read.objects);
    groups.AddTail(&read.groups);
    read.objects.RemoveAll();
    read.groups.RemoveAll();
}

void CHoopdeskDoc::OnEditCopy() {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view || view->GetSelection().IsEmpty() || m_pServices->GetCurrentTool() != kClipboardToolSelect)
        return;
    HGLOBAL block = nullptr;
    {
        CClipboardWait wait(*m_pServices);
        // A fault goes on to the command's handler, which tells the user.
        block = makerclip::MakeBlock(
            this,
            [this](CArchive& ar) {
                WriteClipboardBlock(ar);
                return TRUE;
            },
            makerclip::Faults::PassOn, GMEM_MOVEABLE | GMEM_DDESHARE);
    }
    // A busy clipboard keeps what it had.
    IClipboardAccess* clipboard = m_pServices->GetClipboard();
    if (block && clipboard && clipboard->PutBlock(clipboard->RegisterFormat(kClipboardFormat), block, view))
        block = nullptr;
    if (block)
        GlobalFree(block);
}

void CHoopdeskDoc::OnEditCut() {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view || view->GetSelection().IsEmpty() || m_pServices->GetCurrentTool() != kClipboardToolSelect)
        return;
    OnEditCopy();
    OnEditDelete();
}

void CHoopdeskDoc::OnEditDelete() {
    // The key belongs to a text input that has the focus.
    if (m_pServices->IsTextInputFocused())
        return;
    IDesignView* view = m_pServices->GetDesignView();
    if (!view)
        return;
    if (view->RemoveShownBackgroundImage())
        return;
    switch (m_pServices->GetCurrentTool()) {
    case kClipboardToolSelect: {
        if (view->GetSelection().IsEmpty() && view->GetSelectedGroups().IsEmpty())
            return;
        CRect area = view->GetSelectionDeviceRect();
        view->DeleteObjects(nullptr);
        view->ClearSelection();
        m_pServices->OnSelectionChanged();
        view->InvalidateViewRect(TRUE, &area);
        break;
    }
    case kClipboardToolPointEdit:
        // The key does what Delete Points does, for every kind of point-edit target.
        OnDeletePoints();
        break;
    case IDesignApplication::ToolStampEdit:
        view->DeleteEditedStamp();
        break;
    default:
        break;
    }
}

BOOL CHoopdeskDoc::ReadClipboardObjects(CSewOrderList& order) {
    IDesignView* view = m_pServices->GetDesignView();
    IClipboardAccess* clipboard = m_pServices->GetClipboard();
    HGLOBAL copy = nullptr;
    // The copy is ours: the clipboard need not stay open while it is read.
    if (!view || !clipboard || !clipboard->CopyBlock(clipboard->RegisterFormat(kClipboardFormat), view, &copy))
        return FALSE;
    if (!copy) {
        m_pServices->ShowMessageBox(kClipboardNoDataMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CClipboardWait wait(*m_pServices);
    CClipboardReadObjects read;
    CSewOrderList elements;
    // A damaged or foreign block goes on to the command's handler, which tells the user.
    makerclip::ReadOwnBlock(
        copy, this,
        [&](CArchive& ar, size_t) { ReadClipboardBlock(ar, read.objects, read.groups, elements); },
        makerclip::Faults::PassOn);
    if (read.objects.IsEmpty())
        return FALSE;

    order.AddTail(&m_SewOrderList);
    order.AddTail(&elements);
    CObArray array;
    for (POSITION pos = read.objects.GetHeadPosition(); pos;)
        array.Add(read.objects.GetNext(pos));
    view->AddObjectsToSelection(array);
    for (POSITION pos = read.groups.GetHeadPosition(); pos;)
        static_cast<CGroupObject*>(read.groups.GetNext(pos))->Select(m_DesignServices, TRUE);
    // The selection holds them now; the undo step of the paste takes them into the design.
    read.objects.RemoveAll();
    read.groups.RemoveAll();
    RunPostReadSteps(view->GetSelection(), kClipboardBlockVersion);
    return TRUE;
}

void CHoopdeskDoc::OnEditPaste() {
    IDesignView* view = m_pServices->GetDesignView();
    if (!view)
        return;
    m_pServices->ClearSewingOrderSelection();
    CRect area = view->GetSelectionDeviceRect();
    view->ClearSelection();
    view->GetSelectedGroups().RemoveAll();

    CSewOrderList order;
    if (!ReadClipboardObjects(order))
        return;
    view->AddNewObjects(&order);
    if (view->ConvertCutLinesForHoop(TRUE, nullptr))
        view->MarkPictureStale();
    InvalidateStitchData();

    area.UnionRect(area, view->GetSelectionDeviceRect());
    view->InvalidateViewRect(TRUE, &area);
    m_pServices->OnSelectionChanged();
    view->UpdateSewingOrderWindow(FALSE, FALSE);
}
