// CRotateLine: colouring and drawing the placed strokes. Each stroke's colour is measured across it
// on the picture and compared with what the preview already shows there; the thread colour that
// brings the preview closest to the picture is drawn into the preview and the stroke's ends are
// kept in that colour's list. The drawing primitives serve the jump-reducing path too.
#include "photolines/lines/RotateLine.h"

#include "photolines/lines/internal/LineMath.h"

#include <algorithm>
#include <cmath>

using namespace toneplot;

namespace {

// Compared with ColorDistance2 in CheckAroundColor: a thread closer to the background than this is
// treated as background when the background is not sewn.
constexpr double kLikeBackground = 0.01171875;

} // namespace

// Rebuilds every stroke list and the preview from the direction and strength fields, W by H values
// each, stored row by row. Returns the path length of the strokes kept, or 0 on bad input or when
// the canvas cannot be made.
double CRotateLine::DecideColorForRotateLine(RotateLineParam* param, int W, int H, double* directions,
                                             int* strengths) {
    if (!param || W <= 0 || H <= 0 || !directions || !strengths)
        return 0;
    m_nProgress = 0;
    // The route sizes are created on the first jump-reducing run and only cleared on later ones.
    // ConnectLines reads them to find where one route ends.
    if (param->reduceJumps && !m_hasBlockSizes) {
        m_blockSizes.assign(size_t(m_nUseColor), {});
        m_hasBlockSizes = true;
    }
    // Strokes of an earlier run have to go first, since drawing only ever adds to these lists or
    // merges into them.
    for (int i = 0; i < m_nUseColor; ++i) {
        m_pLinePoints[size_t(i)].RemoveAll();
        if (param->reduceJumps)
            m_blockSizes[size_t(i)].clear();
    }
    CBitmapEx canvas;
    canvas.AllocTrueBMP(Trunc(W * param->previewScale), Trunc(H * param->previewScale), m_colorBlank.rgbRed);
    if (!canvas.GetDIB() || canvas.GetWidth() <= 0 || canvas.GetHeight() <= 0)
        return 0;
    if (param->reduceJumps) {
        // The jump-reducing path works on a copy of the strengths, so nothing it writes there
        // reaches the caller's array.
        std::vector<int> copy(strengths, strengths + size_t(W) * size_t(H));
        ConvertToRotateLineJumpReduction(param, canvas, W, H, directions, copy.data());
    } else {
        ConvertToRotateLineStitchQuality(param, canvas, W, H, directions, strengths);
    }
    // The strokes are drawn on a local canvas, which takes the place of the old preview only once
    // it is complete.
    m_bmpRLINE.FreeBMP();
    m_bmpRLINE.SetMembers(canvas);
    return TotalPath(param->lineLength, param->useBackground, param->useFlags);
}

// Offers every position to DrawDeg, row by row. The order matters: each stroke is drawn at once,
// and the colour choice for later strokes nearby takes it into account.
void CRotateLine::ConvertToRotateLineStitchQuality(RotateLineParam* param, CBitmapEx& canvas, int W, int H,
                                                   double* directions, int* strengths) {
    std::vector<RGBQUAD> colours;
    std::vector<int> indices;
    MakeRunList(param, false, colours, indices);
    // The last entry of the run list is used as the background's position; an empty list gives -1.
    const int backPos = int(colours.size()) - 1;
    const int step = ProgressStep();
    int overlaps = 0;
    for (int y = 0; y < H; ++y) {
        ++m_nProgress;
        if (m_nProgress % step == 0)
            ShowProgress();
        for (int x = 0; x < W; ++x) {
            const size_t at = size_t(y) * size_t(W) + size_t(x);
            // A strength of -1 marks a position without a stroke.
            if (strengths[at] == -1)
                continue;
            // The final 1 forces drawing, so a stroke covers whatever is below it regardless of
            // the colours' order in the run.
            DrawDeg(param, canvas, W, H, x, y, directions[at], strengths[at], overlaps, colours.data(),
                    int(colours.size()), backPos, indices.data(), 1);
        }
    }
}

