// Reading the designs the browser lists, on all cores, and what it shows of them: the date texts,
// the colour ids in sewing order, and the pictures (stitches in their thread colours, a PES
// file's block previews, the notice for a design without stitches).
#pragma once

#include "browser/formats/DesignListItem.h"

#include <QImage>

#include <atomic>
#include <functional>
#include <vector>

class CColData;
class CDC;
class QPainter;

struct DesignReadSettings {
    const CColData* colData = nullptr;
    int dstJumpTrim = 3; // "ImportDSTJumpTrim"
    BOOL converterReady = FALSE;
};

// Reads the item's file (folder + name) by its type: FALSE when the file cannot be opened or
// parsed, or its type has no reader here (PEN; the converter's formats while none is registered).
// m_bRead is set first; a PES file also gets its PesDesignInfo, and fails when that is refused.
BOOL ReadDesignFile(DesignListItem& item, const DesignReadSettings& settings);

// The cores the process may run on.
int ReadingCores();
// Reads every item on the process's cores; read[i] tells item i's result. cancel, when set,
// stops the workers before their next file (those not reached stay unread, read[i] FALSE);
// progress is called on the calling thread with the number done so far. Returns the number read.
int ReadDesignFiles(const std::vector<DesignListItem*>& items, const DesignReadSettings& settings,
                    std::vector<char>& read, const std::atomic<bool>* cancel = nullptr,
                    const std::function<void(int done)>& progress = {});

// One design file of a folder as the listing sees it.
struct FolderDesign {
    CString name;
    CString ext;            // the type text of the scan, upper case
    DesignFileTime lastWrite = 0;
};
// The folder's design files of the thirteen types in the type table's order (each type's files in
// the file system's order), leaving out names whose full path would reach 260 characters.
std::vector<FolderDesign> ListFolderDesigns(const CString& folder);
// The file's modification time in 100 ns units since 1601 (0 when it cannot be read).
DesignFileTime FileWriteTime(const CString& path);

// The local short date, then the time without seconds when withTime.
CString FormatFileDate(DesignFileTime time, BOOL withTime);
// The same for a time already local (no zone conversion).
CString FormatSystemDate(int year, int month, int day, int hour, int minute, BOOL withTime);

// One colour id per colour in sewing order, at most m_nColorCount.
std::vector<UINT> GetDesignColorIDs(const DesignListItem& item, const CColData* colData);

// The Japanese edition's names of the built-in charts (EMBROIDERY of status 10, COUNTRY of 11,
// the flesh-tone chart of status 1) and of the flesh-tone chart's ten colours, from the resource
// library's strings (those of the editor's numbers); other names stay. Callers translate copies
// of the stored names, and only in that edition.
void TranslateThreadNames(int status, CString& chartName, CString& description);

// The box of the design's needle points, feeds left out: the size the list shows and the box the
// pictures and the conversions place the design by, whatever box its file gave.
CRect StitchExtent(const CMorvSew& design);

// The pictures, drawn with QPainter so that the workers may make them.
// The stitches in their thread colours, scaled isotropically into the rectangle.
void DrawDesignStitches(QPainter& painter, const CMorvSew& design, const CColData* colData, const QRect& target);
// The blocks' previews in their thread colours; a block without previews draws its outline.
void DrawPecThumbnail(QPainter& painter, const PesDesignInfo& info, const QRect& target);
// The notice text word-wrapped and centred.
void DrawNoStitchesNotice(QPainter& painter, const QRect& target, int fontHeight, const CString& text);
// The item's 300 x 300 picture on white.
QImage RenderDesignPicture(const DesignListItem& item, const CColData* colData, const CString& noStitchesText);
constexpr int DesignPictureSize = 300;
