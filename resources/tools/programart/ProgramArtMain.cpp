// Draws the ribbon pictures of the font maker, the pattern maker and the tracing program into
// resources/glyphres, resources/smithres and resources/forgeres: the ribbons' image strips (one
// picture per index the frames' ribbons use), the galleries' items, the application button, the
// panel pictures and the makers' icons; and the design browser's toolbar into resources/vaultres. The pictures keep the names program.txt gives them. Run
// it after changing a drawing or a ribbon, and commit what it writes:
//     build/ci/bin/ProgramArt resources
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

using Draw = std::function<void(QPainter&, double s)>;

// One tile of a strip: the tile's colour and the drawing laid over it. The drawing receives the
// tile's side in pixels and works in fractions of it, so the same picture serves 16, 32, 45 and 96
// pixels.
struct Picture {
    QColor colour;
    Draw draw;
};

QPen Pen(double s, QColor colour = Qt::white, double width = 0) {
    // A width of 0 asks for the usual line, a twelfth of the side but at least 1.2 pixels: 1.33 at
    // 16 and 2.67 at 32. A width given by the caller is used as it is, so callers that draw thin
    // lines set their own lower limit.
    QPen pen(colour, width > 0 ? width : std::max(1.2, s / 12.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void Glyph(QPainter& p, QRectF box, const QString& text, double scale, QColor colour = Qt::white, bool bold = true) {
    QFont font("DejaVu Sans");
    font.setBold(bold);
    // Below 6 pixels the text would be lost, so the size stops there: a scale of 0.36 in a 16
    // pixel tile comes to 5 and is raised to 6. The font family has to be installed for the
    // pictures to come out the same, as Qt substitutes another one otherwise.
    font.setPixelSize(std::max(6, int(box.height() * scale)));
    p.setFont(font);
    // The painter keeps this pen afterwards, so a caller that goes on to draw lines has to set its
    // own pen again.
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

Draw Text(const QString& text, double scale = 0.0) {
    return [text, scale](QPainter& p, double s) {
        // Without a scale the length of the text decides: 0.66 for one character, 0.48 for two and
        // 0.36 for more. A single sign in a 32 pixel tile is thus 21 pixels high.
        Glyph(p, QRectF(0, 0, s, s), text, scale > 0 ? scale : text.size() > 2 ? 0.36 : text.size() > 1 ? 0.48 : 0.66);
    };
}

// The drawings give positions as fractions of the side s, with the origin at the top left and y
// pointing down.
QPointF P(double s, double x, double y) { return QPointF(s * x, s * y); }

// A page with a folded corner, its top left at (x, y), w wide and h high (fractions of s).
void Page(QPainter& p, double s, double x, double y, double w, double h) {
    QPainterPath page;
    page.moveTo(P(s, x, y));
    page.lineTo(P(s, x + w * 0.7, y));
    page.lineTo(P(s, x + w, y + h * 0.25));
    page.lineTo(P(s, x + w, y + h));
    page.lineTo(P(s, x, y + h));
    page.closeSubpath();
    // Pen and brush stay set after the call, as in the other helpers here. A drawing that
    // continues with other shapes must choose its own.
    p.setPen(Pen(s));
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawPath(page);
}

void Folder(QPainter& p, double s) {
    QPainterPath folder;
    folder.moveTo(P(s, 0.14, 0.3));
    folder.lineTo(P(s, 0.38, 0.3));
    folder.lineTo(P(s, 0.46, 0.38));
    folder.lineTo(P(s, 0.86, 0.38));
    folder.lineTo(P(s, 0.86, 0.78));
    folder.lineTo(P(s, 0.14, 0.78));
    folder.closeSubpath();
    p.setPen(Pen(s));
    p.setBrush(QColor(255, 230, 140, 170));
    p.drawPath(folder);
}

void Disk(QPainter& p, double s) {
    p.setPen(Pen(s));
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawRoundedRect(QRectF(P(s, 0.18, 0.18), P(s, 0.82, 0.82)), s * 0.06, s * 0.06);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRect(QRectF(P(s, 0.32, 0.18), P(s, 0.68, 0.4)));
    p.drawRect(QRectF(P(s, 0.3, 0.56), P(s, 0.7, 0.82)));
}

void Pencil(QPainter& p, double s) {
    p.setPen(Pen(s, QColor(250, 210, 60), s / 7));
    p.drawLine(P(s, 0.56, 0.86), P(s, 0.9, 0.52));
    p.setPen(Pen(s, QColor(40, 40, 40), s / 16));
    // With the round cap of Pen a single point becomes a dot as wide as the pen, which makes the
    // pencil's tip.
    p.drawPoint(P(s, 0.54, 0.88));
}

void Sparkle(QPainter& p, double s) {
    // The star takes the upper right quarter. The pictures call this last so that it lies on top
    // of what they drew.
    Glyph(p, QRectF(P(s, 0.5, 0.0), P(s, 1.0, 0.5)), "\u2605", 0.8, QColor(255, 230, 80));
}

Draw NewPage() {
    return [](QPainter& p, double s) {
        Page(p, s, 0.22, 0.14, 0.5, 0.72);
        Sparkle(p, s);
    };
}
Draw Open() {
    return [](QPainter& p, double s) { Folder(p, s); };
}
Draw Save() {
    return [](QPainter& p, double s) { Disk(p, s); };
}
Draw SaveAs() {
    return [](QPainter& p, double s) {
        Disk(p, s);
        Pencil(p, s);
    };
}
Draw Exit() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({P(s, 0.5, 0.2), P(s, 0.2, 0.2), P(s, 0.2, 0.8), P(s, 0.5, 0.8)}));
        p.drawLine(P(s, 0.4, 0.5), P(s, 0.86, 0.5));
        p.drawPolyline(QPolygonF({P(s, 0.7, 0.34), P(s, 0.86, 0.5), P(s, 0.7, 0.66)}));
    };
}
Draw Copy() {
    return [](QPainter& p, double s) {
        Page(p, s, 0.16, 0.12, 0.44, 0.56);
        Page(p, s, 0.4, 0.32, 0.44, 0.56);
    };
}
Draw Paste() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s));
        p.setBrush(QColor(200, 150, 90, 200));
        p.drawRoundedRect(QRectF(P(s, 0.16, 0.2), P(s, 0.7, 0.86)), s * 0.05, s * 0.05);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRect(QRectF(P(s, 0.32, 0.12), P(s, 0.54, 0.26)));
        Page(p, s, 0.44, 0.4, 0.42, 0.5);
    };
}
Draw Duplicate() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s));
        p.setBrush(QColor(255, 255, 255, 80));
        p.drawRect(QRectF(P(s, 0.14, 0.14), P(s, 0.56, 0.56)));
        p.drawRect(QRectF(P(s, 0.34, 0.34), P(s, 0.76, 0.76)));
        p.drawLine(P(s, 0.8, 0.62), P(s, 0.8, 0.94));
        p.drawLine(P(s, 0.64, 0.78), P(s, 0.96, 0.78));
    };
}

Draw Arrow() {
    return [](QPainter& p, double s) {
        QPainterPath arrow;
        arrow.moveTo(P(s, 0.3, 0.16));
        arrow.lineTo(P(s, 0.3, 0.78));
        arrow.lineTo(P(s, 0.44, 0.64));
        arrow.lineTo(P(s, 0.56, 0.86));
        arrow.lineTo(P(s, 0.64, 0.82));
        arrow.lineTo(P(s, 0.52, 0.6));
        arrow.lineTo(P(s, 0.72, 0.6));
        arrow.closeSubpath();
        // This outline is dark instead of the usual white, so the white arrow stands out on any
        // tile colour.
        p.setPen(QPen(QColor(30, 30, 40), std::max(1.0, s / 24)));
        p.setBrush(Qt::white);
        p.drawPath(arrow);
    };
}

Draw EditPoints() {
    return [](QPainter& p, double s) {
        QPainterPath curve;
        curve.moveTo(P(s, 0.16, 0.78));
        curve.cubicTo(P(s, 0.2, 0.2), P(s, 0.7, 0.2), P(s, 0.84, 0.6));
        p.setPen(Pen(s));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        p.setPen(QPen(QColor(30, 30, 40), 1));
        p.setBrush(QColor(255, 220, 60));
        // The middle handle is placed by eye near the curve, which passes (0.46, 0.32) halfway
        // along. Its position is not computed, so changing the control points means moving it by
        // hand.
        for (QPointF at : {P(s, 0.16, 0.78), P(s, 0.5, 0.33), P(s, 0.84, 0.6)})
            p.drawRect(QRectF(at.x() - s * 0.07, at.y() - s * 0.07, s * 0.14, s * 0.14));
    };
}

