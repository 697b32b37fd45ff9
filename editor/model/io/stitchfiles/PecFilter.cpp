/*
 * Checks the signature and version, lets CMExeEmb read the block behind them, and decodes its
 * first sew block with that block's own colours.
 */
#include "editor/model/io/stitchfiles/PecFilter.h"

#include "editor/model/io/stitchfiles/MorvSew.h"

#include "charts/MExeEmb.h"
#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"

#include <cstring>

BOOL CPecFilter::ImportPec(CArchive& ar, CMorvSew* sew, int* error) {
    *error = 0;
    m_Status = CodingStatus::Invalid;
    char signature[4], version[4];
    if (ar.Read(signature, 4) < 4 || ar.Read(version, 4) < 4)
        return FALSE;
    if (std::memcmp(signature, "#PEC", 4) != 0)
        return FALSE;
    if (std::memcmp(version, "0001", 4) != 0) {
        *error = 1;
        return FALSE;
    }
    ar.Flush();
    // The archive may have buffered past the eight bytes already read, so it is flushed and the
    // file set just behind them.
    ar.GetFile()->Seek(8, CFile::begin);
    CMExeEmb block;
    block.SerializePEC(ar);

    sew->SetStartPoint(0, 0);
    const CMExeEmb::SewBlock& codes = block.GetSewBlock(0);
    return sew->DecodePecBytes(codes.codes.data(), int(codes.codes.size()), codes.flag, codes.colors.data(),
                               int(codes.colors.size()), &m_Status);
}
