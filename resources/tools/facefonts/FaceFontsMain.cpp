// Draws the seven fonts of the face montage and writes them as minimal TrueType files
// (hd5face1.ttf to hd5face7.ttf, families "DI Revi D1" to "DI Revi D7") into the folder given.
//
// Every glyph fills the em box the way the montage fits it: its advance is the whole em (1000
// units) and its ink lies between the baseline and the ascent (1000), so a glyph fitted to a part
// rectangle fills that rectangle. Glyphs sit at U+F000 + code, as symbol faces keep them. The
// shapes are ours, made from a few parameters per part number; where two roles of one font share
// a code the first role drawn keeps it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

// The em is at once each glyph's advance, the ascent and the limit Encode clamps outlines to, and
// Mirror reflects x about its half. The shapes below spell their coordinates as plain numbers for
// an em of 1000, so changing this value alone would not rescale the drawings.
constexpr int kEm = 1000;
constexpr double kPi = std::numbers::pi;

struct Pt {
    double x, y;
};
using Poly = std::vector<Pt>;

// The point order of a contour means nothing while a glyph is being built: Encode turns each
// contour to suit its flag. TrueType fills by nonzero winding, so filled contours may overlap and
// still merge into one shape, which many of the drawings rely on.
struct Glyph {
    // Each contour with its wanted turn: filled (clockwise) or a hole (counter-clockwise).
    std::vector<std::pair<Poly, bool>> contours;
    void Fill(const Poly& p) { contours.emplace_back(p, false); }
    void Hole(const Poly& p) { contours.emplace_back(p, true); }
    void Add(const Glyph& g) { contours.insert(contours.end(), g.contours.begin(), g.contours.end()); }
};

// ---- shapes ----

Poly Ellipse(double cx, double cy, double rx, double ry, int steps = 40) {
    Poly p;
    for (int i = 0; i < steps; ++i) {
        // The contour closes itself from the last point back to the first, so the sampling stops
        // one step short of the full turn: with 40 steps the last angle is 351 degrees.
        const double t = 2 * kPi * i / steps;
        p.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return p;
}

Poly Rect(double l, double b, double r, double t) {
    return {{l, b}, {r, b}, {r, t}, {l, t}};
}

Glyph Ring(double cx, double cy, double rx, double ry, double w) {
    Glyph g;
    g.Fill(Ellipse(cx, cy, rx, ry));
    // The inner radii are held at 1 or more. With w above a radius the difference would turn
    // negative and the hole would grow again as w rises.
    g.Hole(Ellipse(cx, cy, std::max(1.0, rx - w), std::max(1.0, ry - w)));
    return g;
}

// A band of width w along a polyline (round enough for the gentle curves drawn here).
Poly Stroke(const Poly& line, double w) {
    Poly left, right;
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point is taken from its two neighbours, or from the single neighbour
        // at either end, so the band bends evenly along a curve. At a sharp corner this averaged
        // direction makes the band narrower than w.
        const Pt a = line[i == 0 ? 0 : i - 1];
        const Pt b = line[i + 1 < n ? i + 1 : n - 1];
        double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        // Neighbours that coincide leave dx and dy at zero, so both edge points fall on the line
        // itself and there is no division by zero.
        if (len > 0) {
            dx /= len;
            dy /= len;
        }
        left.push_back({line[i].x - dy * w / 2, line[i].y + dx * w / 2});
        right.push_back({line[i].x + dy * w / 2, line[i].y - dx * w / 2});
    }
    // One edge is walked forward and the other backward to give a single closed contour. The line
    // (0, 0) to (10, 0) with w = 4 becomes (0, 2), (10, 2), (10, -2), (0, -2).
    Poly out = left;
    out.insert(out.end(), right.rbegin(), right.rend());
    return out;
}

// A curve through t = 0..1 of f, sampled.
Poly Curve(const std::function<Pt(double)>& f, int steps = 24) {
    Poly p;
    // Both ends are included, so 24 steps give 25 points. Where two curves are joined into one
    // outline, the second one drops its end points for this reason.
    for (int i = 0; i <= steps; ++i)
        p.push_back(f(double(i) / steps));
    return p;
}

// The arc of a parabola from (x0, y) to (x1, y) rising by h in the middle.
Poly Arch(double x0, double x1, double y, double h) {
    // The factor 4t(1 - t) is 0 at both ends and 1 at t = 0.5, so h is the exact height in the
    // middle. A negative h makes the curve sag, as the mouth shapes use it.
    return Curve([=](double t) { return Pt{x0 + (x1 - x0) * t, y + h * 4 * t * (1 - t)}; });
}

// Reflecting reverses the turn of every contour. That does no harm, since the hole flag is copied
// along and Encode sets the turn from the flag.
Glyph Mirror(const Glyph& g) {
    Glyph m;
    for (const auto& [poly, hole] : g.contours) {
        Poly p;
        for (const Pt& q : poly)
            p.push_back({kEm - q.x, q.y});
        m.contours.emplace_back(p, hole);
    }
    return m;
}

// A small repeatable number in [0, 1) for the variations of part n.
double Vary(int role, int n, int which) {
    // The value depends on nothing but the three arguments, so each run draws the same fonts, and
    // functions that pass the same role, n and which get the same number. A new property of a part
    // needs a which of its own, or it will move in step with an existing one.
    uint32_t h = uint32_t(role * 7919 + n * 104729 + which * 1299709);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return double(h % 1000) / 1000.0;
}

