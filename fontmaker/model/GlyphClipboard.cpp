/*
 * Turns a letter's figures into a clipboard block and back through an archive, so that MakeBlock
 * and ReadBlock supply only the content and makerclip handles the memory. What WriteFigures
 * stores, a count and then one record per figure, is what ReadFigures expects.
 */
#include "fontmaker/model/GlyphClipboard.h"

#include "shared/letters/FntPunch.h"
#include "shared/makerframe/ClipboardBlock.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"


namespace glyphclip {

BOOL WriteFigures(CArchive& ar, const std::vector<CFntObj*>& figures) {
    ar.WriteCount(DWORD_PTR(figures.size()));
    // The list must hold no null and no figure twice: the archive stores a repeat as a reference
    // to the first, and ReadFigures refuses both.
    for (const CFntObj* figure : figures)
        ar.WriteObject(figure);
    return TRUE;
}

std::vector<std::unique_ptr<CFntObj>> ReadFigures(CArchive& ar, size_t bytes) {
    std::vector<std::unique_ptr<CFntObj>> read;
    const DWORD_PTR count = ar.ReadCount();
    // Each record takes at least its two-byte tag.
    if (count > bytes / 2)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (DWORD_PTR i = 0; i < count; ++i) {
        bool created = false;
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CFntPunch), &created);
        // Every record is a figure of its own: a null record or one naming a figure read before
        // is no copy of ours.
        if (!object || !created)
            AfxThrowArchiveException(CArchiveException::badIndex);
        auto* figure = dynamic_cast<CFntPunch*>(object);
        if (!figure || figure->GetRuntimeClass() != RUNTIME_CLASS(CFntPunch)) {
            // Not yet in read, so it has to be deleted by hand; the figures already in read are
            // freed when the exception unwinds.
            delete object;
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        read.emplace_back(figure);
    }
    return read;
}

HGLOBAL MakeBlock(const std::vector<CFntObj*>& figures, CDocument* document) {
    return makerclip::MakeBlock(document, [&](CArchive& ar) { return WriteFigures(ar, figures); });
}

BOOL ReadBlock(HGLOBAL block, std::vector<std::unique_ptr<CFntObj>>& figures, CDocument* document) {
    std::vector<std::unique_ptr<CFntObj>> read;
    if (!makerclip::ReadBlock(block, document, [&](CArchive& ar, size_t bytes) { read = ReadFigures(ar, bytes); }))
        return FALSE;
    // Reached only after the whole block was read, so a failure leaves the caller's list as it
    // was.
    for (auto& figure : read)
        figures.push_back(std::move(figure));
    return TRUE;
}

} // namespace glyphclip
