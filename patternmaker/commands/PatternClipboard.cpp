/*
 * Carries pattern lines through the system clipboard as an archive inside a global memory block.
 * Copy packs the lines through MakeBlock and WriteLines before it opens the clipboard. Paste goes
 * the other way through ReadBlock and ReadLines into a list of its own, so the caller's selection
 * grows only once a whole block has been read.
 */
#include "patternmaker/commands/PatternClipboard.h"

#include "patternmaker/model/PatternElements.h"

#include "shared/makerframe/ClipboardBlock.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/ui/clipboard/Clipboard.h"

#include <memory>
#include <vector>

namespace patternclip {

UINT RegisterFormat() {
    return RegisterClipboardFormat(kFormatName);
}

BOOL WriteLines(CArchive& ar, const CObList& lines) {
    // Lengths are checked in a pass of their own, so a refusal comes before the count is written.
    for (POSITION pos = lines.GetHeadPosition(); pos;)
        if (static_cast<const CLine*>(lines.GetNext(pos))->m_Points.GetSize() > kMaxPoints)
            return FALSE;
    ar.WriteCount(DWORD_PTR(lines.GetCount()));
    for (POSITION pos = lines.GetHeadPosition(); pos;)
        ar.WriteObject(lines.GetNext(pos));
    return TRUE;
}

void ReadLines(CArchive& ar, CObList& lines) {
    // Lines read so far belong to this vector: when a later record throws, they are freed and the
    // caller's list is untouched.
    std::vector<std::unique_ptr<CLine>> read;
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        bool created = false;
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CLine), &created);
        // Every record is a line of its own: a null record or one naming a line read before is
        // no copy of ours.
        if (!object || !created)
            AfxThrowArchiveException(CArchiveException::badIndex);
        auto* line = dynamic_cast<CLine*>(object);
        // Subclasses of CLine are refused too. The object is not yet in the vector, so it is
        // deleted here.
        if (!line || line->GetRuntimeClass() != RUNTIME_CLASS(CLine)) {
            delete object;
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        read.emplace_back(line);
    }
    for (auto& line : read)
        lines.AddTail(line.release());
}

HGLOBAL MakeBlock(const CObList& lines, CDocument* document) {
    return makerclip::MakeBlock(document, [&](CArchive& ar) { return WriteLines(ar, lines); });
}

BOOL ReadBlock(HGLOBAL block, CObList& lines, CDocument* document) {
    return makerclip::ReadBlock(block, document, [&](CArchive& ar, size_t) { ReadLines(ar, lines); });
}

BOOL Copy(HWND window, UINT format, const CObList& selection, CDocument* document) {
    HGLOBAL block = MakeBlock(selection, document);
    if (!block)
        return FALSE;
    BOOL done = FALSE;
    if (OpenClipboard(window)) {
        if (EmptyClipboard() && SetClipboardData(format, block))
            done = TRUE;
        CloseClipboard();
    }
    // A successful SetClipboardData gives the block to the system; it is ours to free only
    // otherwise.
    if (!done)
        GlobalFree(block);
    return done;
}

PasteResult Paste(HWND window, UINT format, CObList& selection, CDocument* document) {
    if (!OpenClipboard(window))
        return PasteResult::Busy;
    HANDLE data = GetClipboardData(format);
    if (!data) {
        CloseClipboard();
        return PasteResult::NoData;
    }
    // The handle stays the clipboard's: it is read before CloseClipboard and not freed.
    CObList read;
    const BOOL ok = ReadBlock(static_cast<HGLOBAL>(data), read, document);
    CloseClipboard();
    if (!ok)
        return PasteResult::Damaged;
    selection.AddTail(&read);
    return PasteResult::Pasted;
}

} // namespace patternclip