// ---- the parts ----

Poly FaceContour(int n, double inset) {
    // The width comes from n % 8 and the chin from n / 8 % 8, so the faces 1 to 64 take each
    // pairing once: n = 9 gives rx 372 and chin 0.05, n = 63 gives rx 444 and chin 0.35. The inset
    // draws all four sides in by the same amount, which lets outline, hole and skin come from this
    // one curve.
    const double rx = 360 + (n % 8) * 12 - inset;
    const double chin = ((n / 8) % 8) * 0.05;
    const double top = 990 - inset, bottom = 150 + inset, cy = 560;
    return Curve(
        [=](double t) {
            const double a = 2 * kPi * t;
            const double s = std::sin(a), c = std::cos(a);
            if (s >= 0)
                return Pt{500 + rx * c, cy + (top - cy) * s};
            // Below cy the width shrinks by chin * s * s. The loss is zero at s = 0, so the lower
            // half joins the upper one without a step.
            return Pt{500 + rx * c * (1 - chin * s * s), cy + (cy - bottom) * s};
        },
        48);
}

Glyph FaceOutline(int n) {
    Glyph g;
    g.Fill(FaceContour(n, 0));
    g.Hole(FaceContour(n, 26));
    return g;
}

// The inset of 4 lies between the 0 and 26 of FaceOutline, so for the same n the skin ends
// underneath the outline's band and leaves no gap beside it.
Glyph FaceSkin(int n) {
    Glyph g;
    g.Fill(FaceContour(n, 4));
    return g;
}

Glyph NeckFill() {
    Glyph g;
    g.Fill(Rect(410, 0, 590, 260));
    return g;
}

Glyph NeckLines() {
    Glyph g;
    g.Fill(Rect(396, 0, 420, 240));
    g.Fill(Rect(580, 0, 604, 240));
    return g;
}

Glyph Accessory(int a) {
    Glyph g;
    switch (a) {
    case 1: { // a bow on the hair
        g.Fill({{700, 900}, {860, 990}, {860, 810}});
        g.Fill({{700, 900}, {560, 990}, {560, 810}});
        g.Fill(Ellipse(710, 900, 40, 40));
        break;
    }
    case 2: // earrings
        g.Add(Ring(110, 380, 40, 50, 16));
        g.Add(Ring(890, 380, 40, 50, 16));
        break;
    case 3: // a hair band
        g.Fill(Stroke(Curve([](double t) {
                          // The angle runs from 18 to 162 degrees, and the minus before the cosine
                          // makes the band go from left to right over the head.
                          const double a = kPi * (0.1 + 0.8 * t);
                          return Pt{500 - 400 * std::cos(a), 560 + 400 * std::sin(a)};
                      }),
                      40));
        break;
    default: // a flower
        for (int i = 0; i < 5; ++i) {
            const double a = 2 * kPi * i / 5;
            g.Fill(Ellipse(250 + 45 * std::cos(a), 900 + 45 * std::sin(a), 32, 32));
        }
        break;
    }
    return g;
}

// The contour starts at the right, follows the upper arc to the left, drops to bottom and returns
// along a notched hem. With rx between 440 and 495 the sides stay inside the em, and the arc's top
// is 560 + 440 = 1000.
Glyph BackHair(int n) {
    const double rx = 440 + Vary(1, n, 0) * 55;
    // The length cycles with the last digit of n - 1, from 60 for long hair to 555 for short. The
    // number of notches changes after every ten parts, so neighbours differ in length and groups
    // of ten differ in hem.
    const double bottom = 60 + ((n - 1) % 10) * 55;
    const int teeth = 1 + (n / 10) % 5;
    Poly p;
    for (int i = 0; i <= 24; ++i) {
        const double a = kPi * i / 24;
        p.push_back({500 + rx * std::cos(a), 560 + 440 * std::sin(a)});
    }
    p.push_back({500 - rx, bottom});
    // The two corners of the hem are pushed separately, so i runs over the inner points only. Odd
    // points are raised by 60: teeth = 2 gives points 1, 2 and 3, with notches at 1 and 3.
    for (int i = 1; i < teeth * 2; ++i)
        p.push_back({500 - rx + 2 * rx * i / (teeth * 2), bottom + ((i % 2) ? 60.0 : 0.0)});
    p.push_back({500 + rx, bottom});
    Glyph g;
    g.Fill(p);
    // Every third style gets a bunch at the right. Its outer edge is at rx + 550, which passes
    // 1000 once rx is above 450; Encode flattens it there.
    if (n % 3 == 0)
        g.Fill(Ellipse(500 + rx - 40, 820, 90, 140));
    return g;
}

Glyph Fringe(int n) {
    const double rx = 400 + Vary(2, n, 0) * 60;
    const double line = 640 + Vary(2, n, 1) * 160;
    const int teeth = 2 + n % 6;
    const double depth = 30 + Vary(2, n, 2) * 140;
    Poly p;
    for (int i = 0; i <= 24; ++i) {
        const double a = kPi * i / 24;
        p.push_back({500 + rx * std::cos(a), 560 + 435 * std::sin(a)});
    }
    // Every fourth fringe has side locks reaching down to 360, well below the hem, which lies at
    // 640 or higher. The others end level with the tips.
    const double side = (n % 4 == 0) ? 360 : line;
    p.push_back({500 - rx, side});
    // Even points sit at line + depth and odd ones at line, so the odd points are the hanging tips
    // and there are exactly teeth of them. For teeth = 2, i runs from 0 to 4 and the tips are 1
    // and 3.
    for (int i = 0; i <= teeth * 2; ++i)
        p.push_back({500 - rx * 0.9 + 1.8 * rx * i / (teeth * 2), line + ((i % 2) ? 0.0 : depth)});
    p.push_back({500 + rx, side});
    Glyph g;
    g.Fill(p);
    return g;
}

