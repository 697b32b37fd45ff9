// CHusFilter: HUS stitch files: a 42-byte header, a table of colour indices, then the command, x
// and y byte of every stitch record, each kind in a compressed block of its own; y points up and
// the origin is the centre of the design's box. The blocks need the whole file, so the filter
// opens it by its path instead of reading through an archive.
#pragma once

#include "editor/model/io/stitchfiles/StitchFilter.h"

class CColData;

class CHusFilter : public CStitchFilter {
public:
    // Writing needs the thread colour database to find each colour's basic machine colour; it
    // stays the caller's. Without one only reading works.
    explicit CHusFilter(const CColData* colData = nullptr) : m_pColData(colData) {}

    // The file into the stitches (replacing them; colours are basic machine colour numbers) and
    // their extents. FALSE, with the design untouched, when the file cannot be read, is not a HUS
    // file, declares more records than a design can hold, or holds a damaged block.
    BOOL ImportHus(const char* path, CMorvSew* sew);
    // The stitches, whose extents the caller has set, as a new file at the path. FALSE for a
    // design without segments, without a colour database or with more colour blocks than the file
    // can count; a file that cannot be written raises its file exception, with the cause. An old
    // file at the path stays as it was either way.
    BOOL ExportHus(const char* path, const CMorvSew* sew);

private:
    const CColData* m_pColData;
};
