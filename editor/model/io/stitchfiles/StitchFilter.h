// CStitchFilter: the base of the stitch-file readers and writers. A filter turns a file into the
// stitches of a CMorvSew or writes them as a file; the base supports neither direction. Filters are
// made on the caller's stack, one per format, and keep nothing between calls but their settings.
#pragma once

#include "editor/model/io/stitchfiles/CodingStatus.h"

#include "platform/core/base/Types.h"

class CArchive;
class CMorvSew;

class CStitchFilter {
public:
    virtual ~CStitchFilter() = default;
    // Reads the file under a loading archive into the stitches (replacing them) and their
    // extents. TRUE when the target holds the file's stitches; callers discard it on FALSE.
    virtual BOOL Import(CArchive& ar, CMorvSew* sew);
    // Writes the stitches, whose extents the caller has set, through a storing archive's file.
    // FALSE for a design the format cannot hold; a failed write raises the file's exception, so
    // that the caller can tell its cause.
    virtual BOOL Export(CArchive& ar, const CMorvSew* sew);

    // Why the last import or export gave FALSE (Ok after TRUE), for the caller that shows the
    // message. A writer refuses, TooLarge or OutOfRange, a design its own reader would refuse.
    CodingStatus GetStatus() const { return m_Status; }

protected:
    CodingStatus m_Status = CodingStatus::Ok;
};

// A stitch file by name, through a filter. Exporting creates the new file beside any old one and
// puts it in place only when the filter succeeded, so a failed export leaves the old file as it
// was. File errors give FALSE.
BOOL ImportStitchFile(CStitchFilter& filter, const char* path, CMorvSew& sew);
BOOL ExportStitchFile(CStitchFilter& filter, const char* path, const CMorvSew& sew);