// One glyph holds both brows: the left is drawn from x = 80 to 380 and Mirror supplies the right
// from 620 to 920. tilt moves only the inner end, by up to 100 units up or down.
Glyph Brows(int n) {
    const double h = 40 + Vary(3, n, 0) * 180;
    const double w = 50 + Vary(3, n, 1) * 110;
    const double tilt = (Vary(3, n, 2) - 0.5) * 200;
    Glyph g;
    Poly left = Curve([=](double t) { return Pt{80 + 300 * t, 400 + tilt * t + h * 4 * t * (1 - t)}; });
    g.Fill(Stroke(left, w));
    Glyph one;
    one.Fill(Stroke(left, w));
    g.Add(Mirror(one));
    return g;
}

// Two half sine waves meet at the corners l and r on the height 450. The smallest lower lid is 120
// units deep, so even the inset of 40 that EyeOutline uses leaves a real opening.
Poly EyeShape(int n, double inset) {
    const double upper = 250 + Vary(4, n, 0) * 220 - inset;
    const double lower = 120 + Vary(4, n, 1) * 200 - inset;
    const double l = 60 + inset, r = 940 - inset;
    Poly p = Curve([=](double t) { return Pt{l + (r - l) * t, 450 + upper * std::sin(kPi * t)}; });
    Poly low = Curve([=](double t) { return Pt{r - (r - l) * t, 450 - lower * std::sin(kPi * t)}; });
    // The lower curve runs back from right to left. Its first and last points are the corners
    // already in p, so they are left out.
    p.insert(p.end(), low.begin() + 1, low.end() - 1);
    return p;
}

Glyph EyeOutline(int n) {
    Glyph g;
    g.Fill(EyeShape(n, 0));
    g.Hole(EyeShape(n, 40));
    if (n % 4 == 1) // lashes at the outer corner
        for (int i = 0; i < 3; ++i)
            g.Fill(Stroke({{120.0 + i * 70, 700.0}, {60.0 + i * 60, 900.0}}, 30));
    return g;
}

Glyph EyeWhite(int n) {
    Glyph g;
    g.Fill(EyeShape(n, 20));
    return g;
}

Glyph Iris(int n) {
    const double r = 170 + Vary(5, n, 0) * 120;
    const double cx = 420 + Vary(5, n, 1) * 160;
    Glyph g;
    g.Fill(Ellipse(cx, 470, r, r));
    g.Hole(Ellipse(cx - r * 0.35, 470 + r * 0.35, r * 0.25, r * 0.25));
    return g;
}

Glyph Ear(int n) {
    Glyph g = Ring(500, 500, 330 - (n % 3) * 40, 460, 40);
    g.Fill(Stroke(Arch(380, 620, 420, 220), 34));
    return g;
}

// Both radii are 10 less than those of Ear, whose ring is 40 wide, so the skin's edge stays under
// the ring. A change to the width in either function has to be made in both.
Glyph EarSkin(int n) {
    Glyph g;
    g.Fill(Ellipse(500, 500, 320 - (n % 3) * 40, 450));
    return g;
}

Glyph EarHair(int) {
    Glyph g;
    g.Fill({{300, 1000}, {900, 1000}, {900, 250}, {600, 420}});
    return g;
}

Glyph Nose(int n) {
    Glyph g;
    const double w = 30 + Vary(6, n, 0) * 40;
    // The form repeats every four parts: a bent ridge, two nostrils, a low arch, or a triangle.
    // The nostrils are plain discs, so the stroke width has no effect on them.
    switch (n % 4) {
    case 0:
        g.Fill(Stroke({{560, 950}, {420, 200}, {600, 120}}, w));
        break;
    case 1:
        g.Fill(Ellipse(380, 160, 60, 50));
        g.Fill(Ellipse(620, 160, 60, 50));
        break;
    case 2:
        g.Fill(Stroke(Arch(300, 700, 120, 160 + Vary(6, n, 1) * 200), w));
        break;
    default:
        g.Fill(Stroke({{500, 900}, {330, 130}, {670, 130}, {500, 900}}, w));
        break;
    }
    return g;
}

Glyph MouthLine(int n) {
    // bend runs from -180 to just under 420, and a positive one is a smile. The ends lie at 500 +
    // bend / 2 and the middle at 500 - bend / 2, so the line stays centred on 500: a bend of 300
    // puts the ends at 650 and the middle at 350.
    const double bend = (Vary(7, n, 0) - 0.3) * 600;
    const double w = 30 + Vary(7, n, 1) * 40;
    const double y = 500 + bend / 2;
    Glyph g;
    g.Fill(Stroke(Arch(60, 940, y, -bend), w));
    return g;
}

