// One write or read of a design on an archive: the stitch segments', patterns' and stamps' archive
// forms and the design's services are set for that span and put back as they were when it ends,
// by return or by exception. A native file marks the document as serialising for the span. A
// native file or an import also empties the document's pattern tables and thread list at the end;
// the clipboard and the tracing program's hand-over leave the thread list filled, as a following
// paste may still use it.
#pragma once

#include "editor/model/services/DesignServices.h"

#include "stitch/model/SewSeg.h"
#include "stitch/patterns/StampInfo.h"
#include "stitch/patterns/TilePat.h"

class CHoopdeskDoc;

enum class DesignTransfer { NativeFile, Import, Clipboard, HandOff };

class CDesignSerialContext {
public:
    // fileVersion: the save version when storing, the read version when loading; it selects the
    // tile patterns' form. The segments' and stamps' forms are the caller's (the file's rules).
    CDesignSerialContext(CHoopdeskDoc& doc, CArchive& ar, DesignTransfer transfer, int fileVersion,
                         SewSegFormatVersion segmentForm, StampFormatVersion stampForm);
    ~CDesignSerialContext();
    CDesignSerialContext(const CDesignSerialContext&) = delete;
    CDesignSerialContext& operator=(const CDesignSerialContext&) = delete;

    // The tile patterns' form for a design-file version: 0 before 60, 1 up to 89, 2 from 90 on.
    static TileFormatVersion TileVersionFor(int fileVersion);

private:
    CHoopdeskDoc& m_Doc;
    CArchive& m_Archive;
    DesignTransfer m_Transfer;
    CSewSeg::SerialForm m_SavedSegments;
    CTilePat::SerialForm m_SavedTiles;
    CStampInfo::SerialForm m_SavedStamps;
    CDesignServices m_SavedServices;
};