// A satin column between two rails: the rungs drawn as a zigzag. kind 0 straight, 1 curved,
// 2 along a wavy edge.
Draw Column(int kind) {
    return [kind](QPainter& p, double s) {
        // Gives the point at t along one rail, with side 0 the upper and side 1 the lower. Kind 1
        // raises both by up to 0.18, so in the middle they lie at 0.12 and 0.52 and keep their
        // distance; kind 2 bends the upper rail alone, in two full waves.
        auto rail = [&](double t, int side) {
            const double x = 0.16 + 0.68 * t;
            double y = side ? 0.7 : 0.3;
            if (kind == 1)
                y += -0.18 * std::sin(t * M_PI);
            else if (kind == 2 && side == 0)
                y += 0.06 * std::sin(t * 4 * M_PI);
            return P(s, x, y);
        };
        p.setPen(Pen(s, Qt::white, std::max(1.0, s / 20)));
        QPolygonF zigzag;
        // Fewer rungs are drawn on small tiles, where nine would run together. Each step changes
        // to the other rail, so the 16 pixel picture has 7 points joined by 6 strokes.
        const int rungs = s >= 24 ? 9 : 6;
        for (int i = 0; i <= rungs; ++i)
            zigzag << rail(double(i) / rungs, i % 2);
        p.drawPolyline(zigzag);
        // The rails are drawn after the zigzag and in a different tone, so they remain visible
        // over its turning points.
        p.setPen(Pen(s, kind == 2 ? QColor(255, 220, 60) : QColor(255, 255, 255, 150), std::max(1.0, s / 22)));
        for (int side = 0; side < 2; ++side) {
            QPolygonF line;
            for (int i = 0; i <= 20; ++i)
                line << rail(i / 20.0, side);
            p.drawPolyline(line);
        }
    };
}

// A run line (dots at the needle points) or a feed line (dashed, with an arrow head).
Draw Line(bool feed) {
    return [feed](QPainter& p, double s) {
        QPen pen = Pen(s);
        if (feed)
            pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        const QPolygonF path({P(s, 0.14, 0.76), P(s, 0.4, 0.3), P(s, 0.62, 0.66), P(s, 0.86, 0.24)});
        p.drawPolyline(path);
        if (feed) {
            // The arrow head takes a fresh solid pen; the dash pattern would break up its short
            // strokes.
            p.setPen(Pen(s));
            p.drawPolyline(QPolygonF({P(s, 0.7, 0.26), P(s, 0.86, 0.24), P(s, 0.84, 0.4)}));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 30, 30));
            for (QPointF at : path)
                p.drawEllipse(at, s * 0.07, s * 0.07);
        }
    };
}

Draw Magnifier(int kind) {
    return [kind](QPainter& p, double s) {
        // Kinds 3 and 4 put a frame around the glass, dashed for 3 and solid for 4. Kinds 1 and 2
        // put a sign inside it: the horizontal bar serves both, and the vertical one is added for
        // the plus. Kind 0 is the bare glass.
        if (kind == 3 || kind == 4) {
            QPen dashed = Pen(s, QColor(255, 255, 255, 200), std::max(1.0, s / 24));
            dashed.setStyle(kind == 3 ? Qt::DashLine : Qt::SolidLine);
            p.setPen(dashed);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(P(s, 0.1, 0.1), P(s, 0.9, 0.9)));
        }
        p.setPen(Pen(s));
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(P(s, 0.42, 0.42), s * 0.22, s * 0.22);
        p.setPen(Pen(s, Qt::white, s / 8));
        p.drawLine(P(s, 0.58, 0.58), P(s, 0.82, 0.82));
        p.setPen(Pen(s));
        if (kind == 1 || kind == 2)
            p.drawLine(P(s, 0.32, 0.42), P(s, 0.52, 0.42));
        if (kind == 1)
            p.drawLine(P(s, 0.42, 0.32), P(s, 0.42, 0.52));
    };
}

Draw Pan() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s));
        p.drawLine(P(s, 0.5, 0.14), P(s, 0.5, 0.86));
        p.drawLine(P(s, 0.14, 0.5), P(s, 0.86, 0.5));
        for (int i = 0; i < 4; ++i) {
            p.save();
            // Turning about the centre lets one arrow head serve all four ends. Its tip is 0.36
            // from the centre, which is 0.14 from the edge, where the lines end.
            p.translate(s / 2, s / 2);
            p.rotate(90 * i);
            p.drawPolyline(QPolygonF({QPointF(-s * 0.1, -s * 0.26), QPointF(0, -s * 0.36), QPointF(s * 0.1, -s * 0.26)}));
            p.restore();
        }
    };
}

Draw Bezier() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s));
        p.setBrush(Qt::NoBrush);
        QPainterPath curve;
        curve.moveTo(P(s, 0.12, 0.8));
        curve.cubicTo(P(s, 0.3, 0.1), P(s, 0.7, 0.9), P(s, 0.88, 0.22));
        p.drawPath(curve);
        p.setPen(Pen(s, QColor(255, 220, 60), std::max(1.0, s / 24)));
        p.drawLine(P(s, 0.3, 0.3), P(s, 0.7, 0.7));
        p.setBrush(QColor(255, 220, 60));
        p.drawEllipse(P(s, 0.3, 0.3), s * 0.06, s * 0.06);
        p.drawEllipse(P(s, 0.7, 0.7), s * 0.06, s * 0.06);
    };
}

// Two letter squares with a triangle pointing the way; step -1 previous, +1 next.
Draw LetterStep(int step) {
    return [step](QPainter& p, double s) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Only the sign of step counts: a negative one puts the tip at 0.22, pointing left, and
        // any other puts it at 0.78, pointing right.
        const double tip = step < 0 ? 0.22 : 0.78, base = step < 0 ? 0.7 : 0.3;
        p.drawPolygon(QPolygonF({P(s, tip, 0.5), P(s, base, 0.2), P(s, base, 0.8)}));
    };
}

Draw LetterPopup() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s, Qt::white, std::max(1.0, s / 24)));
        p.setBrush(QColor(255, 255, 255, 70));
        // Two rows of three squares, spaced 0.24 apart with sides of 0.2, leave room below for the
        // triangle that stands for the drop-down.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(P(s, 0.14 + c * 0.24, 0.14 + r * 0.24), QSizeF(s * 0.2, s * 0.2)));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({P(s, 0.34, 0.66), P(s, 0.66, 0.66), P(s, 0.5, 0.88)}));
    };
}

Draw LetterGrid(bool marked) {
    return [marked](QPainter& p, double s) {
        p.setPen(Pen(s, Qt::white, std::max(1.0, s / 24)));
        p.setBrush(QColor(255, 255, 255, 50));
        const char* letters[] = {"A", "b", "C", "d"};
        for (int i = 0; i < 4; ++i) {
            const QRectF cell(P(s, 0.12 + (i % 2) * 0.4, 0.12 + (i / 2) * 0.4), QSizeF(s * 0.36, s * 0.36));
            // The pen is set anew for each cell because Glyph leaves the letter's colour in the
            // painter. Without this the cells after the marked one would get a dark outline.
            p.setPen(Pen(s, Qt::white, std::max(1.0, s / 24)));
            // Cell 1 is the one at the upper right. The paler brush is put back right away, since
            // it is set once for all the other cells.
            if (marked && i == 1) {
                p.setBrush(QColor(255, 220, 60, 220));
                p.drawRect(cell);
                p.setBrush(QColor(255, 255, 255, 50));
            } else {
                p.drawRect(cell);
            }
            Glyph(p, cell, letters[i], 0.8, marked && i == 1 ? QColor(40, 40, 40) : Qt::white);
        }
    };
}

// A figure mirrored across the axis: vertical flips top to bottom, else left to right.
Draw Flip(bool vertical) {
    return [vertical](QPainter& p, double s) {
        p.save();
        if (vertical) {
            // Shifting by s and then turning by 90 degrees sends (x, y) to (s - y, x), so left
            // becomes top and the picture stays within the tile. The filled half, drawn on the
            // left, ends up above the axis.
            p.translate(s, 0);
            p.rotate(90);
        }
        QPen dashed = Pen(s, QColor(255, 255, 255, 220), std::max(1.0, s / 24));
        dashed.setStyle(Qt::DashLine);
        p.setPen(dashed);
        p.drawLine(P(s, 0.5, 0.1), P(s, 0.5, 0.9));
        p.setPen(Pen(s));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawPolygon(QPolygonF({P(s, 0.42, 0.22), P(s, 0.42, 0.78), P(s, 0.12, 0.78)}));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({P(s, 0.58, 0.22), P(s, 0.58, 0.78), P(s, 0.88, 0.78)}));
        p.restore();
    };
}