// The upper edge follows the same curve as MouthLine for an equal n, only shorter, and the lower
// edge sags 260 further in the middle. Even the largest bend leaves that lowest point at about 30,
// above the baseline.
Glyph Lips(int n) {
    const double bend = (Vary(7, n, 0) - 0.3) * 600;
    const double y = 500 + bend / 2;
    Poly p = Arch(120, 880, y, -bend);
    Poly low = Arch(880, 120, y, -bend - 260);
    p.insert(p.end(), low.begin() + 1, low.end() - 1);
    Glyph g;
    g.Fill(p);
    return g;
}

Glyph Tongue(int n) {
    const double bend = (Vary(7, n, 0) - 0.3) * 600;
    Glyph g;
    // 500 + bend / 2 - bend is the middle of the mouth curve. The tongue's centre lies 120 below
    // it and its half height is 90, so its top stays 30 under the curve.
    g.Fill(Ellipse(500, 500 + bend / 2 - bend - 120, 160, 90));
    return g;
}

Glyph Teeth(int n) {
    const double bend = (Vary(7, n, 0) - 0.3) * 600;
    const double y = 500 + bend / 2 - bend;
    Glyph g;
    g.Fill(Rect(300, y - 80, 700, y - 10));
    return g;
}

Glyph Moustache(int n) {
    const double droop = Vary(8, n, 0) * 300;
    const double w = 80 + Vary(8, n, 1) * 120;
    Glyph one;
    // The stroke starts at the middle of the glyph and falls with the square of t, so it leaves
    // level and droops toward the tip. The mirrored copy starts at the same point, and the two
    // halves join.
    one.Fill(Stroke(Curve([=](double t) { return Pt{500 - 420 * t, 700 - droop * t * t}; }), w));
    Glyph g = one;
    g.Add(Mirror(one));
    return g;
}

Glyph Beard(int) {
    Glyph g;
    g.Fill(Stroke(Curve([](double t) {
                      // From pi to 2 pi the sine is negative, so the curve goes from (40, 800)
                      // down through (500, 20) and up to (960, 800). Half the stroke width takes
                      // the lowest edge to -10, which Encode clamps to the baseline.
                      const double a = kPi * (1 + t);
                      return Pt{500 + 460 * std::cos(a), 800 + 780 * std::sin(a)};
                  }),
                  60));
    return g;
}

Glyph Glasses(int n) {
    // r stays below 230, half the distance between the lens centres at 270 and 730, so the lenses
    // do not cross. It also keeps the bridge's left end before its right one; a larger range would
    // turn the bridge around.
    const double r = 170 + Vary(9, n, 0) * 60;
    Glyph g;
    if (n % 2) {
        g.Add(Ring(270, 500, r, r * 0.8, 32));
        g.Add(Ring(730, 500, r, r * 0.8, 32));
    } else {
        g.Fill(Rect(270 - r, 500 - r * 0.7, 270 + r, 500 + r * 0.7));
        g.Hole(Rect(270 - r + 32, 500 - r * 0.7 + 32, 270 + r - 32, 500 + r * 0.7 - 32));
        g.Fill(Rect(730 - r, 500 - r * 0.7, 730 + r, 500 + r * 0.7));
        g.Hole(Rect(730 - r + 32, 500 - r * 0.7 + 32, 730 + r - 32, 500 + r * 0.7 - 32));
    }
    g.Fill(Stroke(Arch(270 + r - 10, 730 - r + 10, 520, 40), 26));
    return g;
}

// A mark beside the head, filling its box: a star, a drop, a heart or a note.
Glyph Extra(int n) {
    Glyph g;
    const double size = 0.7 + 0.3 * Vary(10, n, 0);
    // at() scales about the centre of the em. It moves points only, so the radii and stroke widths
    // further down are multiplied by size separately.
    auto at = [size](double x, double y) { return Pt{500 + (x - 500) * size, 500 + (y - 500) * size}; };
    switch (n % 4) {
    case 1: { // a star
        Poly p;
        for (int i = 0; i < 10; ++i) {
            const double a = kPi / 2 + kPi * i / 5;
            // Points alternate between the outer radius 480 and the inner 190 every 36 degrees,
            // beginning with an outer one at the top.
            const double r = i % 2 ? 190 : 480;
            p.push_back(at(500 + r * std::cos(a), 480 + r * std::sin(a)));
        }
        g.Fill(p);
        break;
    }
    case 2: { // a drop
        Poly p = Curve([&](double t) {
            const double a = kPi * (1.25 + 1.5 * t);
            return at(500 + 300 * std::cos(a), 350 + 300 * std::sin(a));
        });
        p.push_back(at(500, 980));
        g.Fill(p);
        break;
    }
    case 3: // a heart
        // The heart is put together from overlapping pieces. The two triangles run in opposite
        // directions as listed; Encode turns both clockwise, so none of the overlaps cancels out.
        g.Fill({at(500, 40), at(80, 520), at(500, 520)});
        g.Fill({at(500, 40), at(920, 520), at(500, 520)});
        g.Fill(Ellipse(at(290, 640).x, at(290, 640).y, 230 * size, 230 * size));
        g.Fill(Ellipse(at(710, 640).x, at(710, 640).y, 230 * size, 230 * size));
        break;
    default: // a note
        g.Fill(Ellipse(at(330, 200).x, at(330, 200).y, 180 * size, 130 * size));
        g.Fill(Stroke({at(480, 200), at(480, 950)}, 60 * size));
        g.Fill(Stroke({at(480, 950), at(800, 780)}, 60 * size));
        break;
    }
    return g;
}