// Handles one stroke centred on (x, y): works out its length, has a colour chosen, then has it
// drawn and stored. The direction is in radians.
void CRotateLine::DrawDeg(RotateLineParam* param, CBitmapEx& canvas, int W, int H, int x, int y, double direction,
                          int strength, int& overlaps, RGBQUAD* colours, int count, int backPos, int* indices,
                          int force) {
    int L = param->lineLength;
    if (!param->placeLines) {
        if (strength < param->strengthThreshold)
            return;
        // Without placeLines the strength sets the length. With lineLength 20, threshold 40 and
        // step 10, a strength of 75 gives 35 / 10 = 3 more, so 23. The step is held at 1 or more
        // against division by zero.
        L = (strength - param->strengthThreshold) / std::max(1, param->strengthStep) + param->lineLength;
    }
    const double cosine = std::cos(direction), sine = std::sin(direction);
    // Half the stroke's extent on each axis, with sign; the stroke runs from the centre minus this
    // to the centre plus this.
    const double ex = cosine * L * 0.5, ey = L * sine * 0.5;
    const double tangent = std::tan(direction);
    RGBQUAD colour;
    int tableIndex = m_nBackIndex;
    // With no colours to choose from, the stroke is drawn in a grey that darkens with strength and
    // starts over at 256: a strength of 300 gives 255 - 44 = 211.
    if (count <= 0) {
        const BYTE grey = BYTE(255 - strength % 256);
        colour = RGBQUAD{grey, grey, grey, 0};
    } else {
        int red, green, blue;
        const int p = CheckAroundColor(param, canvas, L, x, y, W, H, ex, ey, direction, tangent, sine, cosine, red,
                                       green, blue, colours, count, backPos);
        // No colour was found, or the stroke is too short to measure; it is then neither drawn nor
        // stored.
        if (p < 0)
            return;
        colour = colours[p];
        // p is a position in the run list; the stroke lists are indexed by the colour table, so it
        // is translated here.
        tableIndex = indices[p];
    }
    DrawPreview(param, canvas, W, H, x, y, ex, ey, tableIndex, direction, tangent, colour, overlaps, force);
}