// Bars aligned: 0 left, 1 centre, 2 right (horizontally), 3 top, 4 middle, 5 bottom.
Draw Align(int kind) {
    return [kind](QPainter& p, double s) {
        p.save();
        // Kinds 3 to 5 are kinds 0 to 2 turned a quarter, by the same steps as in Flip: left
        // becomes top and right becomes bottom. After that only kind % 3 matters.
        if (kind >= 3) {
            p.translate(s, 0);
            p.rotate(90);
        }
        const int side = kind % 3;
        const double lengths[] = {0.6, 0.36};
        p.setPen(Pen(s, QColor(255, 220, 60)));
        const double axis = side == 0 ? 0.16 : side == 1 ? 0.5 : 0.84;
        p.drawLine(P(s, axis, 0.1), P(s, axis, 0.9));
        p.setPen(QPen(QColor(255, 255, 255, 180), 1));
        p.setBrush(Qt::white);
        for (int i = 0; i < 2; ++i) {
            const double w = lengths[i];
            // The bars touch or straddle the yellow axis. Centred, the lengths 0.6 and 0.36 start
            // at 0.2 and 0.32; aligned right they start at 0.24 and 0.48.
            const double left = side == 0 ? 0.16 : side == 1 ? 0.5 - w / 2 : 0.84 - w;
            p.drawRect(QRectF(P(s, left, 0.22 + i * 0.34), QSizeF(s * w, s * 0.22)));
        }
        p.restore();
    };
}

Draw SewingOrder() {
    return [](QPainter& p, double s) {
        for (int i = 0; i < 3; ++i) {
            const QRectF row(P(s, 0.1, 0.1 + i * 0.28), QSizeF(s * 0.8, s * 0.24));
            // The number gets a square as high as the row. The line begins 1.2 row heights in, so
            // it stays clear of the digit.
            Glyph(p, QRectF(row.left(), row.top(), row.height(), row.height()), QString::number(i + 1), 0.95,
                  QColor(255, 220, 60));
            p.setPen(Pen(s));
            p.drawLine(QPointF(row.left() + row.height() * 1.2, row.center().y()), QPointF(row.right(), row.center().y()));
        }
    };
}

// A landscape picture, the template: plain, or with a slider, a folder arrow or a letter.
Draw TemplatePicture(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Pen(s));
        p.setBrush(QColor(255, 255, 255, 220));
        const QRectF frame(P(s, 0.12, 0.16), P(s, 0.88, 0.74));
        p.drawRect(frame);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 160, 80));
        p.drawPolygon(QPolygonF({P(s, 0.16, 0.7), P(s, 0.4, 0.38), P(s, 0.58, 0.6), P(s, 0.7, 0.48), P(s, 0.84, 0.7)}));
        p.setBrush(QColor(240, 170, 30));
        p.drawEllipse(P(s, 0.7, 0.3), s * 0.07, s * 0.07);
        // The extra mark comes last, over or below the finished landscape. Kinds other than 1 to 3
        // add nothing, so kind 0 is the plain picture that several other drawings build on.
        if (kind == 1) {
            p.setPen(Pen(s));
            p.drawLine(P(s, 0.12, 0.88), P(s, 0.88, 0.88));
            p.setBrush(QColor(255, 220, 60));
            p.drawEllipse(P(s, 0.6, 0.88), s * 0.08, s * 0.08);
        } else if (kind == 2) {
            p.setPen(Pen(s, QColor(255, 220, 60), s / 10));
            p.drawLine(P(s, 0.5, 0.96), P(s, 0.5, 0.8));
            p.drawPolyline(QPolygonF({P(s, 0.4, 0.88), P(s, 0.5, 0.78), P(s, 0.6, 0.88)}));
        } else if (kind == 3) {
            Glyph(p, QRectF(P(s, 0.1, 0.1), P(s, 0.62, 0.62)), "T", 0.95, QColor(30, 60, 160));
        }
    };
}

Draw Solid() {
    return [](QPainter& p, double s) {
        QPainterPath letter;
        QFont font("DejaVu Sans");
        font.setBold(true);
        font.setPixelSize(int(s * 0.8));
        // The text is laid out from a baseline at the origin, and its real outline is then
        // measured and moved to the centre. This centres the letter's ink, which aligning by font
        // metrics would not do.
        letter.addText(0, 0, font, "A");
        const QRectF box = letter.boundingRect();
        // The shift stays in the painter. It needs no undoing here because Tile restores the
        // painter once the drawing is finished.
        p.translate(s / 2 - box.center().x(), s / 2 - box.center().y());
        p.setPen(QPen(QColor(30, 30, 40), std::max(1.0, s / 24)));
        p.setBrush(Qt::white);
        p.drawPath(letter);
    };
}

Draw TrueType() {
    return [](QPainter& p, double s) {
        Glyph(p, QRectF(P(s, 0.0, 0.0), P(s, 0.72, 0.72)), "T", 0.9);
        Glyph(p, QRectF(P(s, 0.3, 0.3), P(s, 1.0, 1.0)), "T", 0.9, QColor(255, 220, 60));
    };
}

// A closed area: 0 plain outline, 1 with a hole cut out, 2 red, 3 blue.
Draw Area(int kind) {
    return [kind](QPainter& p, double s) {
        QPainterPath area;
        area.moveTo(P(s, 0.16, 0.3));
        area.lineTo(P(s, 0.6, 0.14));
        area.lineTo(P(s, 0.86, 0.5));
        area.lineTo(P(s, 0.62, 0.86));
        area.lineTo(P(s, 0.2, 0.74));
        area.closeSubpath();
        // Kinds 0 and 1 use a translucent white, so the tile's colour shows through; kinds 2 and 3
        // are solid red and blue.
        const QColor fill = kind == 2 ? QColor(220, 40, 40) : kind == 3 ? QColor(40, 80, 220) : QColor(255, 255, 255, 200);
        p.setPen(Pen(s));
        p.setBrush(fill);
        if (kind == 1) {
            QPainterPath hole;
            hole.addEllipse(P(s, 0.5, 0.5), s * 0.18, s * 0.18);
            // The ellipse is cut out of the path itself. Painting a disc over the area would hide
            // the tile, while the cut lets it show through and also gives the hole an outline.
            area = area.subtracted(hole);
        }
        p.drawPath(area);
    };
}

Draw FillPattern(bool sparkle) {
    return [sparkle](QPainter& p, double s) {
        p.setPen(Pen(s, Qt::white, std::max(1.0, s / 22)));
        for (int i = 0; i < 5; ++i) {
            const double y = 0.2 + i * 0.15;
            QPolygonF row;
            for (int k = 0; k <= 6; ++k)
                row << P(s, 0.12 + k * 0.12, y + (k % 2 ? 0.06 : 0));
            p.drawPolyline(row);
        }
        if (sparkle)
            Sparkle(p, s);
    };
}

Draw Motif(bool sparkle) {
    return [sparkle](QPainter& p, double s) {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            // Outer and inner points alternate at 0.34 and 0.14 of the side every 36 degrees,
            // starting at the top. The centre sits left of and below the middle, which leaves
            // space for the star in the corner.
            const double r = s * (i % 2 ? 0.14 : 0.34);
            const double a = -M_PI / 2 + i * M_PI / 5;
            const QPointF at(s * 0.46 + r * std::cos(a), s * 0.54 + r * std::sin(a));
            i == 0 ? star.moveTo(at) : star.lineTo(at);
        }
        star.closeSubpath();
        p.setPen(Pen(s));
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawPath(star);
        if (sparkle)
            Sparkle(p, s);
    };
}

Draw Looks() {
    return [](QPainter& p, double s) {
        const QColor colours[] = {QColor(60, 120, 210), QColor(40, 40, 40), QColor(200, 200, 205), QColor(80, 190, 200)};
        for (int i = 0; i < 4; ++i) {
            p.setPen(QPen(QColor(30, 30, 40), 1));
            p.setBrush(colours[i]);
            // Qt counts these angles in sixteenths of a degree, hence the factor 16: each quarter
            // spans 1440.
            p.drawPie(QRectF(P(s, 0.08, 0.08), P(s, 0.92, 0.92)), i * 90 * 16, 90 * 16);
        }
    };
}

// ---- the tiles ----

QColor Hue(int h, int saturation = 150, int value = 190) { return QColor::fromHsv(h % 360, saturation, value); }