// Code of part n of a kind with base code b: code 127 is skipped.
int CodeOf(int base, int n) {
    // With base 33, n = 94 gives 126 and n = 95 gives 128, and later codes stay one higher. A base
    // of 127 or more takes the second branch for each n, so base 141 starts at 142. The role
    // ranges in MakeFonts are fitted to this: the last face outline is at 205, and the glasses of
    // base 205 start at 206.
    return base + n - 1 < 127 ? base + n - 1 : base + n;
}

// ---- the font file ----

class Bytes {
public:
    std::vector<uint8_t> data;
    void U8(int v) { data.push_back(uint8_t(v)); }
    // Font files are big-endian. A negative value comes out as its two's complement, so -30 is
    // written as FF E2.
    void U16(int v) {
        U8((v >> 8) & 0xFF);
        U8(v & 0xFF);
    }
    void U32(uint32_t v) {
        U16(int(v >> 16));
        U16(int(v & 0xFFFF));
    }
    void Tag(const char* t) {
        for (int i = 0; i < 4; ++i)
            U8(t[i]);
    }
    void Pad() {
        while (data.size() % 4)
            U8(0);
    }
    // Overwrites four bytes that must already exist; it does not grow the data.
    void Put32(size_t at, uint32_t v) {
        data[at] = uint8_t(v >> 24);
        data[at + 1] = uint8_t(v >> 16);
        data[at + 2] = uint8_t(v >> 8);
        data[at + 3] = uint8_t(v);
    }
};

// Sums the data as big-endian 32-bit words, wrapping on overflow. A short last word counts as if
// zeros followed it, so a table gives the same sum before and after its padding.
uint32_t CheckSum(const std::vector<uint8_t>& d) {
    uint32_t sum = 0;
    for (size_t i = 0; i < d.size(); i += 4) {
        uint32_t w = 0;
        for (size_t k = 0; k < 4; ++k)
            w = (w << 8) | (i + k < d.size() ? d[i + k] : 0);
        sum += w;
    }
    return sum;
}

