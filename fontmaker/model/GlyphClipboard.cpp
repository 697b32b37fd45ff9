#include "fontmaker/model/GlyphClipboard.h"

#include "shared/letters/FntPunch.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SharedFile.h"

#include <cstring>

namespace glyphclip {

BOOL WriteFigures(CArchive& ar, const std::vector<CFntObj*>& figures) {
    ar.WriteCount(DWORD_PTR(figures.size()));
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
            delete object;
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        read.emplace_back(figure);
    }
    return read;
}

HGLOBAL MakeBlock(const std::vector<CFntObj*>& figures, CDocument* document) {
    CSharedFile file(GMEM_MOVEABLE, 4096);
    CArchive ar(&file, CArchive::store, 4096);
    ar.m_pDocument = document;
    try {
        WriteFigures(ar, figures);
        ar.Close();
    } catch (CException&) {
        ar.Abort();
        return nullptr;
    }
    return file.Detach();
}

BOOL ReadBlock(HGLOBAL block, std::vector<std::unique_ptr<CFntObj>>& figures, CDocument* document) {
    if (!block)
        return FALSE;
    const SIZE_T size = GlobalSize(block);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!copy)
        return FALSE;
    if (size > 0) {
        const void* from = GlobalLock(block);
        void* to = GlobalLock(copy);
        if (from && to)
            std::memcpy(to, from, size);
        if (from)
            GlobalUnlock(block);
        if (to)
            GlobalUnlock(copy);
        if (!from || !to) {
            GlobalFree(copy);
            return FALSE;
        }
    }
    CSharedFile file(GMEM_MOVEABLE, 4096);
    try {
        file.SetHandle(copy, FALSE);
    } catch (CException&) {
        GlobalFree(copy);
        return FALSE;
    }
    CArchive ar(&file, CArchive::load, 4096);
    ar.m_pDocument = document;
    try {
        std::vector<std::unique_ptr<CFntObj>> read = ReadFigures(ar, size_t(size));
        ar.Close();
        for (auto& figure : read)
            figures.push_back(std::move(figure));
        return TRUE;
    } catch (CException&) {
        ar.Abort();
        return FALSE;
    }
}

} // namespace glyphclip