// Paints the rounded, shaded background and lets the drawing run on top of it. save and restore
// enclose both, so a drawing may leave pen, brush and transform as it likes, and callers only have
// to move the origin to the tile's place.
void Tile(QPainter& p, double size, QColor colour, const Draw& draw) {
    p.save();
    QLinearGradient gradient(0, 0, 0, size);
    gradient.setColorAt(0, colour.lighter(135));
    gradient.setColorAt(1, colour.darker(115));
    // Antialiasing is switched on inside the saved state, so each tile brings its own and the
    // strips need not set it.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(gradient);
    // The one pixel border is centred on the rectangle's edge. An inset of 0.5 keeps it whole at
    // the rim of a small tile, and larger tiles get a further pixel of air.
    const double inset = size >= 24 ? 1.5 : 0.5;
    p.drawRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), size * 0.2, size * 0.2);
    draw(p, size);
    p.restore();
}

// Set once by main before the first picture is drawn, and read by Write for each path.
QString g_root;
int g_written = 0;

// The single way out to disk. The file type follows from the name's ending, and the folder must
// exist already. A failure ends the whole program with code 1, so callers need not check anything,
// while pictures saved before it remain.
void Write(const QImage& image, const QString& folder, const QString& name) {
    const QString path = g_root + "/" + folder + "/" + name;
    if (!image.save(path)) {
        std::fprintf(stderr, "ProgramArt: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    ++g_written;
}

// The strips of a category: the small one (16 px) and the large one (32 px), one tile per index.
void Strips(const QString& folder, unsigned smallId, unsigned largeId, const std::vector<Picture>& pictures,
            const char* prefix = "strip") {
    // Both sizes are drawn from the same list, so an index means the same picture in either strip.
    // An id of 0 leaves that size out.
    for (const auto& [id, size] : {std::pair{smallId, 16}, std::pair{largeId, 32}}) {
        if (id == 0)
            continue;
        // The list must not be empty: an image of zero width is null in Qt, cannot be saved, and
        // would end the program in Write.
        QImage image(size * int(pictures.size()), size, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is cleared first. The clear background also
        // shows at the tiles' rounded corners.
        image.fill(Qt::transparent);
        QPainter p(&image);
        for (size_t i = 0; i < pictures.size(); ++i) {
            p.save();
            p.translate(double(i) * size, 0);
            Tile(p, size, pictures[i].colour, pictures[i].draw);
            p.restore();
        }
        // The painter is ended before the image is saved, so all the drawing is complete and the
        // image is no longer in use.
        p.end();
        Write(image, folder, QString("%1%2.png").arg(prefix).arg(id));
    }
}

// A strip of count tiles of the size, the pictures at the indices given; an index the ribbon
// does not use stays empty.
void SparseStrip(const QString& folder, const QString& name, int size, int count, const std::map<int, Picture>& pictures) {
    // The width follows from count, not from the number of pictures, so the ribbon's indices hold
    // even where tiles are missing. An index of count or more would fall outside the image and
    // vanish without a message.
    QImage image(size * count, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (const auto& [index, picture] : pictures) {
        p.save();
        p.translate(double(index) * size, 0);
        Tile(p, size, picture.colour, picture.draw);
        p.restore();
    }
    p.end();
    Write(image, folder, name);
}

// One picture of the size, on a tile or (bare) on transparency.
void Single(const QString& folder, const QString& name, int size, QColor colour, const Draw& draw, bool bare = false,
            QColor background = Qt::transparent) {
    QImage image(size, size, QImage::Format_ARGB32);
    // The background shows at a tile's corners, or behind the whole drawing when it is bare. It is
    // transparent unless the caller names a colour.
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A bare picture does not use colour, which is why those calls pass an empty QColor. It also
    // skips the save and restore of Tile, which does not matter here since the painter ends right
    // after.
    if (bare)
        draw(p, size);
    else
        Tile(p, size, colour, draw);
    p.end();
    Write(image, folder, name);
}

// The colours by the kind of command, so that a strip reads in groups.
const QColor kFile = Hue(212), kFileSave = Hue(200, 170, 170), kEdit = Hue(28, 160, 200), kTool = Hue(140, 150, 160),
             kView = Hue(265, 110, 180), kLetter = Hue(330, 130, 190), kFigure = Hue(175, 150, 160), kAlign = Hue(50, 170, 180);

void FontMaker() {
    const QString f = "glyphres";
    // The first id is the small strip and the second the large one, giving strip2003.png at 16
    // pixels and strip2002.png at 32.
    Strips(f, 2003, 2002,
           {{kFile, NewPage()}, {kFile, Open()}, {kFileSave, Save()}, {kFileSave, SaveAs()},
            {Hue(0, 0, 130), Text("\u2699", 0.7)}, {Hue(0, 150, 180), Exit()}});
    // A tile's place in this list is its index in the ribbon, so an entry put in the middle would
    // shift all pictures after it. The loop and the line after the list add entries 30 to 36,
    // which makes 37 tiles in all.
    std::vector<Picture> home = {
        {kTool, Arrow()},          // 0 select
        {kTool, EditPoints()},     // 1 edit points
        {Hue(15, 160, 190), Column(0)}, // 2 punch, the gallery's own
        {Hue(15, 160, 190), Column(0)}, // 3..7 the punch modes
        {Hue(35, 160, 190), Column(1)},
        {Hue(55, 170, 170), Column(2)},
        {Hue(95, 150, 160), Line(false)},
        {Hue(115, 120, 150), Line(true)},
        {kView, Magnifier(0)},     // 8 zoom, the gallery's own
        {kView, Magnifier(1)},     // 9, 10 zoom in, out
        {kView, Magnifier(2)},
        {kTool, Pan()},            // 11 pan
        {kFigure, TrueType()},     // 12 from TrueType
        {kFigure, Bezier()},       // 13 points (and the sewing order's large picture)
        {kView, Magnifier(3)},     // 14 zoom to selection
        {kView, Magnifier(4)},     // 15 zoom to page
        {kEdit, Text("\u21B6")},   // 16 undo
        {kEdit, Text("\u21B7")},   // 17 redo
        {kEdit, Text("\u2702")},   // 18 cut
        {kEdit, Copy()},           // 19 copy
        {kEdit, Paste()},          // 20 paste
        {kEdit, Duplicate()},      // 21 duplicate
        {Hue(355, 170, 190), Text("\u2716")}, // 22 delete
        {kLetter, LetterStep(-1)}, // 23 previous letter
        {kLetter, LetterPopup()},  // 24 letter popup
        {kLetter, LetterStep(1)},  // 25 next letter
        {kLetter, LetterGrid(false)}, // 26 browse letters
        {kLetter, LetterGrid(true)},  // 27 letter set
        {kFigure, Flip(true)},     // 28 flip vertically
        {kFigure, Flip(false)},    // 29 flip horizontally
    };
    for (int i = 0; i < 6; ++i)
        home.push_back({kAlign, Align(i)}); // 30..35 align
    home.push_back({kFigure, SewingOrder()}); // 36 sewing order
    // The sewing order's large picture is index 13 of the large strip: the large strip shows it
    // there and the points button's small one keeps index 13 of the small strip.
    std::vector<Picture> large = home;
    // The two pictures trade places in the copy only. Both lists keep 37 entries, so all other
    // indices agree between the sizes.
    large[13] = {kFigure, SewingOrder()};
    large[36] = {kFigure, Bezier()};
    // Small and large strips differ only there; draw both from their own lists.
    {
        QImage small(16 * int(home.size()), 16, QImage::Format_ARGB32), big(32 * int(large.size()), 32, QImage::Format_ARGB32);
        // Strips draws both sizes from one list and cannot be used here. The tuples hold pointers,
        // so the loop paints into the two images themselves and not into copies.
        for (auto [image, pictures, size] : {std::tuple{&small, &home, 16}, std::tuple{&big, &large, 32}}) {
            image->fill(Qt::transparent);
            // The painter lives for one round of the loop, so both images are finished and
            // released by the time they are written.
            QPainter p(image);
            for (size_t i = 0; i < pictures->size(); ++i) {
                p.save();
                p.translate(double(i) * size, 0);
                Tile(p, size, (*pictures)[i].colour, (*pictures)[i].draw);
                p.restore();
            }
        }
        Write(small, f, "strip2005.png");
        Write(big, f, "strip2004.png");
    }
    Strips(f, 2007, 2006,
           {{kView, TemplatePicture(0)}, {kView, Solid()}, {kView, TemplatePicture(1)}, {kView, TemplatePicture(2)},
            {kView, TemplatePicture(3)}});
    // The punch gallery's and the zoom gallery's items (32 px each).
    {
        // The gallery counts from 0, so it takes entries 3 to 7 of the ribbon's list as its items
        // 0 to 4. Changing those entries changes the gallery too.
        const std::vector<Picture> punch = {home[3], home[4], home[5], home[6], home[7]};
        QImage image(32 * 5, 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        for (int i = 0; i < 5; ++i) {
            p.save();
            p.translate(i * 32, 0);
            Tile(p, 32, punch[size_t(i)].colour, punch[size_t(i)].draw);
            p.restore();
        }
        p.end();
        Write(image, f, "punch2008.png");
        QImage zoom(64, 32, QImage::Format_ARGB32);
        zoom.fill(Qt::transparent);
        QPainter z(&zoom);
        Tile(z, 32, kView, Magnifier(1));
        // Moving the origin once is enough for the second of two tiles, because Tile gives back
        // the state it found.
        z.translate(32, 0);
        Tile(z, 32, kView, Magnifier(2));
        z.end();
        Write(zoom, f, "zoom2009.png");
    }
    // The letter with a satin column below it, as the font maker makes letters of columns.
    const Draw logo = [](QPainter& p, double s) {
        // The letter is set in the upper 74 per cent. The column is then squeezed to 0.4 of its
        // height and moved down by 0.62, which puts its rails at 0.74 and 0.9, just under the
        // letter.
        Glyph(p, QRectF(0, 0, s, s * 0.74), "A", 0.84);
        p.save();
        p.translate(0, s * 0.62);
        p.scale(1.0, 0.4);
        Column(0)(p, s);
        p.restore();
    };
    Single(f, "app2000.png", 45, Hue(215, 190, 170), logo);
    Single(f, "panel2001.png", 16, QColor(), Looks(), true);
    Single(f, "icon128.png", 32, Hue(215, 190, 170), logo);
}

void PatternMaker() {
    // The ribbon strips follow the same rule as in FontMaker: the order of the lists is the
    // ribbon's index. Here small and large agree in each entry, so Strips can draw both.
    const QString f = "smithres";
    Strips(f, 2115, 2114,
           {{Hue(140, 150, 160), Motif(true)}, {Hue(170, 150, 150), FillPattern(true)}, {kFile, Open()},
            {kFileSave, Save()}, {kFileSave, SaveAs()}, {Hue(0, 0, 130), Text("\u2699", 0.7)}, {Hue(0, 150, 180), Exit()}});
    // Fifteen tiles: the tools and areas take 0 to 5, the editing commands 6 to 12 and the two
    // flips 13 and 14.
    Strips(f, 2501, 2500,
           {{kTool, Arrow()},
            {kTool, EditPoints()},
            {Hue(95, 150, 160), Line(false)},
            {Hue(60, 60, 150), Area(1)},
            {Hue(0, 60, 200), Area(2)},
            {Hue(220, 60, 200), Area(3)},
            {kEdit, Text("\u21B6")},
            {kEdit, Text("\u21B7")},
            {kEdit, Text("\u2702")},
            {kEdit, Copy()},
            {kEdit, Paste()},
            {kEdit, Duplicate()},
            {Hue(355, 170, 190), Text("\u2716")},
            {kFigure, Flip(true)},
            {kFigure, Flip(false)}});
    Strips(f, 2503, 2502, {{kView, TemplatePicture(0)}});
    const Draw logo = [](QPainter& p, double s) {
        // The rows go first and the star over them. The star's fill is translucent, so the pattern
        // still shows through it.
        FillPattern(false)(p, s);
        Motif(false)(p, s);
    };
    Single(f, "app2112.png", 45, Hue(150, 170, 150), logo);
    Single(f, "panel2113.png", 16, QColor(), Looks(), true);
    Single(f, "icon130.png", 32, Hue(150, 170, 150), logo);
}

// ---- the tracing program's pictures ----

// The magic wand of the start-up wizard.
Draw Wand() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s, Qt::white, s / 9));
        p.drawLine(P(s, 0.2, 0.82), P(s, 0.62, 0.4));
        Glyph(p, QRectF(P(s, 0.44, 0.04), P(s, 0.96, 0.56)), "\u2605", 0.9, QColor(255, 230, 80));
    };
}

// A line image: black strokes on white.
Draw LineImage(bool blank) {
    return [blank](QPainter& p, double s) {
        p.setPen(Pen(s, QColor(40, 40, 40), std::max(1.0, s / 24)));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(P(s, 0.16, 0.16), P(s, 0.84, 0.84)));
        // A blank image gets the star of a new item and stops here; otherwise the black stroke is
        // drawn as the picture's content.
        if (blank) {
            Sparkle(p, s);
            return;
        }
        QPainterPath stroke;
        stroke.moveTo(P(s, 0.26, 0.7));
        stroke.cubicTo(P(s, 0.3, 0.2), P(s, 0.55, 0.9), P(s, 0.74, 0.3));
        p.setPen(Pen(s, Qt::black, s / 10));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stroke);
    };
}

