// CHatchtone: the line-hatch engine. A picture becomes straight hatch lines that follow its tones,
// in one thread colour or in four, each colour at its own angle.
//
// The caller's order: SetBmpImg, SetParam, MakeColorStitch or MakeMonoStitch, then GetRLines any
// number of times until the next computation. The integer results say only whether anything was
// computed; the callers may ignore them.
//
// How the lines are laid: the cut-out is resampled to ten cells per millimetre over the area, so
// one cell is one output unit (0.1 mm). Hatch lines run at the angle (degrees counter-clockwise
// from the x axis, as seen on the page), one every 1 / density mm; line i is lit where the
// darkness, averaged over one line spacing around it, exceeds the threshold (k + 0.5) / 8, k the
// i-th entry of 0, 4, 2, 6, 1, 5, 3, 7. A flat grey g thus lights about (255 - g) / 255 of the
// lines. Stretches shorter than half the length are dropped, gaps shorter than the length along a
// line bridged. The stretches are then sewn one after another, each from its end nearest to where
// the last ended, with a point every length mm; one that starts within one length across the
// tone is joined by that stitch, so that a patch of neighbouring lines is sewn as one polyline.
// Specks sewn alone give back the thread the joins add, shortest first. In four colours the picture is first dithered onto the colours and
// white; a colour's darkness is the share of its cells, and its lines run at angle + 45 (k - 1).
#pragma once

#include "photolines/bitmap/BitmapEx.h"
#include "photolines/lines/RotateLine.h"

#include <memory>
#include <vector>

class CHatchtone {
public:
    CHatchtone();
    ~CHatchtone();
    CHatchtone(const CHatchtone&) = delete;
    CHatchtone& operator=(const CHatchtone&) = delete;

    // 24-bit blue-green-red rows, bottom-up, each padded to a multiple of 4 bytes; copied. The
    // mask (24-bit rows of maskWidth x maskHeight, 0 meaning the cut-out's size) is laid over the
    // whole cut-out by scaling; a null mask means none. colour: 1 four colours, 0 one.
    int SetBmpImg(const BYTE* rows, const BYTE* maskRows, int width, int height, int colour, int maskWidth = 0,
                  int maskHeight = 0);
    // Length (mm) between points, density (lines per mm), angle (whole degrees), the area's height
    // and width (whole mm) and, in four colours, the four colours.
    int SetParam(double length, double density, int angle, int height, int width, const RGBQUAD* colours);
    int MakeColorStitch(int unused);
    int MakeMonoStitch();
    // The last result; owned by the engine, valid until the next computation.
    RotateLines* GetRLines() { return &m_lines; }

    // Our own, for the tests: the number of hatch lines the last computation crossed the area
    // with, per group.
    int GetLineCount(int group) const {
        return group >= 0 && group < int(m_lineCounts.size()) ? m_lineCounts[size_t(group)] : 0;
    }
    // The length of the lit stretches of a group, in output units, before gaps are bridged and
    // stretches joined: the tone the picture asks for.
    double GetLitLength(int group) const {
        return group >= 0 && group < int(m_litLengths.size()) ? m_litLengths[size_t(group)] : 0.0;
    }

    struct Grid;

private:
    struct Piece {
        CFLPoint a, b;
    };
    // The pieces sewn in polylines; alone gets the pieces sewn as a polyline of their own.
    std::vector<std::vector<CFLPoint>> Chain(const Grid& grid, const std::vector<Piece>& pieces, double step,
                                             std::vector<int>* alone);
    // Lays the lines of one darkness grid (0 to 255 per cell) into a new group.
    void LayGroup(const Grid& grid, int colourIndex, double angleDegrees);
    int Compute(bool colour);
    void ClearResult();

    CBitmapEx m_picture;
    CBitmapEx m_mask;
    bool m_hasMask = false;
    double m_length = 2.0;
    double m_density = 4.5;
    int m_angle = 0;
    int m_widthMM = 0;
    int m_heightMM = 0;
    RGBQUAD m_colours[4]{};
    bool m_hasColours = false;

    RotateLines m_lines;
    std::vector<RotateLineGroup> m_groups;
    std::vector<std::unique_ptr<CFLPointArray[]>> m_groupLines;
    std::vector<int> m_lineCounts;
    std::vector<double> m_litLengths;
};
