// What the road tests share: a letter as the dialogs make it, the needle moves a machine file holds, and a
// sewn design written to a DST file and read back.
#pragma once

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/StitchFilter.h"
#include "editor/model/lettering/Letter.h"
#include "stitch/model/Sew.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

// The letter the text and monogram dialogs make: every attribute from the editor's new-letter defaults.
inline std::unique_ptr<CLetter> RoadLetter(const CLetter& d, WORD code, int fontId, float size) {
    return std::make_unique<CLetter>(
        nullptr, code, fontId, size, 0.0f, 0.0f, 0.0f, d.m_RegionDensity, d.m_RegionColor, d.m_RegionKind,
        d.m_RegionUndersew, d.m_RegionUndersewType, d.m_RegionUndersewDens, d.m_RegionFillFrequency,
        d.m_RegionFillPitch, d.m_RegionFillTurningType, d.m_RegionHalfStitch, d.m_RegionTilePat,
        d.m_RegionTileWidth, d.m_RegionTileHeight, d.m_RegionTileOffsetDir, d.m_RegionTileRowOffset,
        d.m_RegionTileColumnOffset, d.m_RegionTileDir, d.m_RegionTileMirrorX, d.m_RegionTileMirrorY,
        d.m_RegionTileUseStepPitchFrequency, d.m_FigOutlines, d.m_FigOutlineDirs, d.m_Outline,
        d.m_DeformOutline, d.m_RegionSew, d.m_LineSew, d.m_LineKind, d.m_LineColor, d.m_LineUndersew,
        d.m_LineZigzagWidth, d.m_LineZigzagDensity, d.m_LineHalfStitch, d.m_LineZigzagSharpCornerType,
        d.m_LineRunPitch, d.m_LineRunTime, d.m_LineTriplePitch, d.m_LineMotifPat, d.m_LineMotifWidth,
        d.m_LineMotifHeight, d.m_LineMotifHArrange, d.m_LineMotifVArrange, d.m_LineMotifOffset,
        d.m_LineMotifInterval, d.m_LineMotifRunPitch, d.m_LineMotifStartEnd, d.m_LineEV, d.m_LineEVInterval,
        d.m_LineEVStroke, d.m_LineEVPitch, d.m_LineEVRunTime, d.m_LineEVStrokeTime, d.m_LineEVArrange,
        d.m_LineStemWidth, d.m_LineStemSpace, d.m_LineStemAngle, d.m_LineStemType, d.m_LineStemStartEnd,
        d.m_LineCandleDensity, d.m_LineCandleSize, d.m_LineCandleSpace, d.m_LineCandleStartEnd,
        d.m_RegionPullCompensation);
}

struct RoadNeedleMove {
    CPoint from, to;
    bool operator==(const RoadNeedleMove&) const = default;
};

inline void PrintTo(const RoadNeedleMove& m, std::ostream* os) {
    *os << "(" << m.from.x << "," << m.from.y << ")-(" << m.to.x << "," << m.to.y << ")";
}

// The stitched moves of the needle, moved by offset; moves that go nowhere left out.
inline std::vector<RoadNeedleMove> RoadNeedleMoves(const CSew& sew, CPoint offset) {
    std::vector<RoadNeedleMove> moves;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        if (seg.GetType() != SewSegStitch)
            continue;
        const CPoints pts = seg.GetPoints();
        CPoint prev;
        for (int k = 0; k < pts.GetSize(); ++k) {
            CPoint p;
            pts.GetAt(k, &p);
            p = CPoint(p.x + offset.x, p.y + offset.y);
            if (k > 0 && p != prev)
                moves.push_back({prev, p});
            prev = p;
        }
    }
    return moves;
}

// The stitches written to a DST file at path and read back: the needle moves written (with the
// machine file's opening jump to the first point and the reader's clean-up of zero moves and of
// the first move after a jump) and those read, in design coordinates.
inline void RoadThroughDst(const CSew& sew, const std::filesystem::path& path,
                           std::vector<RoadNeedleMove>& written, std::vector<RoadNeedleMove>& read) {
    CMorvSew stitches;
    stitches.m_Sew = sew;
    CRect box;
    sew.GetMinRect(&box, 1);
    stitches.m_Mask = CMask(box.left, box.bottom, box.Width(), box.Height(), 0, 0, 0, 0);
    CDstFilter dst;
    ASSERT_TRUE(ExportStitchFile(dst, path.string().c_str(), stitches));
    CMorvSew back;
    ASSERT_TRUE(ImportStitchFile(dst, path.string().c_str(), back));
    CSew cleaned;
    CPoints opening;
    opening.Add(sew.GetStartPoint());
    opening.Add(sew.GetStartPoint());
    cleaned.Append(CSewSeg(SewSegFeed, sew.GetAt(0).GetColor(), opening, 1));
    for (int i = 0; i < sew.GetSize(); ++i)
        cleaned.Append(sew.GetAt(i));
    cleaned.AddTFDSpecTransaction();
    written = RoadNeedleMoves(cleaned, CPoint(0, 0));
    read = RoadNeedleMoves(back.m_Sew, CPoint(box.left, box.bottom));
}