Draw Scanner() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s));
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRoundedRect(QRectF(P(s, 0.12, 0.42), P(s, 0.88, 0.78)), s * 0.06, s * 0.06);
        p.setPen(Pen(s, QColor(120, 255, 140), s / 10));
        p.drawLine(P(s, 0.2, 0.56), P(s, 0.8, 0.56));
        p.setPen(Pen(s));
        p.drawLine(P(s, 0.12, 0.42), P(s, 0.3, 0.2));
        p.drawLine(P(s, 0.3, 0.2), P(s, 0.88, 0.2));
    };
}

// The next stage's picture with an arrow into it: 0 picture, 1 line image, 2 figures, 3 sewing,
// 4 the editor.
Draw NextStep(int stage) {
    return [stage](QPainter& p, double s) {
        p.save();
        // The stage's picture is shrunk to 0.72 and pushed to the upper right, covering 0.28 to 1
        // across and 0.04 to 0.76 down. That frees the lower left for the arrow. Scaling the
        // painter thins the picture's lines as well.
        p.translate(s * 0.28, s * 0.04);
        p.scale(0.72, 0.72);
        switch (stage) {
        case 0: TemplatePicture(0)(p, s); break;
        case 1: LineImage(false)(p, s); break;
        case 2: EditPoints()(p, s); break;
        case 3: Column(1)(p, s); break;
        default: Glyph(p, QRectF(0, 0, s, s), "H", 0.8); break;
        }
        // The arrow belongs to the full tile, so the shrunken coordinates, and whatever state the
        // stage's drawing left behind, are dropped first.
        p.restore();
        p.setPen(Pen(s, QColor(255, 220, 60), s / 9));
        p.drawLine(P(s, 0.08, 0.82), P(s, 0.4, 0.82));
        p.drawPolyline(QPolygonF({P(s, 0.3, 0.7), P(s, 0.42, 0.82), P(s, 0.3, 0.94)}));
    };
}

// A pen (or an eraser) of a size, 1 to 5; 0 the gallery's own picture.
Draw PenOf(int size, bool eraser) {
    return [size, eraser](QPainter& p, double s) {
        p.save();
        // The tool is drawn upright around the origin and turned by 45 degrees as a whole, which
        // lays the tip toward the lower left.
        p.translate(s / 2, s / 2);
        p.rotate(45);
        p.setPen(Pen(s, QColor(30, 30, 40), std::max(1.0, s / 24)));
        p.setBrush(eraser ? QColor(250, 160, 180) : QColor(250, 250, 250));
        if (eraser) {
            p.drawRoundedRect(QRectF(-s * 0.14, -s * 0.36, s * 0.28, s * 0.5), s * 0.04, s * 0.04);
        } else {
            p.drawRect(QRectF(-s * 0.09, -s * 0.38, s * 0.18, s * 0.42));
            p.setBrush(QColor(30, 30, 40));
            p.drawPolygon(QPolygonF({QPointF(-s * 0.09, s * 0.04), QPointF(s * 0.09, s * 0.04), QPointF(0, s * 0.2)}));
        }
        p.restore();
        // The dot shows the size of the tip, with a radius of 0.025 * (size + 1): 0.05 of the side
        // for size 1 and 0.15 for size 5. It is drawn after the restore, so it is not turned with
        // the tool. Size 0 has no dot.
        if (size > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(eraser ? QColor(255, 255, 255) : QColor(20, 20, 20));
            p.drawEllipse(P(s, 0.24, 0.76), s * 0.025 * (size + 1), s * 0.025 * (size + 1));
        }
    };
}

Draw Fit(bool page) {
    return [page](QPainter& p, double s) {
        p.setPen(Pen(s));
        p.setBrush(Qt::NoBrush);
        if (page)
            Page(p, s, 0.3, 0.26, 0.4, 0.48);
        else
            p.drawRect(QRectF(P(s, 0.34, 0.34), P(s, 0.66, 0.66)));
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(s / 2, s / 2);
            // The extra 45 degrees point the four arrows into the corners, away from the page or
            // box in the middle.
            p.rotate(90 * i + 45);
            p.drawLine(QPointF(0, -s * 0.3), QPointF(0, -s * 0.44));
            p.drawPolyline(QPolygonF({QPointF(-s * 0.07, -s * 0.37), QPointF(0, -s * 0.44), QPointF(s * 0.07, -s * 0.37)}));
            p.restore();
        }
    };
}