// The shoelace sum: positive for a counter-clockwise contour with y pointing up, negative for a
// clockwise one.
double SignedArea(const Poly& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Pt& u = p[i];
        const Pt& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

struct GlyphData {
    std::vector<uint8_t> bytes;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0, points = 0, contours = 0;
};

// Turns a drawing into one glyf entry made of straight segments. A glyph whose contours all drop
// out returns with empty bytes, which WriteFont stores as a glyph without an outline.
GlyphData Encode(const Glyph& g) {
    GlyphData out;
    std::vector<std::vector<std::pair<int, int>>> contours;
    bool first = true;
    for (const auto& [poly, hole] : g.contours) {
        if (poly.size() < 3)
            continue;
        Poly p = poly;
        // Clockwise in the font's y-up space fills; counter-clockwise cuts a hole.
        const bool clockwise = SignedArea(p) < 0;
        // Both flags equal means the turn is wrong: a fill that is not clockwise, or a hole that
        // is.
        if (clockwise == hole)
            std::reverse(p.begin(), p.end());
        std::vector<std::pair<int, int>> c;
        for (const Pt& q : p) {
            // The clamp is what keeps ink inside the em, since several shapes reach past it. It
            // also bounds the deltas below to 1000 either way, well within 16 bits.
            const int x = std::clamp(int(std::lround(q.x)), 0, kEm);
            const int y = std::clamp(int(std::lround(q.y)), 0, kEm);
            // Rounding and clamping can bring neighbours onto the same spot, and the repeats are
            // dropped. A contour left with fewer than three points has no area and is not written.
            if (!c.empty() && c.back() == std::make_pair(x, y))
                continue;
            c.emplace_back(x, y);
            if (first) {
                out.xMin = out.xMax = x;
                out.yMin = out.yMax = y;
                first = false;
            }
            out.xMin = std::min(out.xMin, x);
            out.xMax = std::max(out.xMax, x);
            out.yMin = std::min(out.yMin, y);
            out.yMax = std::max(out.yMax, y);
        }
        if (c.size() >= 3)
            contours.push_back(std::move(c));
    }
    if (contours.empty())
        return out;
    Bytes b;
    b.U16(int(contours.size()));
    b.U16(out.xMin);
    b.U16(out.yMin);
    b.U16(out.xMax);
    b.U16(out.yMax);
    int end = -1;
    for (const auto& c : contours) {
        // The format wants the index of each contour's last point, counted through the whole
        // glyph: contours of 4 and 40 points give 3 and 43.
        end += int(c.size());
        b.U16(end);
    }
    b.U16(0); // no instructions
    for (const auto& c : contours)
        for (size_t i = 0; i < c.size(); ++i)
            b.U8(1); // on the curve, 16-bit deltas
    // Coordinates are stored as differences from the previous point, and last is carried over from
    // one contour to the next. Resetting it per contour would shift all contours after the first.
    int last = 0;
    for (const auto& c : contours)
        for (const auto& [x, y] : c) {
            b.U16((x - last) & 0xFFFF);
            last = x;
        }
    last = 0;
    for (const auto& c : contours)
        for (const auto& [x, y] : c) {
            b.U16((y - last) & 0xFFFF);
            last = y;
        }
    // Padding here keeps each glyph's start in glyf on a multiple of four. One rectangle takes 10
    // + 2 + 2 + 4 + 16 = 34 bytes and is padded to 36.
    b.Pad();
    out.bytes = std::move(b.data);
    out.points = end + 1;
    out.contours = int(contours.size());
    return out;
}

// Widens each byte with a zero high byte, which gives correct UTF-16 for plain ASCII such as the
// font names used here.
std::vector<uint8_t> Utf16(const std::string& s) {
    std::vector<uint8_t> out;
    for (char c : s) {
        out.push_back(0);
        out.push_back(uint8_t(c));
    }
    return out;
}

bool WriteFont(const std::string& path, int number, const std::map<int, Glyph>& glyphs) {
    // The map yields the codes in ascending order, and more than one table depends on that: cmap
    // needs sorted segments, and OS/2 takes its first and last character from the ends of this
    // list. The glyph of codes[i] has index i + 1, because index 0 is .notdef.
    std::vector<int> codes;
    std::vector<GlyphData> data(1); // .notdef: empty
    for (const auto& [code, glyph] : glyphs) {
        codes.push_back(code);
        data.push_back(Encode(glyph));
    }
    const int count = int(data.size());
    int maxPoints = 0, maxContours = 0;
    int xMin = kEm, yMin = kEm, xMax = 0, yMax = 0;
    for (const GlyphData& d : data) {
        maxPoints = std::max(maxPoints, d.points);
        maxContours = std::max(maxContours, d.contours);
        // Empty glyphs are passed over, since their zero box would pull the font's minimum to the
        // origin.
        if (!d.bytes.empty()) {
            xMin = std::min(xMin, d.xMin);
            yMin = std::min(yMin, d.yMin);
            xMax = std::max(xMax, d.xMax);
            yMax = std::max(yMax, d.yMax);
        }
    }
    std::map<std::string, std::vector<uint8_t>> tables;

    Bytes glyf, loca;
    for (const GlyphData& d : data) {
        loca.U32(uint32_t(glyf.data.size()));
        glyf.data.insert(glyf.data.end(), d.bytes.begin(), d.bytes.end());
    }
    // loca has one entry more than there are glyphs. A glyph's length is the difference of two
    // neighbouring offsets, so an empty glyph shows as two equal ones.
    loca.U32(uint32_t(glyf.data.size()));
    tables["glyf"] = glyf.data;
    tables["loca"] = loca.data;

    Bytes head;
    head.U32(0x00010000);
    head.U32(0x00010000);
    // This field has to be zero while the checksums are taken; the real value goes in once the
    // whole file is assembled.
    head.U32(0); // checksum adjustment, set below
    head.U32(0x5F0F3CF5);
    head.U16(0x000B);
    head.U16(kEm);
    for (int i = 0; i < 4; ++i)
        head.U32(0); // created, modified
    head.U16(xMin);
    head.U16(yMin);
    head.U16(xMax);
    head.U16(yMax);
    head.U16(0);
    head.U16(8);
    head.U16(2);
    head.U16(1); // long offsets
    head.U16(0);
    tables["head"] = head.data;

    Bytes hhea;
    hhea.U32(0x00010000);
    hhea.U16(kEm); // ascender
    hhea.U16(0);   // descender
    hhea.U16(0);
    hhea.U16(kEm);
    hhea.U16(0);
    hhea.U16(0);
    hhea.U16(xMax);
    hhea.U16(1);
    hhea.U16(0);
    hhea.U16(0);
    for (int i = 0; i < 4; ++i)
        hhea.U16(0);
    hhea.U16(0);
    // Each glyph has a full entry in hmtx, so this count equals the number of glyphs in maxp.
    hhea.U16(count);
    tables["hhea"] = hhea.data;

    Bytes hmtx;
    for (const GlyphData& d : data) {
        hmtx.U16(kEm);
        hmtx.U16(d.bytes.empty() ? 0 : d.xMin);
    }
    tables["hmtx"] = hmtx.data;

    Bytes maxp;
    maxp.U32(0x00010000);
    maxp.U16(count);
    maxp.U16(maxPoints);
    maxp.U16(maxContours);
    maxp.U16(0);
    maxp.U16(0);
    maxp.U16(2);
    for (int i = 0; i < 8; ++i)
        maxp.U16(0);
    tables["maxp"] = maxp.data;

    // cmap: one format 4 subtable; runs of consecutive codes are one segment each.
    struct Segment {
        int start, end, delta;
    };
    std::vector<Segment> segments;
    for (size_t i = 0; i < codes.size(); ++i) {
        const int unicode = 0xF000 + codes[i];
        const int glyph = int(i) + 1;
        // A new segment starts wherever the codes have a gap, such as the one at 127. Within a
        // segment the glyph is the code plus delta modulo 65536: code 33 as the first glyph is
        // F021 with delta 0FE0, which gives 1.
        if (!segments.empty() && segments.back().end + 1 == unicode && segments.back().delta == glyph - unicode) {
            segments.back().end = unicode;
        } else {
            segments.push_back({unicode, unicode, glyph - unicode});
        }
    }
    // Format 4 requires a closing segment at FFFF. With delta 1 it wraps around to glyph 0.
    segments.push_back({0xFFFF, 0xFFFF, 1});
    const int segCount = int(segments.size());
    // Finds the largest power of two not above the segment count, doubled: 5 segments give
    // searchRange 8, entrySelector 2 and a remainder of 2.
    int searchRange = 2, entrySelector = 0;
    while (searchRange * 2 <= segCount * 2) {
        searchRange *= 2;
        ++entrySelector;
    }
    Bytes sub;
    sub.U16(4);
    // The length is 14 bytes of header, 2 of padding between the end and start arrays, and four
    // arrays of 2 bytes per segment.
    sub.U16(16 + segCount * 8);
    sub.U16(0);
    sub.U16(segCount * 2);
    sub.U16(searchRange);
    sub.U16(entrySelector);
    sub.U16(segCount * 2 - searchRange);
    for (const Segment& s : segments)
        sub.U16(s.end);
    sub.U16(0);
    for (const Segment& s : segments)
        sub.U16(s.start);
    for (const Segment& s : segments)
        sub.U16(s.delta & 0xFFFF);
    for (int i = 0; i < segCount; ++i)
        sub.U16(0);
    Bytes cmap;
    cmap.U16(0);
    cmap.U16(1);
    cmap.U16(3);
    cmap.U16(1);
    cmap.U32(12);
    cmap.data.insert(cmap.data.end(), sub.data.begin(), sub.data.end());
    tables["cmap"] = cmap.data;

    const std::string family = "DI Revi D" + std::to_string(number);
    const std::vector<std::pair<int, std::string>> names = {
        {1, family}, {2, "Regular"}, {3, family + " Regular"}, {4, family}, {6, "DIReviD" + std::to_string(number)}};
    Bytes name, strings;
    name.U16(0);
    name.U16(int(names.size()));
    // The text begins after the 6 byte header and five records of 12 bytes, at 66. Each record's
    // own offset counts from there.
    name.U16(6 + 12 * int(names.size()));
    for (const auto& [id, text] : names) {
        const std::vector<uint8_t> wide = Utf16(text);
        name.U16(3);
        name.U16(1);
        name.U16(0x409);
        name.U16(id);
        name.U16(int(wide.size()));
        name.U16(int(strings.data.size()));
        strings.data.insert(strings.data.end(), wide.begin(), wide.end());
    }
    name.data.insert(name.data.end(), strings.data.begin(), strings.data.end());
    tables["name"] = name.data;

    Bytes os2;
    os2.U16(4);
    os2.U16(kEm); // average width: every advance is the em
    os2.U16(400);
    os2.U16(5);
    os2.U16(0);
    for (int v : {650, 600, 0, 75, 650, 600, 0, 350, 50, 250})
        os2.U16(v);
    os2.U16(0);
    for (int i = 0; i < 10; ++i)
        os2.U8(0);
    os2.U32(1);          // Basic Latin
    os2.U32(1u << 28);   // Private Use Area
    os2.U32(0);
    os2.U32(0);
    os2.Tag("NONE");
    os2.U16(0x40);
    os2.U16(codes.empty() ? 0xF020 : 0xF000 + codes.front());
    os2.U16(codes.empty() ? 0xF020 : 0xF000 + codes.back());
    os2.U16(kEm); // typo ascender
    os2.U16(0);
    os2.U16(0);
    os2.U16(kEm); // win ascent
    os2.U16(0);
    os2.U32(0x80000001u); // Latin 1 and symbol
    os2.U32(0);
    os2.U16(500);
    os2.U16(kEm);
    os2.U16(0);
    os2.U16(0x20);
    os2.U16(1);
    tables["OS/2"] = os2.data;

    Bytes post;
    post.U32(0x00030000);
    post.U32(0);
    post.U16(0xFF9C);
    post.U16(50);
    for (int i = 0; i < 5; ++i)
        post.U32(0);
    tables["post"] = post.data;

    // The file: directory, then the tables in tag order, each padded to four bytes.
    const int numTables = int(tables.size());
    int sr = 1, es = 0;
    while (sr * 2 <= numTables) {
        sr *= 2;
        ++es;
    }
    Bytes file;
    file.U32(0x00010000);
    file.U16(numTables);
    file.U16(sr * 16);
    file.U16(es);
    file.U16(numTables * 16 - sr * 16);
    // Table data starts behind the directory: with the ten tables here that is 12 + 160 = 172. The
    // map's order puts OS/2 first, since capitals sort before small letters, and both loops below
    // walk the same order, so offsets and data agree.
    size_t offset = 12 + 16 * size_t(numTables);
    size_t headOffset = 0;
    for (const auto& [tag, bytes] : tables) {
        file.Tag(tag.c_str());
        file.U32(CheckSum(bytes));
        file.U32(uint32_t(offset));
        // The directory gives the true length, while the offset moves on by the padded one.
        file.U32(uint32_t(bytes.size()));
        if (tag == "head")
            headOffset = offset;
        offset += (bytes.size() + 3) & ~size_t(3);
    }
    for (const auto& [tag, bytes] : tables) {
        file.data.insert(file.data.end(), bytes.begin(), bytes.end());
        file.Pad();
    }
    // The adjustment sits 8 bytes into head and is computed last, over the complete file with the
    // field still zero. Any byte changed after this line would make it wrong.
    file.Put32(headOffset + 8, 0xB1B0AFBAu - CheckSum(file.data));

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data.data()), std::streamsize(file.data.size()));
    return bool(out);
}

