// The queue of one link folder: the designs its "FileList.txt" names, in the list's order (the
// last occurrence of a name counts), then the design files that no line names, in name order,
// so that a writer that died between its file and its line loses nothing. A line whose file is
// gone is no design.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <vector>

// The design files of a queue folder.
constexpr const char* QueuedDesignPattern = "*.PE?";

struct CQueuedDesign {
    CString folder;      // the queue folder with its "/"
    CString name;        // a plain base name
    BOOL listed = FALSE; // a line of the list names it
    BOOL regular = FALSE; // a regular file (a link or anything else is never sent)
    BOOL design = FALSE;  // it begins as a design of its kind does (anything else is never sent)
    ULONGLONG size = 0;
};

// Whether the open file begins as a design named so does: a ".PES" file with "#PES", a ".PEC" file
// with "#PEC"; the other kinds of the pattern are taken as they are. The file's offset stays.
BOOL BeginsAsItsKind(int fd, const CString& name);

std::vector<CQueuedDesign> ReadQueue(const CString& folder);
