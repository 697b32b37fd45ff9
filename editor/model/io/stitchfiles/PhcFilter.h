// CPhcFilter: PHC embroidery files ("#PHC"), read only: sections of blocks, each block a machine
// stitch block with its colours and its own placement (offset, scale, mirroring, rotation); the
// header may repeat the whole design in a grid and turn it.
#pragma once

#include "editor/model/io/stitchfiles/StitchFilter.h"

class CColData;

class CPhcFilter : public CStitchFilter {
public:
    // Blocks that carry thread codes take their thread colours from the database (which stays the
    // caller's); without one, or for codes it does not know, the blocks' machine colours.
    explicit CPhcFilter(const CColData* colData = nullptr) : m_pColData(colData) {}

    // Reads the whole file from its start, seeking the file directly.
    BOOL Import(CArchive& ar, CMorvSew* sew) override;

    // The angle of a block from its sine and cosine (each times 16384): degrees in (-360, 0].
    static int BlockAngle(int sine, int cosine);

private:
    const CColData* m_pColData;
};