Draw Polyline() {
    return [](QPainter& p, double s) {
        const QPolygonF line({P(s, 0.14, 0.8), P(s, 0.3, 0.3), P(s, 0.6, 0.62), P(s, 0.86, 0.2)});
        p.setPen(Pen(s));
        p.drawPolyline(line);
        p.setPen(QPen(QColor(30, 30, 40), 1));
        p.setBrush(Qt::white);
        for (QPointF at : line)
            p.drawRect(QRectF(at.x() - s * 0.05, at.y() - s * 0.05, s * 0.1, s * 0.1));
    };
}

Draw Split() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s));
        p.drawLine(P(s, 0.12, 0.7), P(s, 0.42, 0.5));
        p.drawLine(P(s, 0.58, 0.5), P(s, 0.88, 0.7));
        Glyph(p, QRectF(P(s, 0.25, 0.0), P(s, 0.75, 0.5)), "\u2702", 0.9, QColor(255, 220, 60));
    };
}

// Transform: 0 the menu, 1 scale, 2 rotate.
Draw Transform(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Pen(s));
        p.setBrush(QColor(255, 255, 255, 70));
        if (kind == 1) {
            p.drawRect(QRectF(P(s, 0.14, 0.46), P(s, 0.5, 0.86)));
            p.setBrush(Qt::NoBrush);
            QPen dashed = Pen(s, Qt::white, std::max(1.0, s / 24));
            dashed.setStyle(Qt::DashLine);
            p.setPen(dashed);
            p.drawRect(QRectF(P(s, 0.14, 0.14), P(s, 0.86, 0.86)));
        } else {
            p.save();
            p.translate(s / 2, s / 2);
            // Kinds 0 and 2 share this square, and only kind 2 tilts it. The arc for turning, or
            // the triangle that marks a menu, follows after the restore and so stays upright.
            p.rotate(kind == 2 ? 25 : 0);
            p.drawRect(QRectF(-s * 0.22, -s * 0.22, s * 0.44, s * 0.44));
            p.restore();
            if (kind == 2) {
                p.setPen(Pen(s, QColor(255, 220, 60)));
                p.setBrush(Qt::NoBrush);
                // The arc starts at 20 degrees and spans 120, both in sixteenths of a degree and
                // counter-clockwise, so it passes over the top of the square.
                p.drawArc(QRectF(P(s, 0.08, 0.08), P(s, 0.92, 0.92)), 20 * 16, 120 * 16);
            } else {
                Glyph(p, QRectF(P(s, 0.5, 0.5), P(s, 1.0, 1.0)), "\u25BE", 0.9, QColor(255, 220, 60));
            }
        }
    };
}

Draw ImportOutlines() {
    return [](QPainter& p, double s) {
        Page(p, s, 0.12, 0.1, 0.46, 0.62);
        // A smaller side fits the area into the upper left 60 per cent, over the page. Unlike
        // scaling the painter, this lets the pen work out its width for the smaller size and keeps
        // it at 1.2 pixels or more.
        Area(0)(p, s * 0.6);
        p.setPen(Pen(s, QColor(255, 220, 60), s / 9));
        p.drawLine(P(s, 0.62, 0.5), P(s, 0.9, 0.5));
        p.drawPolyline(QPolygonF({P(s, 0.78, 0.38), P(s, 0.9, 0.5), P(s, 0.78, 0.62)}));
    };
}

Draw DesignPage() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s, Qt::white, s / 9));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(P(s, 0.14, 0.14), P(s, 0.86, 0.86)), s * 0.2, s * 0.2);
        p.setPen(Pen(s, QColor(255, 220, 60), std::max(1.0, s / 20)));
        p.drawLine(P(s, 0.5, 0.3), P(s, 0.5, 0.7));
        p.drawLine(P(s, 0.3, 0.5), P(s, 0.7, 0.5));
    };
}

// The stamp tools: 0 the gallery's own, 1 place, 2 edit.
Draw Stamp(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Pen(s));
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRoundedRect(QRectF(P(s, 0.38, 0.14), P(s, 0.62, 0.48)), s * 0.05, s * 0.05);
        p.drawRect(QRectF(P(s, 0.2, 0.48), P(s, 0.8, 0.64)));
        p.drawLine(P(s, 0.2, 0.8), P(s, 0.8, 0.8));
        if (kind == 2)
            Pencil(p, s);
        else if (kind == 1)
            Glyph(p, QRectF(P(s, 0.55, 0.55), P(s, 1.0, 1.0)), "+", 0.9, QColor(255, 220, 60));
    };
}

// The line tools: 0 the gallery's own, 1 one line, 2 a chain of lines.
Draw LineTool(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Pen(s, QColor(255, 220, 60), s / 8));
        if (kind == 2) {
            p.drawPolyline(QPolygonF({P(s, 0.12, 0.8), P(s, 0.36, 0.4), P(s, 0.6, 0.7), P(s, 0.88, 0.24)}));
        } else {
            p.drawLine(P(s, 0.16, 0.8), P(s, 0.84, 0.24));
        }
        // The arrow is added to the gallery's own picture and to the chain; the single line stands
        // alone. The smaller side puts it in the upper left.
        if (kind != 1)
            Arrow()(p, s * 0.7);
    };
}

Draw Holes() {
    return [](QPainter& p, double s) {
        QPainterPath area;
        area.addRoundedRect(QRectF(P(s, 0.14, 0.18), P(s, 0.86, 0.82)), s * 0.1, s * 0.1);
        QPainterPath hole;
        hole.addEllipse(P(s, 0.5, 0.5), s * 0.17, s * 0.17);
        p.setPen(Pen(s));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawPath(area.subtracted(hole));
    };
}

Draw Needle() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s, QColor(230, 230, 240), s / 9));
        p.drawLine(P(s, 0.5, 0.08), P(s, 0.5, 0.66));
        p.setPen(Pen(s, QColor(200, 30, 30), s / 14));
        QPainterPath thread;
        thread.moveTo(P(s, 0.5, 0.2));
        thread.cubicTo(P(s, 0.9, 0.4), P(s, 0.1, 0.7), P(s, 0.5, 0.9));
        // The brush is cleared because drawPath fills open curves too; a brush left by an earlier
        // drawing would colour the thread's loops.
        p.setBrush(Qt::NoBrush);
        p.drawPath(thread);
    };
}

Draw Spool() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s, QColor(40, 40, 40), std::max(1.0, s / 24)));
        p.setBrush(QColor(220, 190, 140));
        p.drawRect(QRectF(P(s, 0.26, 0.12), P(s, 0.74, 0.22)));
        p.drawRect(QRectF(P(s, 0.26, 0.78), P(s, 0.74, 0.88)));
        p.setBrush(QColor(200, 40, 60));
        p.drawRect(QRectF(P(s, 0.32, 0.22), P(s, 0.68, 0.78)));
    };
}

Draw Preview(bool realistic) {
    return [realistic](QPainter& p, double s) {
        p.setPen(Pen(s, Qt::white, std::max(1.0, s / 24)));
        p.setBrush(QColor(255, 255, 255, 210));
        p.drawRect(QRectF(P(s, 0.12, 0.18), P(s, 0.88, 0.82)));
        p.save();
        p.translate(s * 0.12, s * 0.18);
        // The scale of 0.76 by 0.64 equals the width and height of the frame, so the zigzag can
        // use fractions of the frame as if it were a whole tile.
        p.scale(0.76, 0.64);
        // The realistic version differs only in its thread: red and a tenth of the side thick, in
        // place of thin grey lines.
        p.setPen(Pen(s, realistic ? QColor(200, 60, 60) : QColor(40, 40, 40), std::max(1.0, s / (realistic ? 10 : 22))));
        QPolygonF zigzag;
        for (int i = 0; i <= 8; ++i)
            zigzag << P(s, 0.1 + i * 0.1, i % 2 ? 0.2 : 0.8);
        p.drawPolyline(zigzag);
        p.restore();
    };
}

Draw Send() {
    return [](QPainter& p, double s) {
        p.setPen(Pen(s));
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRect(QRectF(P(s, 0.5, 0.34), P(s, 0.9, 0.86)));
        // The needle is drawn at 0.6 of the side and so lands in the upper left, above the arrow
        // that leads into the box.
        Needle()(p, s * 0.6);
        p.setPen(Pen(s, QColor(255, 220, 60), s / 9));
        p.drawLine(P(s, 0.1, 0.6), P(s, 0.42, 0.6));
        p.drawPolyline(QPolygonF({P(s, 0.3, 0.48), P(s, 0.42, 0.6), P(s, 0.3, 0.72)}));
    };
}

