#include "resources/tools/deskart/FormIcons.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSize = 32;

const QColor kInk(30, 60, 120);
const QColor kFill(150, 190, 235);
const QColor kLetters(40, 80, 150);

using Painter = std::function<void(QPainter&)>;

// The tile every icon sits on: light grey, rounded, a darker edge.
QImage Tile(const Painter& draw) {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, kSize);
    gradient.setColorAt(0, QColor(250, 250, 252));
    gradient.setColorAt(1, QColor(218, 224, 232));
    p.setPen(QPen(QColor(140, 150, 165), 1));
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(1.5, 1.5, kSize - 3, kSize - 3), 6, 6);
    draw(p);
    p.end();
    return image;
}

// An envelope: the top and bottom edge as y of u (0 at the left, 1 at the right), in the box
// x 4..28, y 7..25.
struct Envelope {
    std::function<double(double)> top;
    std::function<double(double)> bottom;
    // Left and right ends of the top and bottom edges (for the trapezoids and shears).
    double topLeft = 0, topRight = 1, bottomLeft = 0, bottomRight = 1;
};

constexpr double kLeft = 4, kWidth = 24, kTop = 7, kHeight = 18;

QPolygonF Outline(const Envelope& e) {
    QPolygonF polygon;
    constexpr int steps = 32;
    for (int i = 0; i <= steps; ++i) {
        const double u = double(i) / steps;
        const double x = kLeft + kWidth * (e.topLeft + (e.topRight - e.topLeft) * u);
        polygon << QPointF(x, kTop + kHeight * e.top(u));
    }
    for (int i = steps; i >= 0; --i) {
        const double u = double(i) / steps;
        const double x = kLeft + kWidth * (e.bottomLeft + (e.bottomRight - e.bottomLeft) * u);
        polygon << QPointF(x, kTop + kHeight * e.bottom(u));
    }
    return polygon;
}

// The envelope filled, with three letter strokes bent along it.
void DrawEnvelope(QPainter& p, const Envelope& e) {
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(kFill);
    p.drawPolygon(Outline(e));
    p.setPen(QPen(kLetters, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (const double u : {0.2, 0.5, 0.8}) {
        const double xt = kLeft + kWidth * (e.topLeft + (e.topRight - e.topLeft) * u);
        const double xb = kLeft + kWidth * (e.bottomLeft + (e.bottomRight - e.bottomLeft) * u);
        const double yt = kTop + kHeight * e.top(u), yb = kTop + kHeight * e.bottom(u);
        const double inset = (yb - yt) * 0.2;
        const double f = inset / std::max(1.0, yb - yt);
        p.drawLine(QPointF(xt + (xb - xt) * f, yt + inset), QPointF(xb - (xb - xt) * f, yb - inset));
    }
}

std::function<double(double)> Constant(double v) {
    return [v](double) { return v; };
}

// The kinds' envelopes, as the deformed text's table describes them; the rates a little larger
// than the defaults where these would hardly show at this size.
Envelope EnvelopeOf(int kind) {
    const auto sine = [](double u) { return std::sin(kPi * u); };
    Envelope e{Constant(0), Constant(1)};
    switch (kind) {
    case 0: e.top = [](double u) { return 0.5 * (1 - u); }; break;
    case 1: e.top = [](double u) { return 0.5 * u; }; break;
    case 2: e.bottom = [](double u) { return 1 - 0.5 * u; }; break;
    case 3: e.bottom = [](double u) { return 1 - 0.5 * (1 - u); }; break;
    case 4:
        e.top = [](double u) { return 0.25 * (1 - u); };
        e.bottom = [](double u) { return 1 - 0.25 * (1 - u); };
        break;
    case 5:
        e.top = [](double u) { return 0.25 * u; };
        e.bottom = [](double u) { return 1 - 0.25 * u; };
        break;
    case 6: e.topLeft = 0.2; e.topRight = 0.8; break;
    case 7: e.bottomLeft = 0.2; e.bottomRight = 0.8; break;
    case 8:
        e.top = [](double u) { return 0.35 * (1 - u); };
        e.bottom = [](double u) { return 0.65 + 0.35 * (1 - u); };
        break;
    case 9:
        e.top = [](double u) { return 0.35 * u; };
        e.bottom = [](double u) { return 0.65 + 0.35 * u; };
        break;
    case 10: e.topLeft = 0.25; e.bottomRight = 0.75; break;
    case 11: e.topRight = 0.75; e.bottomLeft = 0.25; break;
    case 12: e.top = [sine](double u) { return 0.5 * sine(u); }; break;
    case 13: e.bottom = [sine](double u) { return 1 - 0.5 * sine(u); }; break;
    case 14: e.top = [sine](double u) { return 0.5 * (1 - sine(u)); }; break;
    case 15: e.bottom = [sine](double u) { return 1 - 0.5 * (1 - sine(u)); }; break;
    case 16:
        e.top = [sine](double u) { return 0.25 * (1 - sine(u)); };
        e.bottom = [sine](double u) { return 1 - 0.25 * (1 - sine(u)); };
        break;
    case 17:
        e.top = [sine](double u) { return 0.25 * sine(u); };
        e.bottom = [sine](double u) { return 1 - 0.25 * sine(u); };
        break;
    case 18:
        e.top = [sine](double u) { return 0.4 * (1 - sine(u)); };
        e.bottom = [sine](double u) { return 1 - 0.4 * sine(u); };
        break;
    case 19:
        e.top = [sine](double u) { return 0.4 * sine(u); };
        e.bottom = [sine](double u) { return 1 - 0.4 * (1 - sine(u)); };
        break;
    default: {
        // The waves: two half waves (20 up then down, 21 down then up) or three (22 up, down,
        // up; 23 down, up, down), on both edges.
        const double halves = kind <= 21 ? 2 : 3;
        const double sign = kind == 20 || kind == 22 ? -1 : 1;
        const auto wave = [halves, sign](double u) { return sign * 0.2 * std::sin(halves * kPi * u); };
        e.top = [wave](double u) { return 0.2 + wave(u); };
        e.bottom = [wave](double u) { return 0.8 + wave(u); };
        break;
    }
    }
    return e;
}

// Kinds 24 and 25: letters standing on the outside of a circle along its top, or hanging inside
// along its bottom.
void DrawArc(QPainter& p, bool outside) {
    const QPointF centre(16, outside ? 21 : 11);
    const double radius = outside ? 7.5 : 9.5;
    p.setPen(QPen(kInk, 1.4, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(kLetters, 2.4, Qt::SolidLine, Qt::RoundCap));
    for (const double degrees : {-50.0, 0.0, 50.0}) {
        const double a = (degrees - 90) * kPi / 180 * (outside ? 1 : -1);
        const QPointF along(std::cos(a), std::sin(a));
        const double from = outside ? radius + 1.5 : radius - 1.5;
        const double to = outside ? radius + 6.5 : radius - 5.5;
        p.drawLine(centre + along * from, centre + along * to);
    }
}

// A field's frame with the text's line at the top (0), in the middle (1) or at the bottom (2).
void DrawFieldAlignment(QPainter& p, int alignment) {
    p.setPen(QPen(kInk, 1.2, Qt::DashLine));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 5.5, 21, 21));
    const double y = alignment == 0 ? 8 : alignment == 1 ? 13.5 : 19;
    p.setPen(Qt::NoPen);
    p.setBrush(kLetters);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(8.5 + i * 5.5, y, 4, 5));
}

