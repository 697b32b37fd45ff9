// The outline design file (".VTM") of the tracing program: the writer of every format number and
// the reader of every version from 10000 to 91000, over the design model's file object, its link
// table and its tile, motif and colour tables (COthc).
//
// The reader takes outside input: every count is checked against the bytes left before anything
// is allocated, every pattern, piece, motif and colour index against its table or a fixed bound,
// and the links of the items read are checked before they enter the model (next and previous
// lists acyclic and agreeing, child lists acyclic and one level deep, junction links stored on
// both sides with matching kinds, tree links forming trees). A file failing any check is refused
// and the model left empty.
#pragma once

#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/String.h"

class CColData;
class CEmbThreadColArray;
class CThreadCol;
class COthc;

// Messages of the tracing program: a damaged file of a known version, a file of an unknown one.
inline constexpr unsigned kOutlineDamagedMessage = 1300;
inline constexpr unsigned kOutlineUnknownMessage = 1301;

// The design's settings that travel with the file (the "Sysenv" profile keys of the tracing
// program, the stage, the view's zoom and scroll position); the program applies the sheet
// settings only when program is at least 1.
struct SysenvRecord {
    int multiSheet = 0;
    int sheetWidth = 130;
    int sheetHeight = 180;
    int sheetRotated = 0;
    float customWidth = 200.0f;
    float customHeight = 200.0f;
    int customSheet = 0;
    int pageColorIndex = 19;
    int backColorIndex = 7;
    int stage = 5;
    float zoom = 5.0f;
    int scrollX = 0;
    int scrollY = 0;
    int program = 200;
    int unit = 0; // written only: 1 inch, 0 millimetres
};

// ---- Writing ----

// Creates the file (beside the old one until the write is complete) and writes the header for
// the model's format number (m_nFileFormat): 1, or 0 when it cannot be created.
int OpenDesignFileForWrite(COthc& model, const char* path, int format);
// Writes the settings and every item; on success the new file takes the old one's place (1), on
// any failure it is discarded and the old file stays (0). The colours are looked up in database.
int WriteDesignObjects(COthc& model, const SysenvRecord& sysenv, const CColData& database);

// ---- Reading ----

// Reads the file into the model, emptying it first; version receives the version read (90000
// when the header names none). Thread colours held nowhere are registered in database. 1 when
// the design was read; 0 with an empty model otherwise (message 1300 for a known version, 1301
// for another: OutlineFailureMessage).
int OpenDesignFile(const char* path, COthc& model, int& version, SysenvRecord& sysenv, CColData& database);
// Adds the lines of the file to the design as one new history step (areas are skipped).
int ImportDesignFile(const char* path, COthc& model, int& version, CColData& database);
unsigned OutlineFailureMessage(int version);

// ---- Thread tables ----

// A thread of status 11 whose description is a number in 66..94 becomes the system charts'
// thread of status 10 named by that number's basic colour number; any other thread stays.
void TranslateLanguageThread(CThreadCol& thread, const CColData& database);
void EmptyThreadColorTable(CEmbThreadColArray& table);