Draw Underlay() {
    return [](QPainter& p, double s) {
        TemplatePicture(0)(p, s);
        p.setPen(Pen(s, QColor(30, 30, 40), std::max(1.0, s / 20)));
        p.drawPolyline(QPolygonF({P(s, 0.2, 0.3), P(s, 0.5, 0.6), P(s, 0.8, 0.3)}));
    };
}

void TracingProgram() {
    const QString f = "forgeres";
    const QColor kStage = Hue(190, 150, 170), kPen = Hue(30, 80, 200), kSew = Hue(345, 130, 180);
    // The application menu: 3115 small, 3114 large.
    const std::vector<Picture> menu = {{Hue(50, 170, 190), Wand()}, {kFile, NewPage()},  {kFile, LineImage(true)},
                                       {kFile, Open()},             {kFileSave, Save()}, {kFileSave, SaveAs()},
                                       {Hue(0, 0, 130), Text("\u2699", 0.7)}, {Hue(0, 150, 180), Exit()}};
    // The prefix changes the file names to menu3115.png and menu3114.png; the layout is that of
    // the other strips, eight tiles in the list's order.
    Strips(f, 3115, 3114, menu, "menu");
    // The panel pictures: the help button's, then the four stages' of the tab row.
    SparseStrip(f, "menu3113.png", 16, 8,
                {{0, {Hue(210, 170, 190), Text("?", 0.8)}},
                 {1, {kStage, NextStep(0)}},
                 {2, {kStage, NextStep(1)}},
                 {3, {kStage, NextStep(2)}},
                 {4, {kStage, NextStep(3)}}});
    // Picture: small 3501, large 3500.
    // Opening and pasting a picture show the picture they bring.
    const Draw openPicture = [](QPainter& p, double s) {
        // The folder fills the tile and the landscape is laid over it at 0.6 of its size. save and
        // restore keep that shrinking out of anything drawn later.
        Folder(p, s);
        p.save();
        p.translate(s * 0.3, s * 0.32);
        p.scale(0.6, 0.6);
        TemplatePicture(0)(p, s);
        p.restore();
    };
    const Draw pastePicture = [](QPainter& p, double s) {
        Paste()(p, s);
        p.save();
        p.translate(s * 0.4, s * 0.38);
        p.scale(0.56, 0.56);
        TemplatePicture(0)(p, s);
        p.restore();
    };
    const std::map<int, Picture> pictureSmall = {{0, {kFile, openPicture}},    {1, {kStage, NextStep(1)}},
                                                 {2, {kEdit, pastePicture}},   {3, {kFile, Scanner()}},
                                                 {4, {kEdit, Text("\u21B6")}}, {5, {kEdit, Text("\u21B7")}}};
    SparseStrip(f, "strip3501.png", 16, 12, pictureSmall);
    // The large strip has the same twelve places as the small one but fills only 0 and 1. At index
    // 0 it shows the picture itself where the small one has the folder.
    SparseStrip(f, "strip3500.png", 32, 12, {{0, {kView, TemplatePicture(0)}}, {1, {kStage, NextStep(1)}}});
    // Line image: small 3503, large 3502.
    const Picture pens{kPen, PenOf(0, false)}, erasers{kPen, PenOf(0, true)}, zoom{kView, Magnifier(0)},
        fit{kView, Fit(false)}, fitLines{kView, [](QPainter& p, double s) {
                                    Fit(false)(p, s);
                                    p.setPen(Pen(s, Qt::black, std::max(1.0, s / 14)));
                                    p.drawLine(P(s, 0.38, 0.6), P(s, 0.62, 0.4));
                                }},
        pan{kTool, Pan()}, toPicture{kStage, NextStep(0)}, toFigures{kStage, NextStep(2)},
        toSewing{kStage, NextStep(3)};
    SparseStrip(f, "strip3503.png", 16, 12,
                {{0, pens}, {1, erasers}, {2, zoom}, {5, fitLines}, {6, pan}, {7, toPicture}, {8, toFigures}});
    // The indices differ between the sizes from 5 on: the small strip has the fit command there,
    // the large one leaves it out, and panning and the two stages move up by one. A picture's
    // place must therefore be looked up for each strip.
    SparseStrip(f, "strip3502.png", 32, 12, {{0, pens}, {1, erasers}, {2, zoom}, {5, pan}, {6, toPicture}, {7, toFigures}});
    // Figures: small 3505, large 3504.
    const Picture select{kTool, Arrow()}, nodes{kTool, EditPoints()}, polyline{kTool, Polyline()},
        split{kFigure, Split()}, importing{kFile, ImportOutlines()}, page{kView, DesignPage()},
        toLine{kStage, NextStep(1)};
    SparseStrip(f, "strip3505.png", 16, 24,
                {{0, select},
                 {1, nodes},
                 {2, polyline},
                 {3, zoom},
                 {6, {kView, Fit(true)}},
                 {7, fit},
                 {8, pan},
                 {9, {kEdit, Text("\u2702")}},
                 {10, {kEdit, Copy()}},
                 {11, {kEdit, Paste()}},
                 {12, {kEdit, Duplicate()}},
                 {13, {Hue(355, 170, 190), Text("\u2716")}},
                 {14, split},
                 {15, {kFigure, Flip(true)}},
                 {16, {kFigure, Flip(false)}},
                 {17, {kFigure, Transform(0)}},
                 {18, {kFigure, Transform(1)}},
                 {19, {kFigure, Transform(2)}},
                 {20, importing},
                 {21, page},
                 {22, toLine},
                 {23, toSewing}});
    // The large strip leaves out the editing commands, so most pictures have another index than in
    // the small one: splitting is 7 here and 14 there, the step to sewing 11 here and 23 there.
    // Only 0 to 3 agree.
    SparseStrip(f, "strip3504.png", 32, 16,
                {{0, select}, {1, nodes}, {2, polyline}, {3, zoom}, {6, pan}, {7, split}, {8, importing}, {9, page},
                 {10, toLine}, {11, toSewing}});
    // The figure view: 3507, small only.
    SparseStrip(f, "strip3507.png", 16, 8, {{0, {kView, Underlay()}}});
    // Sewing attributes: small 3509, large 3508.
    const Picture region{kSew, Area(0)}, lineTools{kSew, LineTool(0)}, holes{kSew, Holes()}, stamps{kSew, Stamp(0)},
        order{kFigure, SewingOrder()}, preview{kView, Preview(false)}, realistic{kView, Preview(true)},
        back{kStage, NextStep(2)}, send{Hue(120, 150, 150), Send()}, simulator{kView, [](QPainter& p, double s) {
                                                                            Preview(false)(p, s);
                                                                            Glyph(p, QRectF(P(s, 0.45, 0.45), P(s, 1.0, 1.0)),
                                                                                  "\u25B6", 0.9, QColor(60, 200, 90));
                                                                        }};
    SparseStrip(f, "strip3509.png", 16, 20,
                {{0, region},
                 {1, lineTools},
                 {3, holes},
                 {4, stamps},
                 {6, zoom},
                 {9, fit},
                 {10, pan},
                 {11, {kSew, Needle()}},
                 // The sew switch while a region is its target: the needle over a filled area.
                 {12, {kSew, [](QPainter& p, double s) {
                           // The blue area goes down first and the needle over it; the other way
                           // round the solid fill would cover the thread.
                           Area(3)(p, s);
                           Needle()(p, s);
                       }}},
                 {13, {kSew, Spool()}},
                 {14, order},
                 {15, preview},
                 {16, realistic},
                 {17, simulator},
                 {18, back},
                 {19, send}});
    // Entries 0 to 6 match the small strip. After that the large one has its own numbering, with
    // panning at 9 in place of 10 and sending at 15 in place of 19.
    SparseStrip(f, "strip3508.png", 32, 16,
                {{0, region}, {1, lineTools}, {3, holes}, {4, stamps}, {6, zoom}, {9, pan}, {10, order}, {11, preview},
                 {12, realistic}, {13, simulator}, {14, back}, {15, send}});
    // The galleries' items (32 px): pens and erasers of five sizes, zoom in and out, the line and
    // the stamp tools.
    std::map<int, Picture> penItems, eraserItems;
    for (int i = 0; i < 5; ++i) {
        // Sizes count from 1 while the gallery's items count from 0. Passing i itself would give
        // the first item the picture without a dot.
        penItems[i] = {kPen, PenOf(i + 1, false)};
        eraserItems[i] = {Hue(330, 60, 200), PenOf(i + 1, true)};
    }
    SparseStrip(f, "pens3510.png", 32, 5, penItems);
    SparseStrip(f, "erasers3511.png", 32, 5, eraserItems);
    SparseStrip(f, "zoom3512.png", 32, 2, {{0, {kView, Magnifier(1)}}, {1, {kView, Magnifier(2)}}});
    SparseStrip(f, "kinds3514.png", 32, 2, {{0, {kSew, LineTool(1)}}, {1, {kSew, LineTool(2)}}});
    SparseStrip(f, "kinds3515.png", 32, 2, {{0, {kSew, Stamp(1)}}, {1, {kSew, Stamp(2)}}});
    // The application button and the program's icon: a picture's stroke turned into stitches.
    const Draw logo = [](QPainter& p, double s) {
        p.setPen(Pen(s, Qt::white, s / 9));
        p.setBrush(Qt::NoBrush);
        QPainterPath stroke;
        stroke.moveTo(P(s, 0.16, 0.34));
        stroke.cubicTo(P(s, 0.3, 0.08), P(s, 0.5, 0.5), P(s, 0.84, 0.22));
        p.drawPath(stroke);
        p.setPen(Pen(s, QColor(255, 220, 60), std::max(1.0, s / 20)));
        QPolygonF zigzag;
        // Nine points spaced 0.09 apart run from 0.14 to 0.86, so the stitches span about the same
        // width as the stroke above them.
        for (int i = 0; i <= 8; ++i)
            zigzag << P(s, 0.14 + i * 0.09, i % 2 ? 0.56 : 0.84);
        p.drawPolyline(zigzag);
    };
    Single(f, "app3112.png", 45, Hue(200, 170, 170), logo);
    Single(f, "icon2.png", 32, Hue(200, 170, 170), logo);
    // The picture source page's four buttons (source344.png to source347.png) are drawn pictures
    // of their own, with their captions: this program leaves them.
    // The start-up wizard's four buttons (96 px), on the wizard's light panel: a picture turned
    // into stitches, a file opened, a new design, a new line image.
    const Draw toEmbroidery = [](QPainter& p, double s) {
        p.save();
        p.translate(s * 0.02, -s * 0.04);
        // The landscape shrinks to 0.78 and moves up slightly, which makes room below for the
        // stitches.
        p.scale(0.78, 0.78);
        TemplatePicture(0)(p, s);
        p.restore();
        p.setPen(Pen(s, QColor(255, 220, 60), std::max(1.0, s / 20)));
        QPolygonF zigzag;
        for (int i = 0; i <= 8; ++i)
            zigzag << P(s, 0.14 + i * 0.09, i % 2 ? 0.66 : 0.86);
        p.drawPolyline(zigzag);
    };
    const QColor panel(226, 236, 249);
    // These pictures are filled with the panel's colour and not left transparent, so the soft
    // edges of the tiles' rounded corners blend into the light panel.
    Single(f, "wizard9265.png", 96, Hue(50, 170, 190), toEmbroidery, false, panel);
    Single(f, "wizard9266.png", 96, kFile, Open(), false, panel);
    Single(f, "wizard9267.png", 96, kFile, NewPage(), false, panel);
    Single(f, "wizard9268.png", 96, kStage, LineImage(true), false, panel);
}

