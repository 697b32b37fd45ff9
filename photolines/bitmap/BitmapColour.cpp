// CBitmapEx: colour spaces, colour distances and the nearest entry of a colour table. None of
// these looks at the image's pixels.
#include "photolines/bitmap/BitmapEx.h"

#include <cmath>

namespace {

// The constants of the stored results, not the full double values.
constexpr double kStoredPi = 3.1415926535;
constexpr double kStoredTwoPi = 6.283185307;

} // namespace

RGBQUAD CBitmapEx::SetRGB(BYTE red, BYTE green, BYTE blue) {
    // The braces zero rgbReserved, which no assignment below sets.
    RGBQUAD c{};
    c.rgbRed = red;
    c.rgbGreen = green;
    c.rgbBlue = blue;
    return c;
}

// rgbReserved is ignored, so colours differing only there count as equal.
int CBitmapEx::CompRGB(RGBQUAD a, RGBQUAD b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue ? 1 : 0;
}

int CBitmapEx::GetLuminosity(RGBQUAD colour) {
    // The weights sum to 100, so the result stays within 0 to 255; pure green gives 59 * 255 / 100
    // = 150, rounded down.
    return (30 * colour.rgbRed + 59 * colour.rgbGreen + 11 * colour.rgbBlue) / 100;
}