// The glyphs of the seven fonts by the catalogue's roles.
std::vector<std::map<int, Glyph>> MakeFonts() {
    // The slots are numbered like the fonts, so slot 0 stays empty.
    std::vector<std::map<int, Glyph>> fonts(8);
    auto put = [&](int font, int code, const Glyph& g) {
        // Codes outside 33 to 255, and 127, are dropped without a message, which lets the loops
        // below run straight over 127. Since emplace does not replace, the order of the calls
        // decides who owns a shared code.
        if (code > 32 && code < 256 && code != 127)
            fonts[size_t(font)].emplace(code, g); // the first role keeps a shared code
    };
    // Font 1: back hair (kind 1), the second ear (kind 7) with its skin and its hair.
    for (int n = 1; n <= 158; ++n)
        put(1, CodeOf(33, n), BackHair(n));
    for (int n = 1; n <= 11; ++n) {
        // The ears take 213 to 223, their skins 196 to 206 and the hair of ears 8 to 11 the codes
        // 230 to 233, all above the back hair, which ends at 191.
        const int c = CodeOf(212, n);
        put(1, c, Mirror(Ear(n)));
        put(1, c - 17, Mirror(EarSkin(n)));
        if (n >= 8)
            put(1, c + 10, Mirror(EarHair(n)));
    }
    // Font 2: the face outline (kind 0) with its skin, neck and accessories, the first ear
    // (kind 6), the glasses (kind 11).
    for (int n = 1; n <= 64; ++n) {
        const int c = CodeOf(141, n);
        put(2, c, FaceOutline(n));
    }
    put(2, 'G', NeckFill());
    put(2, 'J', NeckLines());
    // The accessories take 119 to 122, codes that the skins below reach as well. They come first
    // and so keep them; moving this loop after the skins would give those codes to faces 43 to 46.
    for (int a = 1; a <= 4; ++a)
        put(2, 'v' + a, Accessory(a));
    for (int n = 1; n <= 64; ++n) {
        const int c = CodeOf(141, n);
        // The skins lie 65 below their outlines and skip 127 in turn: face 50 has its outline at
        // 191 and its skin at 126, face 51 its outline at 192 and its skin at 128.
        put(2, c - 65 < 127 ? c - 65 : c - 64, FaceSkin(n));
    }
    for (int n = 1; n <= 11; ++n) {
        const int c = CodeOf(50, n);
        put(2, c, Ear(n));
        put(2, c - 17, EarSkin(n));
        if (n >= 8)
            put(2, c + 10, EarHair(n));
    }
    for (int n = 1; n <= 28; ++n)
        put(2, CodeOf(205, n), Glasses(n));
    // Font 3: brows (kind 3), nose (kind 8), moustache with its beard (kind 10), extras (kind 12).
    for (int n = 1; n <= 71; ++n)
        put(3, CodeOf(33, n), Brows(n));
    for (int n = 1; n <= 48; ++n)
        put(3, CodeOf(104, n), Nose(n));
    for (int n = 1; n <= 65; ++n)
        put(3, CodeOf(152, n), Moustache(n));
    // Beards belong to the moustaches from 45 on and fill 218 to 238, between the last moustache
    // at 217 and the first extra at 239.
    for (int n = 45; n <= 65; ++n)
        put(3, 218 + n - 45, Beard(n));
    for (int n = 1; n <= 13; ++n)
        put(3, CodeOf(238, n), Extra(n));
    // Eyes: kind 4 in font 7 (its white in font 5), kind 5 mirrored in font 6 (white in font 4).
    for (int n = 1; n <= 107; ++n) {
        const int c = CodeOf(110, n);
        put(7, c, EyeOutline(n));
        put(6, c, Mirror(EyeOutline(n)));
    }
    // The irises end at 109, just before the first eye outline at 110. The same codes in font 6
    // hold the mirrored drawings, so both loops fill the two fonts in step.
    for (int code = 33; code <= 109; ++code) {
        put(7, code, Iris(code));
        put(6, code, Mirror(Iris(code)));
    }
    for (int code = 33; code <= 100; ++code) {
        put(5, code, EyeWhite(code));
        put(4, code, Mirror(EyeWhite(code)));
    }
    // Font 4: the fringe (kind 2).
    for (int n = 1; n <= 121; ++n)
        put(4, CodeOf(101, n), Fringe(n));
    // Font 5: the mouth (kind 9): its line, lips, tongue and teeth.
    for (int n = 1; n <= 76; ++n)
        put(5, CodeOf(128, n), MouthLine(n));
    // The range crosses 127, which put leaves out. It ends at 128, right before the first mouth
    // line at 129.
    for (int code = 101; code <= 128; ++code)
        put(5, code, Lips(code));
    for (int code = 205; code <= 221; ++code)
        put(5, code, Teeth(code));
    for (int code = 222; code <= 250; ++code)
        put(5, code, Tongue(code));
    return fonts;
}

} // namespace

// Builds all seven fonts in memory, then writes them one after another. The folder must exist, as
// opening a file does not create it. The exit code is 2 for wrong arguments and 1 for the first
// file that fails; fonts written before that one stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: FaceFonts <folder>\n");
        return 2;
    }
    const std::vector<std::map<int, Glyph>> fonts = MakeFonts();
    for (int number = 1; number <= 7; ++number) {
        const std::string path = std::string(argv[1]) + "/hd5face" + std::to_string(number) + ".ttf";
        if (!WriteFont(path, number, fonts[size_t(number)])) {
            std::fprintf(stderr, "FaceFonts: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