// The design browser's toolbar (and its menus' images), 16 px, in the toolbar's order: new
// folder, refresh, select all, small thumbnails, large thumbnails, details, read card.
void DesignBrowser() {
    const QString f = "vaultres";
    const Draw refresh = [](QPainter& p, double s) {
        p.setPen(Pen(s, Qt::white, s / 8));
        p.setBrush(Qt::NoBrush);
        // The arc begins at 60 degrees and runs 280 degrees counter-clockwise, leaving a gap at
        // the right. The triangle sits at its start, near (0.65, 0.24), and would have to move
        // along with a new start angle.
        p.drawArc(QRectF(P(s, 0.2, 0.2), P(s, 0.8, 0.8)), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({P(s, 0.6, 0.06), P(s, 0.86, 0.26), P(s, 0.56, 0.36)}));
    };
    const Draw selectAll = [](QPainter& p, double s) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The index is split into column i % 2 and row i / 2. The dotted frame comes afterwards,
        // so the squares are drawn without a pen and the frame without a fill.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(P(s, 0.26 + (i % 2) * 0.28, 0.26 + (i / 2) * 0.28), QSizeF(s * 0.2, s * 0.2)));
        QPen dashed = Pen(s, QColor(255, 220, 60), std::max(1.0, s / 16));
        dashed.setStyle(Qt::DotLine);
        p.setPen(dashed);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(P(s, 0.12, 0.12), P(s, 0.88, 0.88)));
    };
    const auto thumbnails = [](int perRow) {
        return [perRow](QPainter& p, double s) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            // perRow sets both rows and columns and divides the same 0.68 of the side: three give
            // squares of about 0.17, two give squares of 0.28. A gap of 0.06 remains between them.
            const double cell = 0.68 / perRow;
            for (int r = 0; r < perRow; ++r)
                for (int c = 0; c < perRow; ++c)
                    p.drawRect(QRectF(P(s, 0.16 + c * cell, 0.16 + r * cell), QSizeF(s * (cell - 0.06), s * (cell - 0.06))));
        };
    };
    const Draw details = [](QPainter& p, double s) {
        p.setPen(Pen(s, Qt::white, std::max(1.0, s / 10)));
        for (int i = 0; i < 4; ++i) {
            // The round cap turns the point into a bullet as thick as the line beside it.
            p.drawPoint(P(s, 0.22, 0.22 + i * 0.19));
            p.drawLine(P(s, 0.36, 0.22 + i * 0.19), P(s, 0.8, 0.22 + i * 0.19));
        }
    };
    const Draw card = [](QPainter& p, double s) {
        QPainterPath path;
        path.moveTo(P(s, 0.26, 0.12));
        path.lineTo(P(s, 0.64, 0.12));
        path.lineTo(P(s, 0.76, 0.26));
        path.lineTo(P(s, 0.76, 0.88));
        path.lineTo(P(s, 0.26, 0.88));
        path.closeSubpath();
        p.setPen(Pen(s, QColor(30, 30, 40), std::max(1.0, s / 20)));
        p.setBrush(Qt::white);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 180, 40));
        // The three contacts lie along the upper edge, starting at 0.32 and 0.12 apart, so the
        // last one ends at 0.63, before the cut corner.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(P(s, 0.32 + i * 0.12, 0.18), QSizeF(s * 0.07, s * 0.16)));
    };
    const Draw newFolder = [](QPainter& p, double s) {
        Folder(p, s);
        Sparkle(p, s);
    };
    const std::vector<Picture> bar = {{kFile, newFolder},       {Hue(140, 150, 160), refresh}, {kTool, selectAll},
                                      {kView, thumbnails(3)},   {kView, thumbnails(2)},        {kView, details},
                                      {Hue(30, 160, 190), card}};
    // The bars draw bitmaps over their face: the tiles' corners take the classic mask grey.
    for (const char* name : {"toolbar.png", "menuimages.png"}) {
        // This format has no transparency, so the grey must be laid down before the tiles; it is
        // what shows at their corners. Both files get the same seven tiles, and the picture is
        // simply drawn once for each name.
        QImage image(16 * int(bar.size()), 16, QImage::Format_RGB32);
        image.fill(QColor(192, 192, 192));
        QPainter p(&image);
        for (size_t i = 0; i < bar.size(); ++i) {
            p.save();
            p.translate(double(i) * 16, 0);
            Tile(p, 16, bar[i].colour, bar[i].draw);
            p.restore();
        }
        p.end();
        Write(image, f, name);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before it can draw text. It also removes the options it
    // knows from argc, so the count is checked after this line and a Qt option on the command line
    // does not upset it.
    QGuiApplication app(argc, argv);
    // Finding glyphres under the argument is taken as the sign that it is the resources folder.
    // The other three folders are not looked at here; if one is absent, Write stops the program at
    // the first picture meant for it.
    if (argc != 2 || !QDir(QString::fromLocal8Bit(argv[1]) + "/glyphres").exists()) {
        std::fprintf(stderr, "usage: ProgramArt <resources folder>\n");
        return 2;
    }
    // This has to come before the four calls below, as Write builds its paths from it. The calls
    // do not depend on each other; they share only this root and the counter.
    g_root = QString::fromLocal8Bit(argv[1]);
    FontMaker();
    PatternMaker();
    TracingProgram();
    DesignBrowser();
    // Write ends the program on any failure, so reaching this line means each picture was saved
    // and the count is complete.
    std::printf("ProgramArt: %d pictures written\n", g_written);
    return 0;
}
