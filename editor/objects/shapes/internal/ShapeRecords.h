// What the line and circle objects' records share. Internal.
#pragma once

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

// Files before this version store no entry and exit positions.
constexpr int kFirstVersionWithPositions = 41;

// Whether the record goes to memory (copy and paste, undo) rather than to a design file.
inline bool IsMemoryArchive(const CArchive& ar) {
    const CFile* file = ar.GetFile();
    return file && file->IsKindOf(RUNTIME_CLASS(CMemFile));
}