// Sums picture and canvas colours in a band along the stroke, works out the colour the stroke
// would need, and returns the position of the thread chosen for it, or a negative number for none.
int CRotateLine::CheckAroundColor(RotateLineParam* param, CBitmapEx& canvas, int length, int x, int y, int W, int H,
                                  double ex, double ey, double /*direction*/, double tangent, double sine,
                                  double cosine, int& red, int& green, int& blue, RGBQUAD* colours, int count,
                                  int backPos) {
    const double s = param->previewScale;
    // Shifts to the middle of the block of preview pixels that stands for one picture pixel. At
    // scale 3, x = 10 gives 30 - (-1) = 31, the middle of 30 to 32.
    const int o = Trunc(-s / 2);
    const int cx = Trunc(x * s) - o, cy = Trunc(y * s) - o;
    int canvasRed = 0, canvasGreen = 0, canvasBlue = 0, pictureRed = 0, pictureGreen = 0, pictureBlue = 0;
    double cf = 0, cs = 0, ct = 0, pf = 0, ps = 0, pt = 0;
    int canvasCount = 0, pictureCount = 0;
    // The first pair is the position in the picture, the second the same spot in the preview. The
    // two zeros select RGB sums for both.
    const auto sample = [&](long long px, long long py, long long qx, long long qy) {
        CalcAroundColor(canvas, int(qx), int(qy), int(px), int(py), W, H, canvasRed, canvasGreen, canvasBlue, pictureRed,
                        pictureGreen, pictureBlue, cf, cs, ct, pf, ps, pt, 0, 0, sine, cosine, canvasCount,
                        pictureCount, param->colorSampleWidth, s);
    };
    long long n;
    // Stepping along the longer axis meets each row or column of the stroke once and leaves no
    // gaps. It also keeps the division by the tangent in the other branch away from zero.
    if (std::fabs(ey) < std::fabs(ex)) {
        n = Round(ex);
        if (n != 0)
            for (long long i = -std::llabs(n); i <= std::llabs(n); ++i) {
                const long long j = Round(tangent * double(i));
                sample(x + i, y + j, Round(double(i) * s + cx), Round(double(j) * s + cy));
            }
    } else {
        n = Round(ey);
        if (n != 0)
            for (long long i = -std::llabs(n); i <= std::llabs(n); ++i) {
                const long long j = Round(double(i) / tangent);
                sample(x + j, y + i, Round(double(j) * s + cx), Round(double(i) * s + cy));
            }
    }
    if (n == 0) {
        // Too short to sample: the estimate is the picture's own colour there.
        const RGBQUAD c = m_bmpRSP.GetColorDot(x, y);
        red = c.rgbRed;
        green = c.rgbGreen;
        blue = c.rgbBlue;
        return -1;
    }
    // At least 1, as both are divisors below. C stays as it is, since 0 means that nothing has
    // been drawn here yet.
    const int P = std::max(pictureCount, 1), C = canvasCount, Lw = std::max(length, 1);
    if (C < 1) {
        red = pictureRed / P;
        green = pictureGreen / P;
        blue = pictureBlue / P;
    } else {
        // The colour that, laid over L pixels beside the C already drawn, brings their mean to the
        // picture's.
        const auto estimate = [&](int picture, int drawn) {
            // Solves (Lw * e + drawn) / (Lw + C) = picture / P for e. With Lw = 10, C = 5, a
            // picture mean of 100 and drawn pixels summing to 800, e = (1500 - 800) / 10 = 70.
            // Over strong neighbours the result can leave 0 to 255, which is why it stays an int.
            return RoundInt((double(Lw + C) * (double(picture) / P) - drawn) / Lw);
        };
        red = estimate(pictureRed, canvasRed);
        green = estimate(pictureGreen, canvasGreen);
        blue = estimate(pictureBlue, canvasBlue);
    }
    const int candidates = count - (param->useBackground ? 1 : 0);
    // The decision is made in RGB whatever the selector: only that one is defined for it.
    int p = m_bmpTool.CompColor(red, green, blue, 0, candidates, colours);
    // When the background is not sewn, a thread almost equal to it would cost stitches for nothing
    // visible, so the choice switches to the background entry.
    if (p >= 0 && !param->useBackground && p != backPos && backPos >= 0 &&
        m_bmpTool.ColorDistance2(colours[backPos], colours[p]) < kLikeBackground)
        p = backPos;
    return p;
}

// Adds the colours across the stroke at one of its points. The picture and canvas totals and
// counts are added to, never reset, so the caller must start them at zero.
void CRotateLine::CalcAroundColor(CBitmapEx& canvas, int cx, int cy, int x, int y, int W, int H, int& canvasRed,
                                  int& canvasGreen, int& canvasBlue, int& pictureRed, int& pictureGreen,
                                  int& pictureBlue, double& canvasFirst, double& canvasSecond, double& canvasThird,
                                  double& pictureFirst, double& pictureSecond, double& pictureThird, double, double,
                                  double sine, double cosine, int& canvasCount, int& pictureCount, BYTE halfWidth,
                                  double s) {
    const int canvasWidth = Trunc(W * s), canvasHeight = Trunc(H * s);
    BYTE* pictureBits = m_bmpRSP.FindBitmapBits();
    BYTE* canvasBits = canvas.FindBitmapBits();
    if (!pictureBits || !canvasBits)
        return;
    const bool across = std::fabs(sine) > std::fabs(cosine);
    // Scaled by the angle so that a slanted band does not get wider than a straight one: a half
    // width of 3 at 45 degrees gives 2.12, rounded to 2, so five pixels.
    const long long b = Round(halfWidth * (across ? sine : cosine));
    // b is negative for some directions. The step takes its sign, so that k always arrives at b;
    // with b = 0 only the centre is read.
    const long long step = b >= 0 ? 1 : -1;
    // k runs from -b to +b; the band is horizontal for a mostly vertical stroke.
    for (long long k = -b;; k += step) {
        const long long px = across ? x + k : x, py = across ? y : y + k;
        const long long qx = across ? cx + k : cx, qy = across ? cy : cy + k;
        // W and H are the caller's idea of the size. The bitmap's own size is tested too, as the
        // pixel is then read straight from memory.
        if (px >= 0 && px < W && py >= 0 && py < H && px < m_bmpRSP.GetWidth() && py < m_bmpRSP.GetHeight())
            pictureCount += CalcEachAroundColor(pictureBits, m_bmpRSP.GetStride(), int(px), int(py), W, H, pictureRed,
                                                pictureGreen, pictureBlue, pictureFirst, pictureSecond, pictureThird,
                                                1, 0);
        // The centre is left out on the canvas because the new stroke will cover it; only what
        // remains visible beside it may influence the colour. Blank canvas pixels are not counted
        // either, unlike those of the picture.
        if (k != 0 && qx >= 0 && qx < canvasWidth && qy >= 0 && qy < canvasHeight && qx < canvas.GetWidth() &&
            qy < canvas.GetHeight())
            canvasCount += CalcEachAroundColor(canvasBits, canvas.GetStride(), int(qx), int(qy), canvasWidth,
                                               canvasHeight, canvasRed, canvasGreen, canvasBlue, canvasFirst,
                                               canvasSecond, canvasThird, 0, 0);
        if (k == b)
            break;
    }
}

