// CSharedFile: a memory file over a global memory block, the form in which the programs hand an
// archive to the clipboard or to a drag and read one back. Written from empty, it grows as a memory
// file does and Detach hands the bytes over as a new block; given a block with SetHandle, it owns
// that block from then on and frees it with itself.
#pragma once

#include "platform/core/files/MemFile.h"
#include "platform/core/memory/GlobalMemory.h"

class CSharedFile : public CMemFile {
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT allocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT growBytes = 4096);
    ~CSharedFile() override;

    // Takes the block (the handle is gone afterwards): the file holds its bytes. Without allowGrow
    // the file keeps the block's size and writing past its end raises the file exception (disk
    // full). A block too big for a memory file raises the memory exception and stays as it was.
    void SetHandle(HGLOBAL block, BOOL allowGrow = TRUE);
    // The contents as a new block of exactly the file's length, and the file empty; null when the
    // file never held anything.
    HGLOBAL Detach();

    void Close() override;

private:
    // A block taken without allowGrow sits in the memory file as a borrowed buffer, which the
    // memory file does not free; this file does.
    void FreeFixed();

    UINT m_nAllocFlags;
    UINT m_nGrowBytes;
    bool m_bOwnsFixed = false;
};