int CBitmapEx::DisColorRGB(int r1, int g1, int b1, int r2, int g2, int b2) {
    return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

// This is the squared distance, from 0 to 3, while ColorDistance takes the root.
double CBitmapEx::ColorDistance2(RGBQUAD a, RGBQUAD b) {
    return double(DisColorRGB(a.rgbRed, a.rgbGreen, a.rgbBlue, b.rgbRed, b.rgbGreen, b.rgbBlue)) / 255.0 / 255.0;
}

// An unknown space falls back to RGB, scaled to run from 0 to about 1.73. The other spaces are not
// brought to that scale, so distances are comparable only within one space.
double CBitmapEx::ColorDistance(RGBQUAD a, RGBQUAD b, int space) {
    double a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
    switch (space) {
    case 1:
        RGB2HSI(a, &a1, &a2, &a3);
        RGB2HSI(b, &b1, &b2, &b3);
        break;
    case 2:
        RGB2LUV(a, &a1, &a2, &a3);
        RGB2LUV(b, &b1, &b2, &b3);
        break;
    case 3:
        RGB2LAB(a, &a1, &a2, &a3);
        RGB2LAB(b, &b1, &b2, &b3);
        break;
    default:
        return std::sqrt(double(DisColorRGB(a.rgbRed, a.rgbGreen, a.rgbBlue, b.rgbRed, b.rgbGreen, b.rgbBlue))) /
               255.0;
    }
    return std::sqrt((a1 - b1) * (a1 - b1) + (a2 - b2) * (a2 - b2) + (a3 - b3) * (a3 - b3));
}

// The results are not hue, saturation and intensity themselves but a point: hue is the angle, C
// the radius and L the height. Hues on either side of 0 thus lie close together, and plain
// Euclidean distance works. Pure red gives (1, 0.5, 0).
void CBitmapEx::RGB2HSI(int red, int green, int blue, double* first, double* second, double* third) {
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    const double max = std::fmax(r, std::fmax(g, b));
    const double min = std::fmin(r, std::fmin(g, b));
    const double L = (max + min) * 0.5;
    // A grey has no hue, and m would be a zero divisor below.
    if (max == min) {
        *first = 0;
        *second = L;
        *third = 0;
        return;
    }
    const double m = max - min;
    const double S = L <= 0.5 ? m / (max + min) : m / (2 - max - min);
    const double C = L <= 0.5 ? 2 * L * S : 2 * (1 - L) * S;
    // Hue in sixths of a turn, counted from red: green is 2 and blue 4. Between red and magenta it
    // is negative, hence the turn added below.
    double sixths;
    if (r == max)
        sixths = (g - b) / m;
    else if (g == max)
        sixths = 2 + (b - r) / m;
    else
        sixths = 4 + (r - g) / m;
    double H = sixths * kStoredPi / 3;
    if (H < 0)
        H += kStoredTwoPi;
    *first = std::cos(H) * C;
    *second = L;
    *third = std::sin(H) * C;
}

void CBitmapEx::RGB2HSI(RGBQUAD colour, double* first, double* second, double* third) {
    RGB2HSI(colour.rgbRed, colour.rgbGreen, colour.rgbBlue, first, second, third);
}

// Besides X, Y and Z it returns the lightness L that both LUV and LAB use. Near black the cube
// root gives way to a straight line; the two meet at about 8, and black gives exactly 0.
double CBitmapEx::RGB2XYZ(int red, int green, int blue, double* X, double* Y, double* Z) {
    const double r = red / 255.0, g = green / 255.0, b = blue / 255.0;
    *X = 100 * (0.49 * r + 0.31 * g + 0.2 * b);
    *Y = 100 * (0.177 * r + 0.813 * g + 0.011 * b);
    *Z = 100 * (0.01 * g + 0.99 * b);
    const double y = *Y / 100;
    return y > 0.008856 ? 116 * std::pow(y, 1.0 / 3.0) - 16 : 903.3 * y;
}

void CBitmapEx::RGB2LUV(int red, int green, int blue, double* L, double* u, double* v) {
    double X, Y, Z;
    *L = RGB2XYZ(red, green, blue, &X, &Y, &Z);
    const double D = X + 15 * Y + 3 * Z;
    // Black has X, Y and Z all zero, so the tests avoid 0 / 0; its L of 0 makes u and v zero
    // anyway.
    const double uPrime = X > 0 ? 4 * X / D : 0;
    const double vPrime = Y > 0 ? 9 * Y / D : 0;
    *u = 13 * *L * (uPrime - 0.201);
    *v = 13 * *L * (vPrime - 0.461);
}

void CBitmapEx::RGB2LUV(RGBQUAD colour, double* L, double* u, double* v) {
    RGB2LUV(colour.rgbRed, colour.rgbGreen, colour.rgbBlue, L, u, v);
}

void CBitmapEx::RGB2LAB(int red, int green, int blue, double* L, double* a, double* b) {
    double X, Y, Z;
    *L = RGB2XYZ(red, green, blue, &X, &Y, &Z);
    const double fx = CubeRoot(X, 100), fy = CubeRoot(Y, 100), fz = CubeRoot(Z, 100);
    *a = 500 * (fx - fy);
    *b = 200 * (fy - fz);
}

void CBitmapEx::RGB2LAB(RGBQUAD colour, double* L, double* a, double* b) {
    RGB2LAB(colour.rgbRed, colour.rgbGreen, colour.rgbBlue, L, a, b);
}

// The linear branch for small values joins the cube root at about 0.207, so there is no visible
// jump at the threshold.
double CBitmapEx::CubeRoot(double value, double white) {
    const double t = value / white;
    return t > 0.008856 ? std::pow(t, 1.0 / 3.0) : 7.787 * t + 0.13793103448275862;
}

// Gives the index of the nearest usable entry, or -1 if there is none or the space is unknown. A
// null usable admits every entry.
int CBitmapEx::CompColor(int red, int green, int blue, int space, int count, int* usable, RGBQUAD* table) {
    // Only a colour with all three channels above 255 is brought to white; (300, 0, 0) is compared
    // as it stands.
    if (red > 255 && green > 255 && blue > 255)
        red = green = blue = 255;
    double c1, c2, c3;
    switch (space) {
    case 0: {
        int best = 268435455;
        int found = -1;
        for (int i = 0; i < count; ++i) {
            if (usable && !usable[i])
                continue;
            const int d = DisColorRGB(red, green, blue, table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
            // The strict comparison lets the first of several equally near entries win.
            if (d < best) {
                best = d;
                found = i;
            }
        }
        return found;
    }
    case 1:
        RGB2HSI(red, green, blue, &c1, &c2, &c3);
        break;
    case 2:
        RGB2LUV(red, green, blue, &c1, &c2, &c3);
        break;
    case 3:
        RGB2LAB(red, green, blue, &c1, &c2, &c3);
        break;
    default:
        return -1;
    }
    // The colour is converted once, and the doubles select the overload that compares coordinates.
    return CompColor(c1, c2, c3, space, count, usable, table);
}

int CBitmapEx::CompColor(int red, int green, int blue, int space, int count, RGBQUAD* table) {
    return CompColor(red, green, blue, space, count, nullptr, table);
}

// The three values must already be coordinates of the given space, which is why space 0 is refused
// here. Argument types choose the overload: three ints mean red, green and blue. The table entries
// are converted again on each call.
int CBitmapEx::CompColor(double first, double second, double third, int space, int count, int* usable,
                         RGBQUAD* table) {
    if (space < 1 || space > 3)
        return -1;
    double best = 2e8;
    int found = -1;
    for (int i = 0; i < count; ++i) {
        if (usable && !usable[i])
            continue;
        double e1, e2, e3;
        if (space == 1)
            RGB2HSI(table[i], &e1, &e2, &e3);
        else if (space == 2)
            RGB2LUV(table[i], &e1, &e2, &e3);
        else
            RGB2LAB(table[i], &e1, &e2, &e3);
        const double d = (e1 - first) * (e1 - first) + (e2 - second) * (e2 - second) + (e3 - third) * (e3 - third);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

int CBitmapEx::CompColor(double first, double second, double third, int space, int count, RGBQUAD* table) {
    return CompColor(first, second, third, space, count, nullptr, table);
}