// Adds one pixel to the totals and returns 1, or returns 0 if it was left out, so that callers can
// add the result to their pixel count.
int CRotateLine::CalcEachAroundColor(BYTE* bits, int stride, int x, int y, int width, int height, int& red,
                                     int& green, int& blue, double& first, double& second, double& third,
                                     int includeBlank, int space) {
    if (x < 0 || x >= width || y < 0 || y >= height)
        return 0;
    // Three bytes per pixel in the order blue, green, red, which is also the order of RGBQUAD's
    // members.
    const BYTE* p = bits + size_t(y) * size_t(stride) + 3 * size_t(x);
    RGBQUAD c{p[0], p[1], p[2], 0};
    if (!includeBlank && m_bmpTool.CompRGB(c, m_colorBlank))
        return 0;
    double a, b, d;
    switch (space) {
    case 1:
        m_bmpTool.RGB2HSI(c, &a, &b, &d);
        break;
    case 2:
        m_bmpTool.RGB2LUV(c, &a, &b, &d);
        break;
    case 3:
        m_bmpTool.RGB2LAB(c, &a, &b, &d);
        break;
    // Plain RGB goes into the three integer sums; the other colour spaces use the three double
    // sums instead.
    default:
        red += c.rgbRed;
        green += c.rgbGreen;
        blue += c.rgbBlue;
        return 1;
    }
    first += a;
    second += b;
    third += d;
    return 1;
}

// Turns a stroke from picture to preview coordinates, clips it, stores its ends in the list of its
// colour and draws it.
void CRotateLine::DrawPreview(RotateLineParam* param, CBitmapEx& canvas, int W, int H, int x, int y, double ex,
                              double ey, int tableIndex, double /*direction*/, double tangent, RGBQUAD colour,
                              int& overlaps, int force) {
    const double s = param->previewScale;
    // The middle of the block of preview pixels belonging to this picture pixel: x = 10 at scale 3
    // gives 31.5.
    const float gx = float(x * s + s / 2), gy = float(y * s + s / 2);
    float x1, y1, x2, y2;
    int byX;
    if (std::fabs(ey) < std::fabs(ex)) {
        // A stroke that rounds to no length is left out. In the branch below, the same test comes
        // before the division by the tangent.
        if (Round(ex) == 0)
            return;
        x1 = float(gx - ex);
        y1 = float(gy - tangent * ex);
        x2 = float(gx + ex);
        y2 = float(gy + tangent * ex);
        byX = 1;
    } else {
        if (Round(ey) == 0)
            return;
        // ey / tangent is the horizontal half extent again. For a nearly vertical stroke the
        // tangent is huge and the quotient close to 0.
        x1 = float(gx - ey / tangent);
        y1 = float(gy - ey);
        x2 = float(gx + ey / tangent);
        y2 = float(gy + ey);
        byX = 0;
    }
    CFLPoint start, end;
    SetStartEndPoint(x1, y1, x2, y2, RoundInt(W * s), RoundInt(H * s), start, end, byX);
    // Background strokes that are not sewn are still drawn, so the preview shows them to later
    // colour choices, but their ends are not stored.
    if (m_nUseColor > 0 && tableIndex >= 0 && tableIndex < m_nUseColor &&
        (param->useBackground || tableIndex != m_nBackIndex)) {
        if (param->mergeStrokes) {
            // OptimizeNew gets copies of the ends. The stored stroke may grow by merging, while
            // the one drawn below keeps its own length.
            OptimizeNew(m_pLinePoints[size_t(tableIndex)], start, end, param->mergeTolerance);
        } else {
            m_pLinePoints[size_t(tableIndex)].Add(start, 1);
            m_pLinePoints[size_t(tableIndex)].Add(end, 1);
        }
    }
    DrawEachDot(canvas, start, end, Trunc(W * s), Trunc(H * s), colour, overlaps, param->placeLines, force);
}

