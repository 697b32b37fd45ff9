/*
 * Writes archive data into a global memory block and reads such a block back, each time through a
 * caller's function run on an archive over a shared file. ReadBlock works on a copy, so the
 * caller's block stays its own. Faults decides whether a CException is passed on or becomes a null
 * or FALSE result; other exceptions are passed on either way.
 */
#include "shared/makerframe/ClipboardBlock.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SharedFile.h"

#include <cstring>

namespace makerclip {

HGLOBAL MakeBlock(CDocument* document, const std::function<BOOL(CArchive& ar)>& write, Faults faults, UINT flags) {
    CSharedFile file(flags, 4096);
    {
        CArchive ar(&file, CArchive::store, 4096);
        ar.m_pDocument = document;
        try {
            if (!write(ar)) {
                // Abort lets go of the file without flushing, so the archive's destructor does not
                // try to write the rest.
                ar.Abort();
                return nullptr;
            }
            ar.Close();
        } catch (CException&) {
            ar.Abort();
            if (faults == Faults::PassOn)
                throw;
            return nullptr;
        } catch (...) {
            ar.Abort();
            throw;
        }
    }
    // The archive is closed and gone by now, so its buffer has reached the file. The caller owns
    // the detached block.
    return file.Detach();
}

HGLOBAL CopyBlock(HGLOBAL block) {
    if (!block)
        return nullptr;
    const SIZE_T size = GlobalSize(block);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    // An empty block has nothing to lock, and a null lock would count as a failure below.
    if (!copy || size == 0)
        return copy;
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
        return nullptr;
    }
    return copy;
}

BOOL ReadBlock(HGLOBAL block, CDocument* document, const std::function<void(CArchive& ar, size_t bytes)>& read,
               Faults faults) {
    return ReadOwnBlock(CopyBlock(block), document, read, faults);
}

// Takes over copy: it is freed here if SetHandle throws and left to the file after that.
BOOL ReadOwnBlock(HGLOBAL copy, CDocument* document, const std::function<void(CArchive& ar, size_t bytes)>& read,
                  Faults faults) {
    if (!copy)
        return FALSE;
    const SIZE_T size = GlobalSize(copy);
    CSharedFile file(GMEM_MOVEABLE, 4096);
    try {
        file.SetHandle(copy, FALSE);
    } catch (CException&) {
        GlobalFree(copy);
        if (faults == Faults::PassOn)
            throw;
        return FALSE;
    } catch (...) {
        GlobalFree(copy);
        throw;
    }
    CArchive ar(&file, CArchive::load, 4096);
    ar.m_pDocument = document;
    try {
        // The size is the whole block's, which can exceed what was written, as GlobalAlloc may
        // round up.
        read(ar, size_t(size));
        ar.Close();
        return TRUE;
    } catch (CException&) {
        ar.Abort();
        if (faults == Faults::PassOn)
            throw;
        return FALSE;
    } catch (...) {
        ar.Abort();
        throw;
    }
}

} // namespace makerclip
