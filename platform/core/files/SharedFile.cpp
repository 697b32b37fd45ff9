/*
 * Passes bytes between a memory file and global memory blocks, reusing the block's own memory when
 * it can be released and copying otherwise. A growable buffer is owned by CMemFile, but a fixed
 * one is attached there as borrowed and freed by this class, as m_bOwnsFixed records. Close,
 * Detach and the destructor must therefore settle that flag before the base class lets go of the
 * pointer.
 */
#include "platform/core/files/SharedFile.h"

#include "platform/core/base/Exceptions.h"

#include <cstdlib>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT allocFlags, UINT growBytes)
    : CMemFile(growBytes == 0 ? 4096 : growBytes), m_nAllocFlags(allocFlags),
      m_nGrowBytes(growBytes == 0 ? 4096 : growBytes) {}

CSharedFile::~CSharedFile() { FreeFixed(); }

void CSharedFile::FreeFixed() {
    if (!m_bOwnsFixed)
        return;
    m_bOwnsFixed = false;
    std::free(CMemFile::Detach());
    // The base Detach turns a step of 0 into 1024, so attaching nothing restores this file's own
    // step.
    CMemFile::Attach(nullptr, 0, m_nGrowBytes);
}

void CSharedFile::Close() {
    FreeFixed();
    CMemFile::Close();
}

void CSharedFile::SetHandle(HGLOBAL block, BOOL allowGrow) {
    const SIZE_T size = GlobalSize(block);
    // Attach takes a UINT size, so the check comes first, while the block is still untouched.
    if (size > std::numeric_limits<UINT>::max())
        AfxThrowMemoryException();
    void* buffer = nullptr;
    SIZE_T taken = 0;
    if (!GlobalBlocks::Release(block, &buffer, &taken)) {
        // Locked elsewhere (or unknown): the bytes are copied and the block freed, as the file
        // owns what it was given.
        const void* bytes = GlobalLock(block);
        if (size > 0) {
            buffer = std::malloc(size);
            if (!buffer) {
                GlobalUnlock(block);
                AfxThrowMemoryException();
            }
            if (bytes)
                std::memcpy(buffer, bytes, size);
        }
        GlobalUnlock(block);
        GlobalFree(block);
        taken = size;
    }
    // The previous contents go only once the new bytes are in hand, so a failed allocation above
    // leaves this file as it was.
    Close();
    if (allowGrow) {
        CMemFile::Attach(static_cast<BYTE*>(buffer), UINT(taken), m_nGrowBytes);
    } else {
        CMemFile::Attach(static_cast<BYTE*>(buffer), UINT(taken), 0);
        m_bOwnsFixed = buffer != nullptr;
    }
}

HGLOBAL CSharedFile::Detach() {
    // Read first, because the base Detach resets the length to 0.
    const SIZE_T length = SIZE_T(GetLength());
    m_bOwnsFixed = false;
    BYTE* buffer = CMemFile::Detach();
    CMemFile::Attach(nullptr, 0, m_nGrowBytes);
    if (!buffer)
        return nullptr;
    // realloc to 0 bytes may free the buffer, so this case is handled apart. The caller gets an
    // empty block, distinct from the null returned when there was no buffer.
    if (length == 0) {
        std::free(buffer);
        return GlobalAlloc(m_nAllocFlags, 0);
    }
    // The memory file grows ahead of its length; the block holds the length only, so readers
    // see exactly what was written.
    if (void* fitted = std::realloc(buffer, length))
        buffer = static_cast<BYTE*>(fitted);
    HGLOBAL block = GlobalBlocks::Adopt(buffer, length);
    if (!block)
        AfxThrowMemoryException();
    return block;
}
