// Whether an object record goes to or comes from memory (copy and paste, undo, in-memory copies)
// rather than a design file: the memory form passes every file-version test and keeps patterns
// whole. Every object record asks it here.
#pragma once

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

inline bool IsMemoryArchive(const CArchive& ar) {
    const CFile* file = ar.GetFile();
    return file && file->IsKindOf(RUNTIME_CLASS(CMemFile));
}