// An arrow from the middle towards one side: 0 left, 1 up, 2 right, 3 down.
void DrawArrow(QPainter& p, int side) {
    p.save();
    p.translate(16, 16);
    p.rotate(90.0 * side);
    p.setPen(Qt::NoPen);
    p.setBrush(kLetters);
    const QPolygonF arrow{QPointF(-10, 0), QPointF(-1, -8), QPointF(-1, -3.5), QPointF(9, -3.5),
                          QPointF(9, 3.5),  QPointF(-1, 3.5), QPointF(-1, 8)};
    p.drawPolygon(arrow);
    p.restore();
}

// A round sign with a plus (TRUE) or a minus.
void DrawPlusMinus(QPainter& p, bool plus) {
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(kFill);
    p.drawEllipse(QPointF(16, 16), 10, 10);
    p.setPen(QPen(kLetters, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(10, 16), QPointF(22, 16));
    if (plus)
        p.drawLine(QPointF(16, 10), QPointF(16, 22));
}

void DrawCheck(QPainter& p) {
    p.setPen(QPen(QColor(20, 130, 60), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPolygonF tick{QPointF(8, 17), QPointF(13.5, 22.5), QPointF(24, 9)};
    p.drawPolyline(tick);
}

} // namespace

std::vector<std::pair<unsigned, QString>> DrawFormAndApplicationIcons(const QString& folder) {
    std::vector<std::pair<unsigned, QString>> drawn;
    const auto save = [&](unsigned id, const char* prefix, const Painter& draw) {
        const QString name = QString("%1%2.png").arg(prefix).arg(id);
        Tile(draw).save(folder + "/" + name);
        drawn.emplace_back(id, name);
    };
    // The icon of each deformation kind 0 to 25.
    const unsigned kindIcons[26] = {4167, 4168, 4176, 4175, 4171, 4172, 4178, 4177, 4169, 4170, 4173, 4174, 4181,
                                    4189, 4182, 4190, 4186, 4185, 4179, 4180, 4183, 4184, 4187, 4188, 4193, 4194};
    for (int kind = 0; kind < 26; ++kind)
        save(kindIcons[kind], "form", [kind](QPainter& p) {
            if (kind >= 24)
                DrawArc(p, kind == 24);
            else
                DrawEnvelope(p, EnvelopeOf(kind));
        });
    // The name field's vertical alignments: 9355 top, 9354 middle, 9353 bottom.
    for (int alignment = 0; alignment < 3; ++alignment)
        save(9355 - unsigned(alignment), "form", [alignment](QPainter& p) { DrawFieldAlignment(p, alignment); });
    for (int side = 0; side < 4; ++side)
        save(1637 + unsigned(side), "app", [side](QPainter& p) { DrawArrow(p, side); });
    save(1939, "app", [](QPainter& p) { DrawPlusMinus(p, true); });
    save(1940, "app", [](QPainter& p) { DrawPlusMinus(p, false); });
    save(1947, "app", [](QPainter& p) { DrawCheck(p); });
    return drawn;
}
