/*
 * Runs a filter on a named file through a stack-held file and archive, turning their exceptions
 * into FALSE; the base filter refuses both directions, so a format overrides what it supports.
 */
#include "editor/model/io/stitchfiles/StitchFilter.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"

BOOL CStitchFilter::Import(CArchive&, CMorvSew*) {
    return FALSE;
}

BOOL CStitchFilter::Export(CArchive&, const CMorvSew*) {
    return FALSE;
}

BOOL ImportStitchFile(CStitchFilter& filter, const char* path, CMorvSew& sew) {
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load);
        return filter.Import(ar, &sew);
    } catch (const CException&) {
        return FALSE;
    }
}

BOOL ExportStitchFile(CStitchFilter& filter, const char* path, const CMorvSew& sew) {
    try {
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        CArchive ar(&file, CArchive::store);
        if (!filter.Export(ar, &sew)) {
            // The archive goes first, so that its buffered bytes are dropped and not flushed into
            // the abandoned file.
            ar.Abort();
            file.Abort();
            return FALSE;
        }
        // Archive before file: closing it flushes the last bytes, which needs the file open. A
        // failure in either close lands in the catch, so TRUE means both succeeded.
        ar.Close();
        file.Close();
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    }
}