// Puts the ends in rising order along the stroke's longer axis and cuts the stroke at the borders
// of the preview.
void CRotateLine::SetStartEndPoint(float x1, float y1, float x2, float y2, int width, int height, CFLPoint& start,
                                   CFLPoint& end, int byX) {
    if (byX ? x1 > x2 : y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const float X = float(width - 1), Y = float(height - 1);
    // A stroke parallel to an axis can simply be clamped. Its slope would be 0 or infinite, and
    // the cuts below divide by it or multiply with it.
    if (x2 == x1 || y2 == y1) {
        x1 = std::clamp(x1, 0.0f, X);
        x2 = std::clamp(x2, 0.0f, X);
        y1 = std::clamp(y1, 0.0f, Y);
        y2 = std::clamp(y2, 0.0f, Y);
    } else {
        const float w = (y2 - y1) / (x2 - x1);
        // The end moves along the line and not just sideways, which keeps the angle: (-2,1) to
        // (4,4) has slope 0.5 and is cut to start at (0,2).
        if (x1 < 0) {
            y1 = y2 - x2 * w;
            x1 = 0;
        }
        if (x2 < 0) {
            y2 = y1 - w * x1;
            x2 = 0;
        }
        if (x1 >= float(width)) {
            y1 = y2 - w * (x2 - X);
            x1 = X;
        }
        if (x2 >= float(width)) {
            y2 = y1 + w * (X - x1);
            x2 = X;
        }
        // Comes after the cuts in x and works on their results. (2,-1) to (6,3) has slope 1 and
        // now starts at (3,0).
        if (y1 < 0) {
            y1 = 0;
            x1 = x2 - y2 / w;
        }
        if (y2 < 0) {
            y2 = 0;
            x2 = x1 - y1 / w;
        }
        if (y1 >= float(height)) {
            y1 = Y;
            x1 = x2 - (y2 - Y) / w;
        }
        if (y2 >= float(height)) {
            x2 = x1 + (Y - y1) / w;
            y2 = Y;
        }
    }
    start = FLPoint(x1, y1);
    end = FLPoint(x2, y2);
}

// Draws a line one pixel wide, both ends included. The position across is worked out from the line
// equation at each step, so rounding errors do not add up. Pixels outside the bounds are skipped
// one by one.
void CRotateLine::DrawEachDot(CBitmapEx& canvas, CFLPoint start, CFLPoint end, int width, int height,
                              RGBQUAD colour, int& overlaps, int precedence, int force) {
    BYTE* bits = canvas.FindBitmapBits();
    // The dots are written as three bytes each, so other bitmap depths are refused.
    if (!bits || canvas.GetBitCount() != 24)
        return;
    // The canvas may be smaller than the bounds it is drawn with: it bounds them too.
    width = std::min(width, canvas.GetWidth());
    height = std::min(height, canvas.GetHeight());
    const int stride = canvas.GetStride();
    const double dx = double(end.x) - start.x, dy = double(end.y) - start.y;
    if (std::fabs(dy) < std::fabs(dx)) {
        const long long first = Round(start.x), last = Round(end.x), s = dx > 0 ? 1 : -1;
        for (long long X = first;; X += s) {
            if (X >= 0 && X < width) {
                const long long Y = Round(dy * (double(X) - start.x) / dx + start.y);
                if (Y >= 0 && Y < height)
                    DrawEachDot2(bits, stride, int(X), int(Y), colour, overlaps, precedence, force);
            }
            // The second test limits the walk to about a million pixels if the ends lie extremely
            // far apart.
            if (X == last || std::llabs(X - first) > 1000000)
                break;
        }
    } else if (dy != 0) {
        const long long first = Round(start.y), last = Round(end.y), s = dy > 0 ? 1 : -1;
        for (long long Y = first;; Y += s) {
            if (Y >= 0 && Y < height) {
                const long long X = Round(dx * (double(Y) - start.y) / dy + start.x);
                if (X >= 0 && X < width)
                    DrawEachDot2(bits, stride, int(X), int(Y), colour, overlaps, precedence, force);
            }
            if (Y == last || std::llabs(Y - first) > 1000000)
                break;
        }
    }
}

// Writes one pixel; the caller has already checked that it lies inside the bitmap. Without
// precedence it is simply overwritten, in black when there are no colours in use.
void CRotateLine::DrawEachDot2(BYTE* bits, int stride, int x, int y, RGBQUAD colour, int& overlaps, int precedence,
                               int force) {
    BYTE* p = bits + size_t(y) * size_t(stride) + 3 * size_t(x);
    if (!precedence) {
        const RGBQUAD c = m_nUseColor > 0 ? colour : RGBQUAD{0, 0, 0, 0};
        p[0] = c.rgbBlue;
        p[1] = c.rgbGreen;
        p[2] = c.rgbRed;
        return;
    }
    const RGBQUAD old{p[0], p[1], p[2], 0};
    // Counted whether or not the new colour is then written.
    if (!m_bmpTool.CompRGB(old, m_colorBlank))
        ++overlaps;
    // Later colours of the run cover earlier ones; a blank pixel is not in the run at all.
    if (force || GetTmpLumIndex(old, m_nTmpUseColor, m_pTmpUseIndex.data()) <
                     GetTmpLumIndex(colour, m_nTmpUseColor, m_pTmpUseIndex.data())) {
        p[0] = colour.rgbBlue;
        p[1] = colour.rgbGreen;
        p[2] = colour.rgbRed;
    }
}

// Adds a stroke to a colour's list, first taking in stored strokes that overlap it on the same
// line. A stroke taken in is removed, and the new one is lengthened to cover it.
void CRotateLine::OptimizeNew(CFLPointArray& strokes, CFLPoint start, CFLPoint end, int tolerance) {
    for (int i = 0; i < strokes.GetSize() - 1; i += 2) {
        const CFLPoint a1 = strokes.GetAt(i), a2 = strokes.GetAt(i + 1);
        const int f = OptimizePoints(a1, a2, start, end, tolerance);
        // Bits 1 and 2 say that a1 or a2 lies on the new stroke, bits 4 and 8 that its start or
        // end lies in the old one. For old (0,0)-(10,0) and new (6,0)-(16,0) the result is 2 + 4,
        // so the start moves to a1 and the stroke becomes (0,0)-(16,0).
        if ((f & 1) && (f & 4))
            start = a2;
        else if ((f & 1) && (f & 8))
            end = a2;
        else if ((f & 2) && (f & 4))
            start = a1;
        else if ((f & 2) && (f & 8))
            end = a1;
        if (f & 3) {
            // The second point goes first, so that index i still names the first one.
            strokes.RemoveAt(i + 1);
            strokes.RemoveAt(i);
        }
    }
    strokes.Add(start, 1);
    strokes.Add(end, 1);
}

// Returns the overlap bits that OptimizeNew reads, or 0 if the strokes are not to be merged. The
// cheap box test comes first and turns away strokes that lie apart.
int CRotateLine::OptimizePoints(CFLPoint a1, CFLPoint a2, CFLPoint b1, CFLPoint b2, int tolerance) {
    float aMaxX, aMinX, aMaxY, aMinY, bMaxX, bMinX, bMaxY, bMinY;
    XYMaxMin(a1, a2, aMaxX, aMinX, aMaxY, aMinY);
    XYMaxMin(b1, b2, bMaxX, bMinX, bMaxY, bMinY);
    if (aMaxX < bMinX || bMaxX < aMinX || aMaxY < bMinY || bMaxY < aMinY)
        return 0;
    // Vertical strokes have no finite slope: their points never lie on a line of it.
    const double slopeA = (double(a2.y) - a1.y) / (double(a2.x) - a1.x);
    const double slopeB = (double(b2.y) - b1.y) / (double(b2.x) - b1.x);
    const double interceptA = a1.y - a1.x * slopeA, interceptB = b1.y - b1.x * slopeB;
    // The heights compared are those at x = 0, so far from the left edge this is strict: slopes 1
    // and 1.01 through (100,100) give intercepts 0 and -1 and are not merged.
    if (std::fabs(interceptA - interceptB) > 0.5)
        return 0;
    // Slopes have no sense of direction, so falling ones are moved into the upper half: a slope of
    // -1 gives 135.
    auto degrees = [](double slope) {
        const double d = std::atan(slope) * 180 / kPi;
        return d < 0 ? d + 180 : d;
    };
    if (std::fabs(degrees(slopeA) - degrees(slopeB)) > tolerance)
        return 0;
    const int t = IsPointOnLine(a1, slopeB, interceptB, bMaxX, bMinX, bMaxY, bMinY);
    const int u = IsPointOnLine(a2, slopeB, interceptB, bMaxX, bMinX, bMaxY, bMinY);
    // Here the old stroke lies on the new one with both ends, giving 3, or with neither, giving 0.
    // A 3 has it removed without changing the new stroke.
    if (t == u)
        return t + 2 * u;
    // A box test is enough, because slope and intercept have already been found to agree.
    const auto inA = [&](CFLPoint p) { return p.x >= aMinX && p.x <= aMaxX && p.y >= aMinY && p.y <= aMaxY; };
    if (inA(b1))
        return 4 + t + 2 * u;
    if (inA(b2))
        return 8 + t + 2 * u;
    return 0;
}

// Returns 1 if the point is less than half a pixel above or below the line and inside the stroke's
// box, otherwise 0. A NaN from a vertical slope fails the comparison and gives 0.
int CRotateLine::IsPointOnLine(CFLPoint p, double slope, double intercept, float maxX, float minX, float maxY,
                               float minY) {
    const double lineY = slope * p.x + intercept;
    return std::fabs(lineY - p.y) < 0.5 && p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY ? 1 : 0;
}

void CRotateLine::XYMaxMin(CFLPoint a, CFLPoint b, float& maxX, float& minX, float& maxY, float& minY) {
    maxX = std::max(a.x, b.x);
    minX = std::min(a.x, b.x);
    maxY = std::max(a.y, b.y);
    minY = std::min(a.y, b.y);
}

// Sums the lengths of the strokes that will be sewn, in preview pixels. A short stroke counts as
// minimum: with a minimum of 20, strokes of 12 and 35 give 55. Without useFlags the result is 0.
double CRotateLine::TotalPath(int minimum, int includeBackground, int* useFlags) {
    double total = 0;
    for (int i = 0; i < m_nUseColor && m_pLinePoints; ++i) {
        if (!useFlags || !useFlags[i] || (i == m_nBackIndex && !includeBackground))
            continue;
        const CFLPointArray& strokes = m_pLinePoints[size_t(i)];
        const CFLPoint* p = strokes.GetData();
        for (int k = 0; k + 1 < strokes.GetSize(); k += 2)
            total += std::max(float(minimum), p[k].Distance(p[k + 1]));
    }
    return total;
}
