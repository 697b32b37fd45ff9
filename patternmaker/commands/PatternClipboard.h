// The pattern clipboard: the selected lines as the framework's archive of an object list of CLine
// records, in a global memory block under the registered format "Fillsmith Version 9.0". The
// block comes from any program: only new CLine records of schema 0 are read, each point count
// held to the bytes left; a damaged block leaves nothing behind.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedLists.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/windows/UiTypes.h"

class CArchive;
class CDocument;

namespace patternclip {

constexpr const char* kFormatName = "Fillsmith Version 9.0";
// A line's point count is a 16-bit number.
constexpr int kMaxPoints = 0xFFFF;

// The format's number (the same for the name throughout the run); the program keeps it.
UINT RegisterFormat();

// The lines' block; FALSE, and nothing written, for a line of more than 65535 points.
BOOL WriteLines(CArchive& ar, const CObList& lines);
// The lines of a block appended to *lines (new lines, the caller's); a damaged block raises the
// archive exception with nothing appended.
void ReadLines(CArchive& ar, CObList& lines);

// The block of the lines, a new GMEM_MOVEABLE block; null when a line cannot be carried.
HGLOBAL MakeBlock(const CObList& lines, CDocument* document);
// The lines of a block (not freed here); FALSE for a damaged one, with nothing appended.
BOOL ReadBlock(HGLOBAL block, CObList& lines, CDocument* document);

enum class PasteResult { Pasted, NoData, Busy, Damaged };

// Copy: the block handed to the clipboard opened for the window; FALSE when the clipboard was busy,
// refused it or a line cannot be carried (the clipboard keeps what it had).
BOOL Copy(HWND window, UINT format, const CObList& selection, CDocument* document);
// Paste: the lines of the clipboard's block appended to *selection. NoData (message 702) when the
// clipboard holds none or no copy could be made; Busy when it could not be opened.
PasteResult Paste(HWND window, UINT format, CObList& selection, CDocument* document);

} // namespace patternclip
