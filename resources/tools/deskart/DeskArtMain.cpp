// Draws the editor's pictures into resources/deskres: the ribbon's image strips and gallery
// items (sized from the ribbon's own tables, so every index they address is there), the status
// bar's strip, the tooltip pictures, the splash and About picture, the wizard's skin and buttons
// and the shared icons, and writes art.txt, which names them by id. Run it after changing a
// drawing or the ribbon's tables, and commit what it writes:
//     build/dev/bin/DeskArt resources/deskres
#include "editor/ui/attributes/ribbon/SewKindLists.h"
#include "editor/ui/frame/ribbon/RibbonTables.h"
#include "editor/model/objects/shapes/EmbSpecialShape.h"

#include "geometry/PolylineBuf.h"
#include "resources/tools/deskart/FormIcons.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

QString g_folder;
QStringList g_art;
// The symbols asked of the font that it does not have: they would show as empty boxes.
QStringList g_missingGlyphs;
std::map<unsigned, QString> g_strings;

void ReadStrings() {
    QFile file(g_folder + "/strings.txt");
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const int space = line.indexOf(' ');
        const int quote = line.indexOf('"');
        if (space < 0 || quote < 0)
            continue;
        QString text = line.mid(quote + 1);
        text.chop(1);
        text.replace("\\n", "\n");
        g_strings[line.left(space).toUInt()] = text.section('\n', -1);
    }
}

// ---- pictograms ----

using Draw = std::function<void(QPainter&, double size)>;

struct Picture {
    QColor colour;
    Draw draw;
};

QColor Colour(unsigned command) {
    static const QColor palette[] = {QColor(38, 110, 196), QColor(28, 150, 110), QColor(206, 98, 36),
                                     QColor(140, 70, 170),  QColor(200, 60, 80),  QColor(60, 130, 150),
                                     QColor(170, 130, 30),  QColor(90, 100, 120)};
    return palette[(command * 2654435761u >> 7) % 8];
}

void Glyph(QPainter& p, double size, const QString& text, QColor colour = Qt::white, bool bold = true) {
    QFont font("DejaVu Sans");
    font.setBold(bold);
    font.setPixelSize(int(size * (text.size() > 2 ? 0.36 : text.size() > 1 ? 0.48 : 0.66)));
    const QFontMetrics metrics(font);
    for (const uint code : text.toUcs4())
        if (!metrics.inFontUcs4(code) && !g_missingGlyphs.contains(text))
            g_missingGlyphs << text;
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, text);
}

Draw Text(const QString& text) {
    return [text](QPainter& p, double s) { Glyph(p, s, text); };
}

QPen Line(double size, QColor colour = Qt::white) {
    QPen pen(colour, std::max(1.2, size / 12.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

Draw Arrow(int kind) {
    return [kind](QPainter& p, double s) {
        QPainterPath arrow;
        arrow.moveTo(s * 0.3, s * 0.18);
        arrow.lineTo(s * 0.3, s * 0.78);
        arrow.lineTo(s * 0.44, s * 0.64);
        arrow.lineTo(s * 0.56, s * 0.86);
        arrow.lineTo(s * 0.64, s * 0.82);
        arrow.lineTo(s * 0.52, s * 0.6);
        arrow.lineTo(s * 0.72, s * 0.6);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(30, 30, 40), std::max(1.0, s / 24)));
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        if (kind == 1) {
            p.setBrush(QColor(255, 220, 60));
            for (QPointF point : {QPointF(s * 0.75, s * 0.22), QPointF(s * 0.85, s * 0.42)})
                p.drawRect(QRectF(point.x() - s * 0.06, point.y() - s * 0.06, s * 0.12, s * 0.12));
        } else if (kind == 2) {
            p.setBrush(QColor(120, 230, 120));
            p.drawEllipse(QPointF(s * 0.78, s * 0.24), s * 0.08, s * 0.08);
            p.setBrush(QColor(240, 100, 100));
            p.drawEllipse(QPointF(s * 0.84, s * 0.46), s * 0.08, s * 0.08);
        }
    };
}

Draw Shape(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Line(s));
        p.setBrush(QColor(255, 255, 255, 70));
        const QRectF box(s * 0.18, s * 0.24, s * 0.64, s * 0.52);
        const QRectF round(s * 0.2, s * 0.2, s * 0.6, s * 0.6);
        switch (kind) {
        case 0: p.drawRect(box); break;
        case 1: p.drawEllipse(round); break;
        case 2: p.setBrush(Qt::NoBrush); p.drawArc(round, 30 * 16, 240 * 16); break;
        case 3: p.drawRoundedRect(box, s * 0.12, s * 0.12); break;
        case 4: p.setBrush(Qt::NoBrush); p.drawEllipse(round); p.drawEllipse(round.adjusted(s * .1, s * .1, -s * .1, -s * .1)); break;
        default: p.drawPie(round, 30 * 16, 240 * 16); break;
        }
    };
}

QPainterPath Polygon(int corners, double s, double inner = 0.0) {
    QPainterPath path;
    const int points = inner > 0 ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
        const double r = (inner > 0 && i % 2) ? s * inner : s * 0.36;
        const double a = -M_PI / 2 + i * 2 * M_PI / points;
        const QPointF point(s / 2 + r * std::cos(a), s / 2 + r * std::sin(a));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

Draw Special(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Line(s));
        p.setBrush(QColor(255, 255, 255, 90));
        QPainterPath path;
        switch (kind) {
        case 0: path = Polygon(5, s, 0.15); break;
        case 1: path = Polygon(3, s); break;
        case 2: path = Polygon(4, s); break;
        case 3: path = Polygon(6, s); break;
        case 4: path = Polygon(8, s, 0.25); break;
        case 5:
            path.moveTo(s * 0.5, s * 0.82);
            path.cubicTo(s * 0.05, s * 0.5, s * 0.2, s * 0.1, s * 0.5, s * 0.35);
            path.cubicTo(s * 0.8, s * 0.1, s * 0.95, s * 0.5, s * 0.5, s * 0.82);
            break;
        case 6:
            path.moveTo(s * 0.15, s * 0.4); path.lineTo(s * 0.55, s * 0.4); path.lineTo(s * 0.55, s * 0.2);
            path.lineTo(s * 0.85, s * 0.5); path.lineTo(s * 0.55, s * 0.8); path.lineTo(s * 0.55, s * 0.6);
            path.lineTo(s * 0.15, s * 0.6); path.closeSubpath();
            break;
        default:
            path.addEllipse(QRectF(s * 0.2, s * 0.2, s * 0.6, s * 0.6));
            path = path.subtracted([&] { QPainterPath cut; cut.addEllipse(QRectF(s * 0.36, s * 0.12, s * 0.56, s * 0.56)); return cut; }());
            break;
        }
        p.drawPath(path);
    };
}

// A special shape's preset outline, flattened and fitted into the tile.
Draw Preset(int preset) {
    return [preset](QPainter& p, double s) {
        CPolylineBufI outline;
        const CAnchorPoints anchors = CEmbSpecialShape::MakePresetAnchors(CRect(0, 0, 1000, 1000), preset);
        if (anchors.GetSize() == 0 || !anchors.MakePolyline(0, &outline) || outline.m_nCount < 2)
            return;
        CRect bounds;
        outline.GetBoundRect(&bounds);
        const double scale = s * 0.64 / std::max(1, std::max(bounds.Width(), bounds.Height()));
        const double left = (s - bounds.Width() * scale) / 2, top = (s - bounds.Height() * scale) / 2;
        QPolygonF polygon;
        for (int i = 0; i < outline.m_nCount; ++i) {
            const CPoint& pt = outline.m_pBuf[size_t(i)];
            polygon << QPointF(left + (pt.x - bounds.left) * scale, top + (pt.y - bounds.top) * scale);
        }
        p.setPen(Line(s));
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawPolygon(polygon);
    };
}

Draw Curve(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Line(s));
        p.setBrush(Qt::NoBrush);
        const bool open = kind >= 4;
        QPainterPath path;
        path.moveTo(s * 0.2, s * 0.75);
        switch (kind % 4) {
        case 0: path.lineTo(s * 0.4, s * 0.25); path.lineTo(s * 0.8, s * 0.35); break;
        case 1: path.cubicTo(s * 0.2, s * 0.1, s * 0.8, s * 0.1, s * 0.8, s * 0.6); break;
        case 2: path.lineTo(s * 0.35, s * 0.3); path.cubicTo(s * 0.6, s * 0.05, s * 0.9, s * 0.4, s * 0.8, s * 0.6); break;
        default: path.cubicTo(s * 0.3, s * 0.4, s * 0.4, s * 0.8, s * 0.55, s * 0.4); path.cubicTo(s * 0.65, s * 0.15, s * 0.8, s * 0.3, s * 0.8, s * 0.6); break;
        }
        if (!open)
            path.closeSubpath();
        p.drawPath(path);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(s * 0.2, s * 0.75), s * 0.05, s * 0.05);
    };
}

Draw Punch(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Line(s));
        p.setBrush(QColor(255, 255, 255, 60));
        QPainterPath path;
        path.moveTo(s * 0.2, s * 0.7);
        if (kind == 0) { path.lineTo(s * 0.3, s * 0.25); path.lineTo(s * 0.75, s * 0.3); path.lineTo(s * 0.8, s * 0.72); }
        else if (kind == 1) { path.cubicTo(s * 0.1, s * 0.1, s * 0.9, s * 0.1, s * 0.8, s * 0.7); }
        else if (kind == 2) { path.lineTo(s * 0.3, s * 0.25); path.cubicTo(s * 0.7, s * 0.1, s * 0.95, s * 0.5, s * 0.8, s * 0.72); }
        else { path.cubicTo(s * 0.4, s * 0.5, s * 0.2, s * 0.2, s * 0.5, s * 0.25); path.cubicTo(s * 0.8, s * 0.3, s * 0.6, s * 0.6, s * 0.8, s * 0.72); }
        if (kind != 3)
            path.closeSubpath();
        p.drawPath(path);
        p.setPen(QPen(QColor(255, 255, 255, 160), std::max(1.0, s / 32)));
        for (double y = 0.35; y < 0.7; y += 0.1)
            p.drawLine(QPointF(s * 0.32, s * y), QPointF(s * 0.7, s * y));
    };
}

Draw Zoom(bool in) {
    return [in](QPainter& p, double s) {
        p.setPen(Line(s));
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(QPointF(s * 0.42, s * 0.42), s * 0.22, s * 0.22);
        p.drawLine(QPointF(s * 0.58, s * 0.58), QPointF(s * 0.82, s * 0.82));
        p.drawLine(QPointF(s * 0.32, s * 0.42), QPointF(s * 0.52, s * 0.42));
        if (in)
            p.drawLine(QPointF(s * 0.42, s * 0.32), QPointF(s * 0.42, s * 0.52));
    };
}

// The layout copies: 0 a ring of figures (the plain layout copy); 1, 2 and 3 a figure and its
// mirror image across a vertical axis, a horizontal axis and both (the three kinds).
Draw Copies(int kind) {
    return [kind](QPainter& p, double s) {
        if (kind == 0) {
            p.setPen(QPen(Qt::white, std::max(1.0, s / 20)));
            p.setBrush(QColor(255, 255, 255, 110));
            for (int i = 0; i < 6; ++i) {
                const double a = i * M_PI / 3;
                p.drawEllipse(QPointF(s / 2 + s * 0.29 * std::cos(a), s / 2 + s * 0.29 * std::sin(a)), s * 0.075, s * 0.075);
            }
            return;
        }
        // A right-angled figure with its corner at the bottom left, mirrored as (fx, fy) say about
        // its centre (cx, cy).
        const double size = kind == 3 ? s * 0.22 : s * 0.28;
        const auto figure = [&](double cx, double cy, int fx, int fy) {
            const QPointF corners[] = {QPointF(cx - fx * size / 2, cy - fy * size / 2),
                                       QPointF(cx - fx * size / 2, cy + fy * size / 2),
                                       QPointF(cx + fx * size / 2, cy + fy * size / 2)};
            p.drawPolygon(corners, 3);
        };
        p.setPen(QPen(QColor(255, 255, 255, 190), std::max(1.0, s / 24), Qt::DashLine));
        if (kind != 2)
            p.drawLine(QPointF(s / 2, s * 0.12), QPointF(s / 2, s * 0.88));
        if (kind != 1)
            p.drawLine(QPointF(s * 0.12, s / 2), QPointF(s * 0.88, s / 2));
        p.setPen(QPen(Qt::white, std::max(1.0, s / 24)));
        p.setBrush(QColor(255, 255, 255, 150));
        const double near = s / 2 - size / 2 - s * 0.07, far = s / 2 + size / 2 + s * 0.07;
        if (kind == 1) {
            figure(near, s / 2, 1, 1);
            figure(far, s / 2, -1, 1);
        } else if (kind == 2) {
            figure(s / 2, near, 1, 1);
            figure(s / 2, far, 1, -1);
        } else {
            figure(near, near, 1, 1);
            figure(far, near, -1, 1);
            figure(near, far, 1, -1);
            figure(far, far, -1, -1);
        }
    };
}

// A sheet of paper with its corner folded, its top left at (x, y).
void Sheet(QPainter& p, double s, double x, double y, double w, double h) {
    const double fold = s * 0.12;
    QPainterPath sheet;
    sheet.moveTo(x, y);
    sheet.lineTo(x + w - fold, y);
    sheet.lineTo(x + w, y + fold);
    sheet.lineTo(x + w, y + h);
    sheet.lineTo(x, y + h);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.drawLine(QPointF(x + w - fold, y), QPointF(x + w - fold, y + fold));
    p.drawLine(QPointF(x + w - fold, y + fold), QPointF(x + w, y + fold));
}

// The clipboard's commands: copy (two sheets, one over the other) and paste (a sheet on a
// clipboard).
Draw Clipboard(bool paste) {
    return [paste](QPainter& p, double s) {
        p.setPen(Line(s * 0.8));
        if (paste) {
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(s * 0.2, s * 0.2, s * 0.46, s * 0.6), s * 0.05, s * 0.05);
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(s * 0.32, s * 0.14, s * 0.22, s * 0.12), s * 0.03, s * 0.03);
            p.setBrush(QColor(255, 255, 255, 220));
            Sheet(p, s, s * 0.44, s * 0.4, s * 0.36, s * 0.44);
        } else {
            p.setBrush(QColor(255, 255, 255, 90));
            Sheet(p, s, s * 0.18, s * 0.16, s * 0.38, s * 0.48);
            p.setBrush(QColor(255, 255, 255, 220));
            Sheet(p, s, s * 0.42, s * 0.36, s * 0.38, s * 0.48);
        }
    };
}

// A printer: its body, the sheet going in above and the printed sheet coming out below.
Draw Printer() {
    return [](QPainter& p, double s) {
        p.setPen(Line(s * 0.8));
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRect(QRectF(s * 0.3, s * 0.14, s * 0.4, s * 0.24));
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRoundedRect(QRectF(s * 0.14, s * 0.36, s * 0.72, s * 0.3), s * 0.06, s * 0.06);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawRect(QRectF(s * 0.3, s * 0.56, s * 0.4, s * 0.28));
        p.drawLine(QPointF(s * 0.38, s * 0.66), QPointF(s * 0.62, s * 0.66));
        p.drawLine(QPointF(s * 0.38, s * 0.75), QPointF(s * 0.58, s * 0.75));
    };
}

// A picture (a frame with hills and the sun); open adds an arrow out of it, copy a second frame
// behind it.
Draw PictureFrame(int kind) {
    return [kind](QPainter& p, double s) {
        const auto frame = [&](double x, double y, double w, double h) {
            p.setPen(Line(s * 0.8));
            p.setBrush(QColor(255, 255, 255, 70));
            p.drawRect(QRectF(x, y, w, h));
            QPainterPath hills;
            hills.moveTo(x, y + h);
            hills.lineTo(x + w * 0.35, y + h * 0.45);
            hills.lineTo(x + w * 0.6, y + h * 0.75);
            hills.lineTo(x + w * 0.75, y + h * 0.6);
            hills.lineTo(x + w, y + h);
            hills.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawPath(hills);
            p.drawEllipse(QPointF(x + w * 0.75, y + h * 0.28), w * 0.09, w * 0.09);
        };
        if (kind == 1) {
            p.setPen(Line(s * 0.8));
            p.setBrush(QColor(255, 255, 255, 60));
            p.drawRect(QRectF(s * 0.14, s * 0.16, s * 0.52, s * 0.42));
            frame(s * 0.32, s * 0.4, s * 0.52, s * 0.42);
            return;
        }
        frame(s * 0.14, s * 0.3, s * 0.56, s * 0.5);
        if (kind == 0) {
            p.setPen(Line(s));
            p.drawLine(QPointF(s * 0.78, s * 0.5), QPointF(s * 0.78, s * 0.14));
            p.drawLine(QPointF(s * 0.66, s * 0.26), QPointF(s * 0.78, s * 0.14));
            p.drawLine(QPointF(s * 0.9, s * 0.26), QPointF(s * 0.78, s * 0.14));
        }
    };
}

Draw Stamp(bool edit) {
    return [edit](QPainter& p, double s) {
        p.setPen(Line(s));
        p.setBrush(QColor(255, 255, 255, 80));
        p.drawRoundedRect(QRectF(s * 0.38, s * 0.15, s * 0.24, s * 0.35), s * 0.05, s * 0.05);
        p.drawRect(QRectF(s * 0.2, s * 0.5, s * 0.6, s * 0.15));
        p.drawLine(QPointF(s * 0.2, s * 0.8), QPointF(s * 0.8, s * 0.8));
        if (edit)
            Glyph(p, s * 0.5, "\u270E");
    };
}

// An arrow from a to b, its head at b.
void ArrowTo(QPainter& p, double s, QPointF a, QPointF b) {
    p.drawLine(a, b);
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x()), head = s * 0.15;
    for (double side : {0.55, -0.55})
        p.drawLine(b, b - QPointF(head * std::cos(angle + side), head * std::sin(angle + side)));
}

// Stitches across a box: a zigzag of the given number of strokes from its left to its right.
void Zigzag(QPainter& p, QRectF box, int strokes) {
    QPolygonF zigzag;
    for (int i = 0; i <= strokes; ++i)
        zigzag << QPointF(box.left() + i * box.width() / strokes, i % 2 ? box.bottom() : box.top());
    p.drawPolyline(zigzag);
}

// A program's window: its frame and title bar.
void Window(QPainter& p, QRectF box) {
    p.drawRect(box);
    p.drawLine(QPointF(box.left(), box.top() + box.height() * 0.25), QPointF(box.right(), box.top() + box.height() * 0.25));
}

// The import dialog's pages and the other imports: 0 designs (stitches in a hoop), 1 patterns (a
// motif repeated), 2 frames (a double border with corner ornaments), 3 vector clip art (a curve
// with its handles), 4 a design handed over by the tracing program (stitches out of its window).
Draw Import(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Line(s * 0.8));
        p.setBrush(Qt::NoBrush);
        switch (kind) {
        case 0:
            p.drawRoundedRect(QRectF(s * 0.14, s * 0.16, s * 0.72, s * 0.68), s * 0.2, s * 0.2);
            Zigzag(p, QRectF(s * 0.28, s * 0.32, s * 0.44, s * 0.36), 4);
            break;
        case 1:
            p.setBrush(Qt::white);
            for (double x : {0.32, 0.68})
                for (double y : {0.32, 0.68}) {
                    const QPointF c(s * x, s * y);
                    const QPointF diamond[] = {c + QPointF(0, -s * 0.14), c + QPointF(s * 0.14, 0), c + QPointF(0, s * 0.14),
                                               c + QPointF(-s * 0.14, 0)};
                    p.drawPolygon(diamond, 4);
                }
            break;
        case 2: {
            const QRectF outer(s * 0.14, s * 0.18, s * 0.72, s * 0.64);
            p.drawRect(outer);
            p.drawRect(outer.adjusted(s * 0.13, s * 0.13, -s * 0.13, -s * 0.13));
            p.setBrush(Qt::white);
            for (QPointF corner : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()})
                p.drawEllipse(corner, s * 0.07, s * 0.07);
            break;
        }
        case 3: {
            const QPointF a(s * 0.16, s * 0.74), b(s * 0.84, s * 0.7), ca(s * 0.3, s * 0.18), cb(s * 0.74, s * 0.26);
            QPainterPath curve;
            curve.moveTo(a);
            curve.cubicTo(ca, cb, b);
            p.drawPath(curve);
            p.setPen(QPen(QColor(255, 255, 255, 190), std::max(1.0, s / 28)));
            p.drawLine(a, ca);
            p.drawLine(b, cb);
            p.setPen(Line(s * 0.6));
            p.setBrush(Qt::white);
            for (QPointF node : {a, b})
                p.drawRect(QRectF(node.x() - s * 0.07, node.y() - s * 0.07, s * 0.14, s * 0.14));
            for (QPointF handle : {ca, cb})
                p.drawEllipse(handle, s * 0.06, s * 0.06);
            break;
        }
        default:
            p.setBrush(QColor(255, 255, 255, 70));
            Window(p, QRectF(s * 0.12, s * 0.12, s * 0.52, s * 0.46));
            // The stitches in the window only where there is room for them.
            if (s >= 24)
                Zigzag(p, QRectF(s * 0.22, s * 0.32, s * 0.32, s * 0.16), 4);
            p.setPen(Line(s));
            ArrowTo(p, s, QPointF(s * 0.46, s * 0.5), QPointF(s * 0.84, s * 0.86));
            break;
        }
    };
}

// Where the design is sent: 0 removable media (a memory stick), 1 the machine (a sewing
// machine), 2 a card in the card writer, 3 the link folder (a folder the design drops into).
Draw Send(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Line(s * 0.8));
        p.setBrush(QColor(255, 255, 255, 90));
        switch (kind) {
        case 0:
            p.drawRect(QRectF(s * 0.4, s * 0.12, s * 0.2, s * 0.2));
            p.drawRoundedRect(QRectF(s * 0.3, s * 0.32, s * 0.4, s * 0.54), s * 0.08, s * 0.08);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(s * 0.44, s * 0.17, s * 0.04, s * 0.06));
            p.drawRect(QRectF(s * 0.52, s * 0.17, s * 0.04, s * 0.06));
            break;
        case 1: {
            const QPointF arm[] = {QPointF(s * 0.18, s * 0.22), QPointF(s * 0.82, s * 0.22), QPointF(s * 0.82, s * 0.7),
                                   QPointF(s * 0.66, s * 0.7),  QPointF(s * 0.66, s * 0.4),  QPointF(s * 0.36, s * 0.4),
                                   QPointF(s * 0.36, s * 0.5),  QPointF(s * 0.18, s * 0.5)};
            p.drawPolygon(arm, 8);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(s * 0.12, s * 0.7, s * 0.76, s * 0.12));
            p.drawLine(QPointF(s * 0.27, s * 0.5), QPointF(s * 0.27, s * 0.64));
            break;
        }
        case 2: {
            const QPointF card[] = {QPointF(s * 0.26, s * 0.14), QPointF(s * 0.62, s * 0.14), QPointF(s * 0.74, s * 0.26),
                                    QPointF(s * 0.74, s * 0.86), QPointF(s * 0.26, s * 0.86)};
            p.drawPolygon(card, 5);
            p.setBrush(Qt::white);
            for (double x : {0.34, 0.46, 0.58})
                p.drawRect(QRectF(s * x, s * 0.24, s * 0.06, s * 0.16));
            break;
        }
        default: {
            QPainterPath folder;
            folder.moveTo(s * 0.12, s * 0.84);
            folder.lineTo(s * 0.12, s * 0.3);
            folder.lineTo(s * 0.36, s * 0.3);
            folder.lineTo(s * 0.42, s * 0.38);
            folder.lineTo(s * 0.88, s * 0.38);
            folder.lineTo(s * 0.88, s * 0.84);
            folder.closeSubpath();
            p.drawPath(folder);
            p.setPen(Line(s));
            ArrowTo(p, s, QPointF(s * 0.6, s * 0.08), QPointF(s * 0.6, s * 0.66));
            break;
        }
        }
    };
}

// The thread chart the user keeps: a table of colour swatches, each with its name.
Draw ThreadChart() {
    return [](QPainter& p, double s) {
        p.setPen(Line(s * 0.7));
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawRect(QRectF(s * 0.14, s * 0.14, s * 0.72, s * 0.72));
        for (double y : {0.24, 0.44, 0.64}) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(s * 0.24, s * y, s * 0.14, s * 0.12));
            p.drawLine(QPointF(s * 0.48, s * (y + 0.06)), QPointF(s * 0.76, s * (y + 0.06)));
        }
    };
}

// A thread spool: the thread wound between its two flanges.
Draw Spool() {
    return [](QPainter& p, double s) {
        p.setPen(Line(s * 0.7));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRect(QRectF(s * 0.34, s * 0.24, s * 0.32, s * 0.52));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(s * 0.24, s * 0.14, s * 0.52, s * 0.1));
        p.drawRect(QRectF(s * 0.24, s * 0.76, s * 0.52, s * 0.1));
        p.setPen(QPen(QColor(0, 0, 0, 90), std::max(1.0, s / 28)));
        for (double y : {0.34, 0.46, 0.58, 0.7})
            p.drawLine(QPointF(s * 0.34, s * y), QPointF(s * 0.66, s * (y - 0.06)));
    };
}

// Size by numbers: a box with its width and height marked.
Draw Size() {
    return [](QPainter& p, double s) {
        p.setPen(Line(s * 0.7));
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawRect(QRectF(s * 0.14, s * 0.34, s * 0.52, s * 0.5));
        p.drawLine(QPointF(s * 0.14, s * 0.18), QPointF(s * 0.66, s * 0.18));
        p.drawLine(QPointF(s * 0.14, s * 0.1), QPointF(s * 0.14, s * 0.26));
        p.drawLine(QPointF(s * 0.66, s * 0.1), QPointF(s * 0.66, s * 0.26));
        p.drawLine(QPointF(s * 0.82, s * 0.34), QPointF(s * 0.82, s * 0.84));
        p.drawLine(QPointF(s * 0.74, s * 0.34), QPointF(s * 0.9, s * 0.34));
        p.drawLine(QPointF(s * 0.74, s * 0.84), QPointF(s * 0.9, s * 0.84));
    };
}

// Group: two objects inside one dashed frame.
Draw Grouped() {
    return [](QPainter& p, double s) {
        p.setPen(QPen(Qt::white, std::max(1.0, s / 20), Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76));
        p.setPen(Line(s * 0.7));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(s * 0.36, s * 0.38), s * 0.13, s * 0.13);
        p.drawRect(QRectF(s * 0.48, s * 0.48, s * 0.26, s * 0.26));
    };
}

// The outline commands: two outlines divided where they meet into pieces of their own (0), united
// into one (1), an outline with a hole made of the one inside it (2).
Draw Outlines(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Line(s * 0.7));
        if (kind == 2) {
            QPainterPath outer, hole;
            outer.addRect(QRectF(s * 0.14, s * 0.14, s * 0.72, s * 0.72));
            hole.addEllipse(QRectF(s * 0.32, s * 0.32, s * 0.36, s * 0.36));
            p.setBrush(Qt::white);
            p.drawPath(outer.subtracted(hole));
            return;
        }
        QPainterPath square, disc;
        square.addRect(QRectF(s * 0.1, s * 0.18, s * 0.46, s * 0.46));
        disc.addEllipse(QRectF(s * 0.38, s * 0.36, s * 0.5, s * 0.5));
        if (kind == 1) {
            p.setBrush(Qt::white);
            p.drawPath(square.united(disc));
            return;
        }
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawPath(square.subtracted(disc));
        p.drawPath(disc.subtracted(square));
        p.setBrush(Qt::white);
        p.drawPath(square.intersected(disc));
    };
}

// Make Stamp and its kinds: a stamp over its print, the print the selection's outline (0), its
// region (1), both (2) or, for the menu, a new one (3).
Draw MakeStamp(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Line(s * 0.8));
        p.setBrush(QColor(255, 255, 255, 80));
        p.drawRoundedRect(QRectF(s * 0.4, s * 0.1, s * 0.2, s * 0.22), s * 0.04, s * 0.04);
        p.drawRect(QRectF(s * 0.22, s * 0.32, s * 0.56, s * 0.12));
        const QPointF print(s * 0.5, s * 0.7);
        if (kind == 3) {
            p.setPen(Line(s));
            p.drawLine(print - QPointF(s * 0.16, 0), print + QPointF(s * 0.16, 0));
            p.drawLine(print - QPointF(0, s * 0.16), print + QPointF(0, s * 0.16));
            return;
        }
        p.setPen(kind == 1 ? QPen(Qt::NoPen) : Line(s * 0.8));
        p.setBrush(kind == 0 ? QBrush(Qt::NoBrush) : QBrush(QColor(255, 255, 255, kind == 1 ? 230 : 120)));
        p.drawEllipse(print, s * 0.2, s * 0.16);
    };
}

// Align: 0 the menu (a box moved against two guides), 1 to 3 left, centre and right (two bars on
// a vertical guide), 4 to 6 top, middle and bottom (two bars on a horizontal guide).
Draw Align(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Line(s * 0.6));
        if (kind == 0) {
            p.drawLine(QPointF(s * 0.18, s * 0.1), QPointF(s * 0.18, s * 0.9));
            p.drawLine(QPointF(s * 0.1, s * 0.18), QPointF(s * 0.9, s * 0.18));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(s * 0.24, s * 0.24, s * 0.28, s * 0.28));
            p.setPen(QPen(Qt::white, std::max(1.0, s / 24), Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(s * 0.56, s * 0.56, s * 0.28, s * 0.28));
            return;
        }
        const bool vertical = kind <= 3;
        const int place = (kind - 1) % 3; // 0 left or top, 1 centre or middle, 2 right or bottom
        const double guide = 0.16 + place * 0.34;
        const auto bar = [&](double across, double length) {
            const double from = place == 0 ? guide : place == 1 ? guide - length / 2 : guide - length;
            const QRectF box = vertical ? QRectF(s * from, s * across, s * length, s * 0.18)
                                        : QRectF(s * across, s * from, s * 0.18, s * length);
            p.drawRect(box);
        };
        p.setBrush(Qt::white);
        bar(0.24, 0.6);
        bar(0.56, 0.36);
        p.setPen(Line(s * 0.8));
        if (vertical)
            p.drawLine(QPointF(s * guide, s * 0.1), QPointF(s * guide, s * 0.9));
        else
            p.drawLine(QPointF(s * 0.1, s * guide), QPointF(s * 0.9, s * guide));
    };
}

// Fit text to a path: letters set along an arc.
Draw TextOnPath() {
    return [](QPainter& p, double s) {
        p.setPen(Line(s * 0.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.moveTo(s * 0.12, s * 0.88);
        arc.quadTo(s * 0.5, s * 0.2, s * 0.88, s * 0.88);
        p.drawPath(arc);
        QFont font("DejaVu Sans");
        font.setBold(true);
        font.setPixelSize(std::max(6, int(s * 0.3)));
        const QString letters = "ABC";
        for (int i = 0; i < 3; ++i) {
            const double t = 0.3 + i * 0.2;
            const QPointF at = arc.pointAtPercent(t);
            p.save();
            p.translate(at);
            p.rotate(-arc.angleAtPercent(t));
            QPainterPath letter;
            // Too small for letters to read: blocks stand for them.
            if (s < 24)
                letter.addRect(QRectF(0, -s * 0.22, s * 0.16, s * 0.22));
            else
                letter.addText(0, 0, font, letters.mid(i, 1));
            const QRectF box = letter.boundingRect();
            p.translate(-box.center().x(), -box.bottom() - s * 0.04);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawPath(letter);
            p.restore();
        }
    };
}

// A decorative pattern fitted into the selection's frame: a flourish in a dashed box.
Draw Flourish() {
    return [](QPainter& p, double s) {
        p.setPen(QPen(Qt::white, std::max(1.0, s / 24), Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(s * 0.1, s * 0.2, s * 0.8, s * 0.6));
        p.setPen(Line(s * 0.7));
        QPainterPath curl;
        curl.moveTo(s * 0.5, s * 0.5);
        curl.cubicTo(s * 0.36, s * 0.26, s * 0.16, s * 0.4, s * 0.26, s * 0.58);
        curl.moveTo(s * 0.5, s * 0.5);
        curl.cubicTo(s * 0.64, s * 0.74, s * 0.84, s * 0.6, s * 0.74, s * 0.42);
        p.drawPath(curl);
        p.setBrush(Qt::white);
        const QPointF c(s * 0.5, s * 0.5);
        const QPointF diamond[] = {c + QPointF(0, -s * 0.1), c + QPointF(s * 0.08, 0), c + QPointF(0, s * 0.1),
                                   c + QPointF(-s * 0.08, 0)};
        p.drawPolygon(diamond, 4);
    };
}

// A four-pointed spark: something done by itself.
void Spark(QPainter& p, QPointF c, double r) {
    QPainterPath spark;
    spark.moveTo(c.x(), c.y() - r);
    spark.quadTo(c, QPointF(c.x() + r, c.y()));
    spark.quadTo(c, QPointF(c.x(), c.y() + r));
    spark.quadTo(c, QPointF(c.x() - r, c.y()));
    spark.quadTo(c, QPointF(c.x(), c.y() - r));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 120));
    p.drawPath(spark);
}

// The picture turned into embroidery: 0 auto punch (a punched outline made by itself), 1 photo
// stitch (lines whose width follows the tones), 2 line drawing (hatching), 3 cross stitch.
Draw FromPicture(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Line(s * 0.7));
        p.setBrush(QColor(255, 255, 255, 60));
        switch (kind) {
        case 0: {
            QPainterPath blob;
            blob.moveTo(s * 0.14, s * 0.82);
            blob.lineTo(s * 0.22, s * 0.36);
            blob.lineTo(s * 0.64, s * 0.42);
            blob.lineTo(s * 0.72, s * 0.84);
            blob.closeSubpath();
            p.drawPath(blob);
            p.setPen(QPen(QColor(255, 255, 255, 170), std::max(1.0, s / 32)));
            for (double y = 0.5; y < 0.8; y += 0.1)
                p.drawLine(QPointF(s * 0.24, s * y), QPointF(s * 0.64, s * y));
            Spark(p, QPointF(s * 0.74, s * 0.26), s * 0.18);
            break;
        }
        case 1:
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            for (int row = 0; row < 4; ++row) {
                const double y = s * (0.24 + row * 0.17);
                QPolygonF band;
                for (int i = 0; i <= 12; ++i) {
                    const double x = s * (0.14 + i * 0.06);
                    const double tone = std::sin(M_PI * i / 12.0) * (row == 0 || row == 3 ? 0.5 : 1.0);
                    band << QPointF(x, y - s * (0.015 + 0.06 * tone));
                }
                for (int i = 12; i >= 0; --i) {
                    const double x = s * (0.14 + i * 0.06);
                    const double tone = std::sin(M_PI * i / 12.0) * (row == 0 || row == 3 ? 0.5 : 1.0);
                    band << QPointF(x, y + s * (0.015 + 0.06 * tone));
                }
                p.drawPolygon(band);
            }
            break;
        case 2: {
            QPainterPath round;
            round.addEllipse(QPointF(s * 0.5, s * 0.5), s * 0.34, s * 0.34);
            p.drawPath(round);
            p.save();
            p.setClipPath(round);
            p.setPen(QPen(Qt::white, std::max(1.0, s / 26)));
            for (double d = -0.6; d < 0.7; d += 0.16)
                p.drawLine(QPointF(s * (0.5 + d - 0.4), s * 0.9), QPointF(s * (0.5 + d + 0.4), s * 0.1));
            p.restore();
            break;
        }
        default:
            p.setPen(QPen(Qt::white, std::max(1.0, s / 22)));
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y) {
                    if ((x + y) % 2 && x != 1)
                        continue;
                    const QRectF cell(s * (0.16 + x * 0.24), s * (0.16 + y * 0.24), s * 0.2, s * 0.2);
                    p.drawLine(cell.topLeft(), cell.bottomRight());
                    p.drawLine(cell.topRight(), cell.bottomLeft());
                }
            break;
        }
    };
}

// The picture handed to the tracing program: out of its frame into the program's window.
Draw ToTracing() {
    return [](QPainter& p, double s) {
        p.setPen(Line(s * 0.7));
        p.setBrush(QColor(255, 255, 255, 70));
        Window(p, QRectF(s * 0.46, s * 0.1, s * 0.42, s * 0.36));
        p.setBrush(QColor(255, 255, 255, 70));
        const QRectF frame(s * 0.12, s * 0.5, s * 0.42, s * 0.36);
        p.drawRect(frame);
        QPainterPath hills;
        hills.moveTo(frame.bottomLeft());
        hills.lineTo(frame.left() + frame.width() * 0.4, frame.top() + frame.height() * 0.35);
        hills.lineTo(frame.left() + frame.width() * 0.7, frame.top() + frame.height() * 0.7);
        hills.lineTo(frame.bottomRight());
        hills.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(hills);
        p.setPen(Line(s * 0.8));
        ArrowTo(p, s, QPointF(s * 0.2, s * 0.4), QPointF(s * 0.38, s * 0.2));
    };
}

// The panes of the View tab: the sewing order (the objects listed in the order they are sewn) and
// the sewing attributes (a stitch with its settings).
Draw SewingPane(bool attributes) {
    return [attributes](QPainter& p, double s) {
        p.setPen(Line(s * 0.7));
        if (!attributes) {
            ArrowTo(p, s, QPointF(s * 0.2, s * 0.14), QPointF(s * 0.2, s * 0.86));
            p.setBrush(QColor(255, 255, 255, 200));
            for (double y : {0.14, 0.42, 0.7})
                p.drawRect(QRectF(s * 0.38, s * y, s * 0.46, s * 0.16));
            return;
        }
        Zigzag(p, QRectF(s * 0.14, s * 0.14, s * 0.72, s * 0.22), 6);
        p.setBrush(Qt::white);
        for (auto [y, knob] : {std::pair{0.56, 0.36}, std::pair{0.78, 0.64}}) {
            p.drawLine(QPointF(s * 0.14, s * y), QPointF(s * 0.86, s * y));
            p.drawRect(QRectF(s * (knob - 0.06), s * (y - 0.08), s * 0.12, s * 0.16));
        }
    };
}

// Options: settings turned on and off, a list of ticked boxes.
Draw Options() {
    return [](QPainter& p, double s) {
        p.setPen(Line(s * 0.7));
        for (double y : {0.2, 0.56}) {
            p.setBrush(QColor(255, 255, 255, 60));
            p.drawRect(QRectF(s * 0.14, s * y, s * 0.24, s * 0.24));
            p.drawLine(QPointF(s * 0.18, s * (y + 0.12)), QPointF(s * 0.25, s * (y + 0.2)));
            p.drawLine(QPointF(s * 0.25, s * (y + 0.2)), QPointF(s * 0.36, s * (y + 0.04)));
            p.drawLine(QPointF(s * 0.48, s * (y + 0.12)), QPointF(s * 0.86, s * (y + 0.12)));
        }
    };
}

// Exit: out of an open door.
Draw Exit() {
    return [](QPainter& p, double s) {
        p.setPen(Line(s * 0.7));
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawRect(QRectF(s * 0.16, s * 0.12, s * 0.4, s * 0.76));
        const QPointF door[] = {QPointF(s * 0.16, s * 0.12), QPointF(s * 0.36, s * 0.22), QPointF(s * 0.36, s * 0.94),
                                QPointF(s * 0.16, s * 0.88)};
        p.setBrush(Qt::white);
        p.drawPolygon(door, 4);
        p.setPen(Line(s));
        ArrowTo(p, s, QPointF(s * 0.5, s * 0.5), QPointF(s * 0.88, s * 0.5));
    };
}

// Print setup: the printer with a gear.
Draw PrintSetup() {
    return [](QPainter& p, double s) {
        p.save();
        p.scale(0.8, 0.8);
        Printer()(p, s);
        p.restore();
        p.save();
        p.translate(s * 0.46, s * 0.46);
        Glyph(p, s * 0.54, "\u2699");
        p.restore();
    };
}

// Outlines and stitches: 0 an outline turned into stitches, 1 stitches turned into a block with its
// corner points, 2 one stitch object split in two.
Draw Stitches(int kind) {
    return [kind](QPainter& p, double s) {
        p.setPen(Line(s * 0.6));
        p.setBrush(Qt::NoBrush);
        const QRectF left(s * 0.14, s * 0.24, s * 0.24, s * 0.52), right(s * 0.62, s * 0.24, s * 0.24, s * 0.52);
        const auto block = [&](QRectF box) {
            p.drawRect(box);
            p.setBrush(Qt::white);
            for (QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
                p.drawRect(QRectF(corner.x() - s * 0.05, corner.y() - s * 0.05, s * 0.1, s * 0.1));
            p.setBrush(Qt::NoBrush);
        };
        if (kind == 2) {
            Zigzag(p, QRectF(s * 0.14, s * 0.24, s * 0.26, s * 0.52), 3);
            Zigzag(p, QRectF(s * 0.6, s * 0.24, s * 0.26, s * 0.52), 3);
            p.setPen(QPen(Qt::white, std::max(1.0, s / 24), Qt::DashLine));
            p.drawLine(QPointF(s * 0.5, s * 0.1), QPointF(s * 0.5, s * 0.9));
            return;
        }
        if (kind == 0) {
            block(left);
            Zigzag(p, right, 3);
        } else {
            Zigzag(p, left, 3);
            block(right);
        }
        p.setPen(Line(s * 0.6));
        ArrowTo(p, s * 0.7, QPointF(s * 0.42, s * 0.5), QPointF(s * 0.58, s * 0.5));
    };
}

// The applique wizard: a patch of cloth sewn on with a satin border.
Draw Applique() {
    return [](QPainter& p, double s) {
        const QRectF outer(s * 0.16, s * 0.16, s * 0.68, s * 0.68), inner = outer.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 110));
        p.drawRect(inner);
        // The satin stitches go between the patch's edge and the border's outer edge, round it.
        const QPointF outerCorners[] = {outer.topLeft(), outer.topRight(), outer.bottomRight(), outer.bottomLeft()};
        const QPointF innerCorners[] = {inner.topLeft(), inner.topRight(), inner.bottomRight(), inner.bottomLeft()};
        QPolygonF border;
        const int strokes = 6;
        for (int edge = 0; edge < 4; ++edge)
            for (int i = 0; i < strokes; ++i) {
                const double t = double(i) / strokes;
                const QPointF& o0 = outerCorners[edge]; const QPointF& o1 = outerCorners[(edge + 1) % 4];
                const QPointF& i0 = innerCorners[edge]; const QPointF& i1 = innerCorners[(edge + 1) % 4];
                border << (i % 2 ? i0 + (i1 - i0) * t : o0 + (o1 - o0) * t);
            }
        border << border.front();
        p.setPen(QPen(Qt::white, std::max(1.0, s / 26)));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(border);
    };
}

// Offset outlines: an outline with copies around it at a distance.
Draw Offset() {
    return [](QPainter& p, double s) {
        p.setPen(Line(s * 0.6));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(s * 0.38, s * 0.38, s * 0.24, s * 0.24), s * 0.04, s * 0.04);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(s * 0.26, s * 0.26, s * 0.48, s * 0.48), s * 0.1, s * 0.1);
        p.drawRoundedRect(QRectF(s * 0.13, s * 0.13, s * 0.74, s * 0.74), s * 0.18, s * 0.18);
    };
}

// The floral line: a stem with leaves along the selected outline.
Draw FloralLine() {
    return [](QPainter& p, double s) {
        QPainterPath stem;
        stem.moveTo(s * 0.12, s * 0.78);
        stem.cubicTo(s * 0.36, s * 0.36, s * 0.6, s * 0.84, s * 0.88, s * 0.26);
        p.setPen(Line(s * 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stem);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int i = 0; i < 3; ++i) {
            const double t = 0.22 + i * 0.28;
            p.save();
            p.translate(stem.pointAtPercent(t));
            p.rotate(-stem.angleAtPercent(t) + (i % 2 ? 50 : -50));
            p.drawEllipse(QPointF(s * 0.11, 0), s * 0.11, s * 0.05);
            p.restore();
        }
        p.drawEllipse(QPointF(s * 0.86, s * 0.24), s * 0.08, s * 0.08);
    };
}

// The cutwork wizard: a ring to be cut out and the scissors.
Draw Cutwork() {
    return [](QPainter& p, double s) {
        p.setPen(Line(s * 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(s * 0.42, s * 0.42), s * 0.3, s * 0.3);
        p.setPen(QPen(Qt::white, std::max(1.0, s / 24), Qt::DashLine));
        p.drawEllipse(QPointF(s * 0.42, s * 0.42), s * 0.18, s * 0.18);
        p.save();
        p.translate(s * 0.46, s * 0.46);
        Glyph(p, s * 0.54, "\u2702");
        p.restore();
    };
}

// A letter's outline, centred at c.
QPainterPath Letter(const QString& text, double pixels, QPointF c) {
    QPainterPath letter;
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(std::max(6, int(pixels)));
    letter.addText(0, 0, font, text);
    return letter.translated(c - letter.boundingRect().center());
}

// Edit Text: a letter and the text cursor after it.
Draw EditText() {
    return [](QPainter& p, double s) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(Letter("A", s * 0.62, QPointF(s * 0.38, s * 0.52)));
        p.setPen(Line(s * 0.6));
        p.drawLine(QPointF(s * 0.78, s * 0.18), QPointF(s * 0.78, s * 0.82));
        p.drawLine(QPointF(s * 0.7, s * 0.18), QPointF(s * 0.86, s * 0.18));
        p.drawLine(QPointF(s * 0.7, s * 0.82), QPointF(s * 0.86, s * 0.82));
    };
}

// Text to outlines per contour: a letter's outer and inner contours pulled apart, each its own
// outline.
Draw Contours() {
    return [](QPainter& p, double s) {
        const QPainterPath letter = Letter("O", s * 0.62, QPointF(s * 0.42, s * 0.42));
        QList<QPolygonF> contours = letter.toSubpathPolygons();
        // The outer contour stays, the inner one is pulled out.
        std::sort(contours.begin(), contours.end(), [](const QPolygonF& a, const QPolygonF& b) {
            return a.boundingRect().width() > b.boundingRect().width();
        });
        p.setPen(Line(s * 0.55));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < contours.size(); ++i) {
            const double shift = (i == 0 ? -0.04 : 0.34) * s;
            p.drawPolygon(contours[i].translated(shift, shift));
        }
    };
}

// The pictures of the commands that show their own pictogram; others show their label's
// initials.
std::map<unsigned, Draw> CommandPictures() {
    std::map<unsigned, Draw> pictures;
    pictures[32900] = Arrow(0);
    pictures[32904] = Text("A");
    pictures[32908] = Punch(0);
    pictures[32907] = Curve(1);
    pictures[32905] = Shape(0);
    pictures[32906] = Special(0);
    pictures[32902] = Zoom(true);
    pictures[32903] = Text("\u2725");
    pictures[32909] = Text("\u21A6");
    // Split Stitches cuts a stitch run: the scissors over a zigzag, unlike Cut's plain scissors.
    pictures[32910] = [](QPainter& p, double s) {
        p.setPen(Line(s, QColor(255, 255, 255, 170)));
        QPolygonF zigzag;
        for (int i = 0; i <= 6; ++i)
            zigzag << QPointF(s * (0.14 + i * 0.12), s * (i % 2 ? 0.62 : 0.86));
        p.drawPolyline(zigzag);
        Glyph(p, s * 0.7, "\u2702");
    };
    // Points (the point edit of the selected objects) and Text to Outlines, unlike the
    // initials they shared with Patterns and To the Link Folder.
    pictures[8300] = Arrow(1);
    pictures[8953] = [](QPainter& p, double s) {
        QPainterPath letter;
        QFont font("DejaVu Sans");
        font.setBold(true);
        font.setPixelSize(int(s * 0.66));
        letter.addText(0, 0, font, "A");
        const QRectF box = letter.boundingRect();
        p.translate(s / 2 - box.center().x(), s / 2 - box.center().y());
        p.setPen(Line(s));
        p.setBrush(Qt::NoBrush);
        p.drawPath(letter);
    };
    pictures[32911] = Stamp(false);
    pictures[32912] = Copies(1);
    pictures[32913] = Copies(0);
    pictures[57635] = Text("\u2702");
    pictures[57634] = Clipboard(false);
    pictures[57637] = Clipboard(true);
    pictures[57643] = Text("\u21B6");
    pictures[57644] = Text("\u21B7");
    pictures[8230] = Text("\u2716");
    pictures[8231] = Text("\u2750");
    pictures[57600] = Text("\u2605");
    pictures[57601] = Text("\u21E7");
    pictures[57603] = Text("\u2193");
    pictures[57604] = Text("\u21D3");
    pictures[57607] = Printer();
    pictures[57609] = Text("\u2315");
    pictures[8964] = Text("\u2690");
    pictures[32827] = Text("\u21AA");
    pictures[32787] = Text("\u2699");
    pictures[8213] = Text("\u21E9");
    pictures[8967] = Text("\u27A4");
    pictures[142] = Text("1:1");
    pictures[143] = Zoom(true);
    pictures[144] = Text("\u25A3");
    pictures[8400] = Curve(5);
    pictures[8401] = Text("\u2307");
    pictures[8402] = Text("\u2740");
    pictures[471] = Text("\u25B6");
    pictures[32777] = Text("\u21C6");
    pictures[32776] = Text("\u21C5");
    pictures[32833] = Text("\u21BB");
    pictures[8410] = Text("\u2716");
    // The picture commands of the Image tab.
    pictures[8968] = Text("\u25A8");
    pictures[5200] = PictureFrame(0);
    pictures[5201] = Text("\u25A4");
    pictures[5202] = Text("\u263A");
    pictures[5203] = Text("\u2B07");
    pictures[5204] = Text("\u21E9");
    pictures[5205] = PictureFrame(1);
    pictures[5206] = Text("\u2699");
    pictures[5207] = Text("\u21D6");
    pictures[8969] = Text("\u25D1");
    pictures[5226] = Text("\u21BB");
    pictures[5227] = Text("\u21BA");
    pictures[317] = Text("\u2500");
    pictures[318] = Text("\u25A9");
    pictures[313] = Text("\u25CF");
    pictures[315] = Text("\u25CF");
    // The imports, the outputs and the user thread chart.
    for (unsigned i = 0; i < 3; ++i)
        pictures[8214 + i] = Import(int(i));
    pictures[8963] = Import(3);
    pictures[32786] = Import(4);
    pictures[8295] = Send(0);
    pictures[8296] = Send(1);
    pictures[32779] = Send(2);
    pictures[8298] = Send(3);
    pictures[375] = ThreadChart();
    // The Edit tab: size, group, the outlines divided, united or made holes, and the stamps.
    pictures[8310] = Size();
    pictures[8307] = Grouped();
    pictures[8320] = Grouped();
    pictures[32810] = Outlines(0);
    pictures[32811] = Outlines(1);
    pictures[8308] = Outlines(2);
    pictures[32807] = Outlines(2);
    pictures[8360] = MakeStamp(3);
    pictures[8361] = MakeStamp(0);
    pictures[8362] = MakeStamp(1);
    pictures[8363] = MakeStamp(2);
    // The Layout tab.
    pictures[32834] = Align(0);
    for (unsigned i = 0; i < 6; ++i)
        pictures[32835 + i] = Align(int(i) + 1);
    pictures[8390] = TextOnPath();
    pictures[32771] = TextOnPath();
    pictures[8395] = Flourish();
    // The Image tab's conversions of the picture.
    pictures[8411] = FromPicture(0);
    pictures[8412] = FromPicture(1);
    pictures[8417] = FromPicture(2);
    pictures[8420] = FromPicture(3);
    pictures[8424] = ToTracing();
    // The View tab's panes.
    pictures[32768] = SewingPane(false);
    pictures[32769] = SewingPane(true);
    // The Format tabs: every Convert to Stitches does one thing, for its kind of object.
    for (unsigned command : {32828u, 32829u, 32830u})
        pictures[command] = Stitches(0);
    pictures[32826] = Stitches(1);
    pictures[32858] = Stitches(2);
    pictures[715] = Applique();
    pictures[8950] = Offset();
    pictures[8951] = FloralLine();
    pictures[9422] = Cutwork();
    pictures[32825] = EditText();
    pictures[32849] = Contours();
    pictures[8952] = Spool();
    // The application menu.
    pictures[57606] = PrintSetup();
    pictures[8966] = Options();
    pictures[57665] = Exit();
    for (unsigned i = 0; i < 8; ++i)
        pictures[8431 + i] = Curve(int(i));
    // The last punch mode is the closed freehand column: a picture of its own.
    for (unsigned i = 0; i < 5; ++i)
        pictures[8451 + i] = Punch(int(i));
    return pictures;
}

QString Initials(unsigned label) {
    const QString text = g_strings.count(label) ? g_strings[label] : QString();
    QString initials;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts))
        if (word[0].isLetter() && initials.size() < 2)
            initials += word[0].toUpper();
    return initials.isEmpty() ? QString("\u2022") : initials;
}

void Tile(QPainter& p, double size, QColor colour, const Draw& draw) {
    p.save();
    QLinearGradient gradient(0, 0, 0, size);
    gradient.setColorAt(0, colour.lighter(135));
    gradient.setColorAt(1, colour.darker(115));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(gradient);
    const double inset = size >= 24 ? 1.5 : 0.5;
    p.drawRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), size * 0.2, size * 0.2);
    draw(p, size);
    p.restore();
}

void Save(const QImage& image, const QString& name, const QString& entry) {
    image.save(g_folder + "/" + name);
    g_art << entry;
}

// A strip of count pictures of size px, the picture of index i from pick(i).
void Strip(unsigned id, int size, int count, const std::function<Picture(int)>& pick) {
    QImage image(size * std::max(count, 1), size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (int i = 0; i < count; ++i) {
        const Picture picture = pick(i);
        p.save();
        p.translate(i * size, 0);
        Tile(p, size, picture.colour, picture.draw);
        p.restore();
    }
    p.end();
    const QString name = QString("strip%1.png").arg(id);
    Save(image, name, QString("bitmap %1 \"%2\"").arg(id).arg(name));
}

struct StripUse {
    std::map<int, Picture> small;
    std::map<int, Picture> large;
};

Picture PictureOf(unsigned command, unsigned label) {
    static const std::map<unsigned, Draw> pictures = CommandPictures();
    const auto found = pictures.find(command);
    return Picture{Colour(command ? command : label), found != pictures.end() ? found->second : Text(Initials(label))};
}

// The gallery items' pictures, by item bitmap.
std::vector<Draw> GalleryItems(unsigned bitmap) {
    switch (bitmap) {
    case 8103: return {Arrow(0), Arrow(1), Arrow(2)};
    case 8104: return {Text("A"), Text("a"), Text("M")};
    case 8105: return {Punch(0), Punch(1), Punch(2), Punch(3), Punch(0)};
    case 8106: return {Curve(0), Curve(1), Curve(2), Curve(3)};
    case 8107: return {Curve(4), Curve(5), Curve(6), Curve(7)};
    case 8108: return {Shape(0), Shape(1), Shape(2), Shape(3), Shape(4), Shape(5)};
    case 8109: return {Preset(0), Preset(1), Preset(2), Preset(3), Preset(4), Preset(5), Preset(6), Preset(7)};
    case 8112: return {Stamp(false), Stamp(true)};
    case 8115: return {Copies(1), Copies(2), Copies(3)};
    case 8134: return {Zoom(true), Zoom(false)};
    default: return {};
    }
}

QColor GalleryColour(unsigned bitmap) {
    return Colour(bitmap * 7);
}

void Galleries(std::map<unsigned, StripUse>& strips) {
    // The tool galleries' item pictures in their categories' large strips, from their own image.
    struct ToolPicture {
        unsigned command;
        int firstItem;
        std::vector<unsigned> bitmaps;
    };
    const ToolPicture tools[] = {{32900, 0, {8103}}, {32902, 57, {8134}}, {32904, 3, {8104}},
                                 {32905, 22, {8108}}, {32906, 29, {8109}}, {32907, 13, {8106, 8107}},
                                 {32908, 7, {8105}}, {32911, 4, {8112}}};
    for (const CRibbonCategoryDef& def : RibbonTables::Categories()) {
        for (const CRibbonRow& row : def.rows) {
            for (const ToolPicture& tool : tools) {
                if (row.command != tool.command || row.depth != 0)
                    continue;
                int index = tool.firstItem;
                for (unsigned bitmap : tool.bitmaps)
                    for (const Draw& draw : GalleryItems(bitmap))
                        strips[def.largeStrip].large.emplace(index++, Picture{GalleryColour(bitmap), draw});
            }
        }
    }
    for (unsigned bitmap : RibbonTables::GalleryBitmaps()) {
        const std::vector<Draw> items = GalleryItems(bitmap);
        QImage image(32 * int(items.size()), 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        for (size_t i = 0; i < items.size(); ++i) {
            p.save();
            p.translate(int(i) * 32, 0);
            Tile(p, 32, GalleryColour(bitmap), items[i]);
            p.restore();
        }
        p.end();
        const QString name = QString("gallery%1.png").arg(bitmap);
        Save(image, name, QString("bitmap %1 \"%2\"").arg(bitmap).arg(name));
    }
}

void RibbonStrips() {
    std::map<unsigned, StripUse> strips;
    Galleries(strips);
    for (const CRibbonCategoryDef& def : RibbonTables::Categories()) {
        StripUse& small = strips[def.smallStrip];
        StripUse& large = strips[def.largeStrip];
        // A small picture shared by a button shown only small and by an element with a large one
        // shows the small button's drawn command: the other shows it only when its panel is folded.
        static const std::map<unsigned, Draw> drawn = CommandPictures();
        for (const CRibbonRow& row : def.rows)
            if (row.small >= 0 && row.large < 0 && drawn.count(row.command))
                small.small.emplace(row.small, PictureOf(row.command, row.label));
        for (const CRibbonRow& row : def.rows) {
            if (row.small >= 0)
                small.small.emplace(row.small, PictureOf(row.command, row.label));
            if (row.large >= 0)
                large.large.emplace(row.large, PictureOf(row.command, row.label));
        }
        if (&def == &RibbonTables::Categories().front())
            for (const CHiddenCommand& hidden : RibbonTables::HiddenCommandsOfCategory1())
                small.small.emplace(hidden.small, PictureOf(hidden.command, hidden.label));
    }
    // The application menu's strips.
    const unsigned menuCommands[] = {57600, 57601, 57603, 57604, 57607, 57609, 57606, 8964, 32827, 8966, 57665};
    const unsigned menuLabels[] = {33, 34, 35, 36, 37, 40, 41, 8500, 8501, 8502, 44};
    for (int i = 0; i < 11; ++i) {
        strips[RibbonTables::AppMenuSmallStrip].small.emplace(i, PictureOf(menuCommands[i], menuLabels[i]));
        strips[RibbonTables::AppMenuLargeStrip].large.emplace(i, PictureOf(menuCommands[i], menuLabels[i]));
    }
    for (auto& [id, use] : strips) {
        const bool isLarge = !use.large.empty();
        std::map<int, Picture>& pictures = isLarge ? use.large : use.small;
        const int count = pictures.empty() ? 1 : pictures.rbegin()->first + 1;
        Strip(id, isLarge ? 32 : 16, count, [&](int i) {
            const auto found = pictures.find(i);
            return found != pictures.end() ? found->second : Picture{QColor(150, 155, 165), Text("")};
        });
    }
    // The layout copy groups' own strips, three 32 x 16 pictures each: three copies of a
    // right-angled figure, none flipped, all flipped, every second one flipped; 8117 flips them top
    // to bottom, 8116 left to right.
    for (unsigned id : {8116u, 8117u}) {
        QImage image(96, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 90, 160), 1.2));
        p.setBrush(QColor(120, 170, 230));
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k) {
                const bool flipped = i == 1 || (i == 2 && k % 2 == 1);
                const int fx = id == 8116 && flipped ? -1 : 1, fy = id == 8117 && flipped ? -1 : 1;
                const QPointF c(i * 32 + 6.5 + k * 9.5, 8);
                const QPointF corners[] = {c + QPointF(-fx * 3.5, -fy * 4.5), c + QPointF(-fx * 3.5, fy * 4.5),
                                           c + QPointF(fx * 3.5, fy * 4.5)};
                p.drawPolygon(corners, 3);
            }
        p.end();
        const QString name = QString("group%1.png").arg(id);
        Save(image, name, QString("bitmap %1 \"%2\"").arg(id).arg(name));
    }
}

void Logo(QPainter& p, QRectF box) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gradient(box.center(), box.width() / 2);
    gradient.setColorAt(0, QColor(90, 160, 230));
    gradient.setColorAt(1, QColor(20, 70, 150));
    p.setBrush(gradient);
    p.setPen(QPen(QColor(15, 50, 110), std::max(1.0, box.width() / 20)));
    p.drawEllipse(box);
    // A hoop and a needle's stitches.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(250, 230, 170), box.width() / 12));
    p.drawEllipse(box.adjusted(box.width() * .22, box.height() * .22, -box.width() * .22, -box.height() * .22));
    QPen stitch(QColor(255, 90, 90), box.width() / 16, Qt::DashLine);
    p.setPen(stitch);
    p.drawLine(QPointF(box.left() + box.width() * .3, box.top() + box.height() * .65),
               QPointF(box.left() + box.width() * .7, box.top() + box.height() * .35));
    p.restore();
}

void SmallPictures() {
    // The application button.
    QImage app(32, 32, QImage::Format_ARGB32);
    app.fill(Qt::transparent);
    QPainter pa(&app);
    Logo(pa, QRectF(1, 1, 30, 30));
    pa.end();
    Save(app, "appbutton.png", "bitmap 12 \"appbutton.png\"");
    // The panel strip: image 0 is the help button's icon.
    QImage panel(16, 16, QImage::Format_ARGB32);
    panel.fill(Qt::transparent);
    QPainter pp(&panel);
    Tile(pp, 16, QColor(38, 110, 196), Text("?"));
    pp.end();
    Save(panel, "panelstrip.png", "bitmap 13 \"panelstrip.png\"");
    // The status bar's grid and snap buttons.
    QImage status(28, 14, QImage::Format_ARGB32);
    status.fill(Qt::transparent);
    QPainter ps(&status);
    ps.setPen(QColor(70, 80, 100));
    for (int k = 2; k < 14; k += 4) {
        ps.drawLine(k, 1, k, 12);
        ps.drawLine(1, k, 12, k);
    }
    ps.setRenderHint(QPainter::Antialiasing);
    ps.setBrush(QColor(60, 120, 200));
    ps.drawEllipse(QPointF(21, 7), 4, 4);
    ps.drawLine(14, 13, 27, 13);
    ps.end();
    Save(status, "status.png", "bitmap 8100 \"status.png\"");
}

// The kind combos' pictures: 32 x 16 on white (the combo takes white as transparent), a line
// kind as its stitches along a line, a region kind as a small filled block.
void KindPicture(const SewKindEntry& entry, bool region) {
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 70, 150);
    p.setPen(QPen(ink, 1.2));
    const int k = entry.kind;
    if (!region) {
        QPainterPath path;
        switch (k) {
        case 0: // zigzag
            path.moveTo(2, 12);
            for (int x = 2; x < 30; x += 4) {
                path.lineTo(x + 2, 4);
                path.lineTo(x + 4, 12);
            }
            break;
        case 1: // running
        case 4: // triple
            for (int x = 2; x < 30; x += 6) {
                path.moveTo(x, 8);
                path.lineTo(x + 4, 8);
            }
            if (k == 4)
                p.setPen(QPen(ink, 2.6));
            break;
        case 2: // motif
            for (int x = 3; x < 30; x += 8)
                path.addEllipse(QPointF(x + 2, 8), 3, 3);
            break;
        case 5: // stem
            for (int x = 2; x < 28; x += 4) {
                path.moveTo(x, 10);
                path.lineTo(x + 6, 6);
            }
            break;
        case 6: // candlewick
            for (int x = 4; x < 30; x += 7)
                path.addEllipse(QPointF(x, 8), 2, 2);
            break;
        case 3: // E and V stitches
            path.moveTo(2, 12);
            path.lineTo(30, 12);
            for (int x = 4; x < 30; x += 6) {
                path.moveTo(x, 12);
                path.lineTo(x + 2, 4);
                path.lineTo(x + 4, 12);
            }
            break;
        default: // cutwork: a dashed cut with scissors' tips
            p.setPen(QPen(QColor(190, 40, 40), 1.4, Qt::DashLine));
            path.moveTo(2, 8);
            path.lineTo(30, 8);
            break;
        }
        p.drawPath(path);
    } else {
        const QRectF block(3, 2, 26, 12);
        p.setBrush(QColor(120, 160, 220));
        p.setPen(QPen(ink, 1));
        switch (k) {
        case 0: // satin: slanted columns
            p.drawRect(block);
            for (int x = 3; x < 30; x += 3)
                p.drawLine(QPointF(x, 14), QPointF(x + 3, 2));
            break;
        case 1: // fill: rows
        case 2: // programmable fill: rows with a pattern
            p.drawRect(block);
            for (int y = 4; y < 14; y += 3)
                p.drawLine(QPointF(3, y), QPointF(29, y));
            if (k == 2)
                for (int x = 7; x < 29; x += 7)
                    p.drawEllipse(QPointF(x, 8), 2, 2);
            break;
        case 8: // piping: a border
            p.setBrush(Qt::NoBrush);
            p.drawRect(block);
            p.drawRect(block.adjusted(3, 3, -3, -3));
            break;
        case 3: // motif
            p.setBrush(Qt::NoBrush);
            p.drawRect(block);
            for (int x = 8; x < 28; x += 7)
                p.drawEllipse(QPointF(x, 8), 2.5, 2.5);
            break;
        case 4: // cross stitch
            p.setBrush(Qt::NoBrush);
            for (int x = 4; x < 28; x += 5)
                for (int y = 3; y < 13; y += 5) {
                    p.drawLine(QPointF(x, y), QPointF(x + 4, y + 4));
                    p.drawLine(QPointF(x + 4, y), QPointF(x, y + 4));
                }
            break;
        case 5: // concentric circles
            p.setBrush(Qt::NoBrush);
            for (double r = 2; r < 8; r += 2)
                p.drawEllipse(QPointF(16, 8), r * 1.6, r);
            break;
        case 6: // radial
            p.setBrush(Qt::NoBrush);
            for (int a = 0; a < 360; a += 30)
                p.drawLine(QPointF(16, 8), QPointF(16 + 12 * std::cos(a * M_PI / 180), 8 + 6 * std::sin(a * M_PI / 180)));
            break;
        case 7: { // spiral
            p.setBrush(Qt::NoBrush);
            QPainterPath spiral;
            spiral.moveTo(16, 8);
            for (int a = 0; a < 900; a += 15) {
                const double r = a / 900.0 * 7;
                spiral.lineTo(16 + 1.8 * r * std::cos(a * M_PI / 180), 8 + r * std::sin(a * M_PI / 180));
            }
            p.drawPath(spiral);
            break;
        }
        case 9: { // stippling: a meander
            p.setBrush(Qt::NoBrush);
            QPainterPath meander;
            meander.moveTo(4, 12);
            meander.cubicTo(8, 0, 12, 16, 16, 6);
            meander.cubicTo(20, -2, 24, 16, 28, 4);
            p.drawPath(meander);
            break;
        }
        default: // net fill: a diamond net
            p.setBrush(Qt::NoBrush);
            for (int x = -8; x < 32; x += 6) {
                p.drawLine(QPointF(x, 14), QPointF(x + 12, 2));
                p.drawLine(QPointF(x, 2), QPointF(x + 12, 14));
            }
            break;
        }
    }
    p.end();
    const QString name = QString("kind%1.png").arg(entry.bitmapId);
    Save(image, name, QString("bitmap %1 \"%2\"").arg(entry.bitmapId).arg(name));
}

void KindPictures() {
    for (const SewKindEntry& entry : SewKindLists::Lines())
        KindPicture(entry, false);
    for (const SewKindEntry& entry : SewKindLists::Regions())
        KindPicture(entry, true);
}

// The choices of the text-on-path settings: a path (grey) with three letters (blocks) set on it by
// the horizontal alignment, the vertical alignment or the orientation; 64 x 15 on white, loaded by
// name.
struct PathPicture {
    const char* name;
    bool arc;              // a bent path, or a straight one
    std::vector<double> at; // the letters' places along the path, 0 to 1
    double width;           // a letter's width, a fraction of the path
    int stand;              // 0 on the path, 1 centred on it, 2 hanging from it
    bool upright;
};

void PathTextPictures() {
    const PathPicture pictures[] = {
        {"ATHA_LEFT_BMP", true, {0.08, 0.2, 0.32}, 0.1, 0, false},
        {"ATHA_CENTER_BMP", true, {0.38, 0.5, 0.62}, 0.1, 0, false},
        {"ATHA_RIGHT_BMP", true, {0.68, 0.8, 0.92}, 0.1, 0, false},
        {"ATHA_CHARACTER_BMP", true, {0.17, 0.5, 0.83}, 0.3, 0, false},
        {"ATHA_INTERVAL_BMP", true, {0.08, 0.5, 0.92}, 0.1, 0, false},
        {"ATVA_HBOTTOM_BMP", false, {0.35, 0.5, 0.65}, 0.1, 0, false},
        {"ATVA_HCENTER_BMP", false, {0.35, 0.5, 0.65}, 0.1, 1, false},
        {"ATVA_HTOP_BMP", false, {0.35, 0.5, 0.65}, 0.1, 2, false},
        {"ATO_LEANED_BMP", true, {0.15, 0.5, 0.85}, 0.1, 0, false},
        {"ATO_UPRIGHT_BMP", true, {0.15, 0.5, 0.85}, 0.1, 0, true},
    };
    const int w = 64, h = 15;
    for (const PathPicture& picture : pictures) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The path: an arc bulging up, or a straight line through the middle.
        auto point = [&](double t) {
            const double x = 4 + t * (w - 8);
            if (!picture.arc)
                return QPointF(x, 8.5);
            const double bulge = std::sin(t * 3.14159265358979);
            return QPointF(x, 12.5 - 7.0 * bulge);
        };
        auto angle = [&](double t) {
            if (!picture.arc)
                return 0.0;
            const double dy = -7.0 * 3.14159265358979 * std::cos(t * 3.14159265358979) / (w - 8);
            return std::atan(dy) * 180.0 / 3.14159265358979;
        };
        QPainterPath path(point(0));
        for (int i = 1; i <= 32; ++i)
            path.lineTo(point(i / 32.0));
        p.setPen(QPen(QColor(150, 150, 160), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 70, 150));
        const double letterW = picture.width * (w - 8) * 0.8, letterH = picture.arc ? 6.0 : 5.0;
        for (const double t : picture.at) {
            p.save();
            p.translate(point(t));
            if (!picture.upright)
                p.rotate(angle(t));
            const double top = picture.stand == 0 ? -letterH : picture.stand == 1 ? -letterH / 2 : 0.0;
            p.drawRect(QRectF(-letterW / 2, top, letterW, letterH));
            p.restore();
        }
        p.end();
        const QString file = QString("pathtext_%1.png").arg(QString(picture.name).toLower().remove("_bmp"));
        Save(image, file, QString("bitmap %1 \"%2\"").arg(picture.name).arg(file));
    }
}

void Preview(unsigned id, int variant) {
    QImage image(180, 110, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 252));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(200, 200, 210));
    p.drawRect(0, 0, 179, 109);
    // A picture on the left, its embroidery on the right.
    QLinearGradient sky(0, 0, 0, 90);
    sky.setColorAt(0, QColor(120, 180, 240));
    sky.setColorAt(1, QColor(240, 220, 160));
    p.fillRect(QRect(10, 10, 70, 90), sky);
    p.setBrush(QColor(230, 120, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(45, 50), 20 - variant, 20 - variant);
    p.setPen(QPen(QColor(90, 90, 100), 2));
    p.drawLine(85, 55, 95, 55);
    p.drawLine(90, 50, 95, 55);
    p.drawLine(90, 60, 95, 55);
    QPen thread(QColor(200, 80, 40), 1.4);
    p.setPen(thread);
    for (int y = 20; y < 90; y += 3 + variant % 3)
        p.drawLine(QPointF(110 + (y % 7), y), QPointF(160 - (y % 5), y + 2));
    p.end();
    const QString name = QString("tooltip%1.png").arg(id);
    Save(image, name, QString("bitmap %1 \"%2\"").arg(id).arg(name));
}

void OutlinedCursor(unsigned id, int hotX, int hotY, const std::function<void(QPainter&)>& draw);

// The mask page's free outline entry (selected and not) and its cursor over the picture: a pen
// drawing a closed line.
void MaskPagePictures() {
    for (const auto& [id, selected] : {std::pair{1161u, true}, std::pair{1162u, false}}) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(selected ? QColor(255, 235, 235) : QColor(255, 255, 255));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(selected ? QColor(200, 0, 0) : QColor(40, 40, 40), 2));
        const QPointF outline[] = {QPointF(8, 30), QPointF(6, 14), QPointF(16, 6), QPointF(30, 9),
                                   QPointF(34, 22), QPointF(24, 34)};
        p.drawPolygon(outline, 6);
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(40, 40, 40), 1));
        for (const QPointF& corner : outline)
            p.drawRect(QRectF(corner.x() - 2, corner.y() - 2, 4, 4));
        p.end();
        const QString file = QString("mask%1.png").arg(id);
        Save(image, file, QString("bitmap %1 \"%2\"").arg(id).arg(file));
    }
    OutlinedCursor(1160, 2, 29, [](QPainter& p) {
        p.drawLine(2, 29, 12, 19);
        p.drawLine(12, 19, 26, 5);
        p.drawLine(26, 5, 29, 8);
        p.drawLine(29, 8, 15, 22);
        p.drawLine(15, 22, 2, 29);
    });
}

void Splash() {
    QImage image(480, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 480, 300);
    background.setColorAt(0, QColor(24, 64, 130));
    background.setColorAt(1, QColor(70, 150, 210));
    p.fillRect(image.rect(), background);
    Logo(p, QRectF(30, 40, 120, 120));
    QFont title("DejaVu Sans", 34, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(170, 60, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, "Hoopdesk");
    QFont subtitle("DejaVu Sans", 12);
    p.setFont(subtitle);
    p.setPen(QColor(220, 235, 250));
    p.drawText(QRectF(172, 115, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, "Embroidery design editor");
    // A stitched border along the bottom; the version text stands above it, left.
    QPen stitches(QColor(250, 220, 140), 2, Qt::DashLine);
    p.setPen(stitches);
    p.drawLine(10, 250, 470, 250);
    p.fillRect(QRect(0, 262, 480, 38), QColor(245, 247, 250));
    p.end();
    Save(image, "splash.png", "bitmap 2161 \"splash.png\"");
}

void Wizard() {
    // The skin: a rounded panel on pure red, which the window leaves out.
    QImage skin(560, 430, QImage::Format_RGB32);
    skin.fill(QColor(255, 0, 0));
    QPainter p(&skin);
    p.setRenderHint(QPainter::Antialiasing, false);
    QLinearGradient background(0, 0, 0, 430);
    background.setColorAt(0, QColor(236, 243, 252));
    background.setColorAt(1, QColor(200, 220, 242));
    QPainterPath panel;
    panel.addRoundedRect(QRectF(0, 0, 560, 430), 24, 24);
    p.fillPath(panel, background);
    p.setPen(QPen(QColor(70, 120, 190), 2));
    p.drawPath(panel);
    p.fillRect(QRect(0, 24, 560, 4), QColor(70, 120, 190));
    Logo(p, QRectF(16, 6, 40, 40));
    p.end();
    Save(skin, "wizard.png", "bitmap 9264 \"wizard.png\"");
    const Draw pictures[] = {Text("\u2605"), Text("\u21E7"), Text("\u25A8"), Text("\u2750")};
    const QColor colours[] = {QColor(38, 110, 196), QColor(28, 150, 110), QColor(206, 98, 36), QColor(140, 70, 170)};
    for (int i = 0; i < 4; ++i) {
        // Opaque: a button shows its picture without a mask, on the wizard's light panel.
        QImage button(96, 96, QImage::Format_RGB32);
        button.fill(QColor(226, 236, 249));
        QPainter pb(&button);
        Tile(pb, 96, colours[i], pictures[i]);
        pb.end();
        const QString name = QString("wizard%1.png").arg(9265 + i);
        Save(button, name, QString("bitmap %1 \"%2\"").arg(9265 + i).arg(name));
    }
}

void Icons() {
    // The pane icons and the shared icons, each a small tile.
    const std::pair<unsigned, QString> panes[] = {{4, "\u25CF"}, {5, "\u2261"}, {6, "A"}};
    for (const auto& [id, glyph] : panes) {
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        Tile(p, 16, Colour(id * 977), Text(glyph));
        p.end();
        const QString name = QString("pane%1.png").arg(id);
        Save(icon, name, QString("icon %1 \"%2\"").arg(id).arg(name));
    }
    // The choice panels' pictures (7118 to 7143, 9160 to 9166) come from panels.txt.
    const unsigned shared[] = {1978, 7000, 1939, 1940, 1637, 1640, 1639, 1638, 2601,
                               2600, 2602, 2603, 2604, 1947, 4210, 4211, 4212};
    QImage browse(32, 32, QImage::Format_ARGB32);
    browse.fill(Qt::transparent);
    QPainter pb(&browse);
    Tile(pb, 32, QColor(170, 130, 30), Text("\u2026"));
    pb.end();
    browse.save(g_folder + "/iconbrowse.png");
    QImage restore(32, 32, QImage::Format_ARGB32);
    restore.fill(Qt::transparent);
    QPainter pr(&restore);
    Tile(pr, 32, QColor(28, 150, 110), Text("\u21BA"));
    pr.end();
    restore.save(g_folder + "/iconrestore.png");
    // The user chart editor's copy button: the source chart's threads go left, into the user chart.
    QImage copyLeft(32, 32, QImage::Format_ARGB32);
    copyLeft.fill(Qt::transparent);
    QPainter pc(&copyLeft);
    Tile(pc, 32, QColor(38, 110, 196), [](QPainter& p, double s) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QPointF arrow[] = {QPointF(s * 0.18, s * 0.5),  QPointF(s * 0.48, s * 0.22), QPointF(s * 0.48, s * 0.38),
                                 QPointF(s * 0.82, s * 0.38), QPointF(s * 0.82, s * 0.62), QPointF(s * 0.48, s * 0.62),
                                 QPointF(s * 0.48, s * 0.78)};
        p.drawPolygon(arrow, 7);
    });
    pc.end();
    Save(copyLeft, "iconcopyleft.png", "icon 1399 \"iconcopyleft.png\"");
    QImage plain(32, 32, QImage::Format_ARGB32);
    plain.fill(Qt::transparent);
    QPainter pp(&plain);
    Tile(pp, 32, QColor(90, 100, 120), Text("\u2022"));
    pp.end();
    plain.save(g_folder + "/iconbutton.png");
    // The text attribute form's buttons: the lines aligned left, centred and right (2600, 2601,
    // 2602), and the letters running across (2603) or down (2604).
    const auto textIcon = [&](unsigned id, const Draw& draw) {
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter pt(&icon);
        Tile(pt, 32, QColor(60, 130, 150), draw);
        pt.end();
        icon.save(g_folder + QString("/icontext%1.png").arg(id));
    };
    for (int side = 0; side < 3; ++side)
        textIcon(2600 + unsigned(side), [side](QPainter& p, double s) {
            p.setPen(Line(s));
            const double lengths[] = {0.6, 0.4, 0.52};
            for (int i = 0; i < 3; ++i) {
                const double w = s * lengths[i], y = s * (0.3 + i * 0.2);
                const double left = side == 0 ? s * 0.2 : side == 1 ? (s - w) / 2 : s * 0.8 - w;
                p.drawLine(QPointF(left, y), QPointF(left + w, y));
            }
        });
    for (int down = 0; down < 2; ++down)
        textIcon(2603 + unsigned(down), [down](QPainter& p, double s) {
            QFont font("DejaVu Sans");
            font.setBold(true);
            font.setPixelSize(int(s * 0.3));
            p.setFont(font);
            p.setPen(Qt::white);
            const char* letters[] = {"A", "B", "C"};
            for (int i = 0; i < 3; ++i) {
                const QRectF cell = down ? QRectF(s * 0.34, s * (0.08 + i * 0.28), s * 0.32, s * 0.3)
                                         : QRectF(s * (0.08 + i * 0.28), s * 0.34, s * 0.3, s * 0.32);
                p.drawText(cell, Qt::AlignCenter, letters[i]);
            }
        });
    // The import dialog's pages: the design library (books on a shelf), designs in a folder, and
    // designs on the card.
    const Draw library = [](QPainter& p, double s) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const double w = s * 0.11, bottom = s * 0.74;
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(s * 0.24 + i * s * 0.14, s * (0.28 + 0.04 * (i % 2)), w, bottom - s * (0.28 + 0.04 * (i % 2))));
        p.drawRect(QRectF(s * 0.18, bottom, s * 0.64, s * 0.06));
    };
    const Draw folder = [](QPainter& p, double s) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPainterPath path;
        path.moveTo(s * 0.18, s * 0.30);
        path.lineTo(s * 0.40, s * 0.30);
        path.lineTo(s * 0.46, s * 0.37);
        path.lineTo(s * 0.82, s * 0.37);
        path.lineTo(s * 0.82, s * 0.74);
        path.lineTo(s * 0.18, s * 0.74);
        path.closeSubpath();
        p.drawPath(path);
    };
    const Draw card = [](QPainter& p, double s) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPainterPath path;
        path.moveTo(s * 0.30, s * 0.20);
        path.lineTo(s * 0.62, s * 0.20);
        path.lineTo(s * 0.74, s * 0.32);
        path.lineTo(s * 0.74, s * 0.80);
        path.lineTo(s * 0.30, s * 0.80);
        path.closeSubpath();
        p.drawPath(path);
        p.setBrush(QColor(90, 100, 120));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(s * (0.36 + i * 0.10), s * 0.26, s * 0.05, s * 0.12));
    };
    const std::tuple<unsigned, const char*, QColor, Draw> pages[] = {
        {4210, "iconlibrary.png", QColor(38, 110, 196), library},
        {4211, "iconfolder.png", QColor(206, 150, 36), folder},
        {4212, "iconcard.png", QColor(28, 150, 110), card}};
    for (const auto& [id, name, colour, draw] : pages) {
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter pi(&icon);
        Tile(pi, 32, colour, draw);
        pi.end();
        icon.save(g_folder + "/" + name);
    }
    for (unsigned id : shared) {
        const char* name = id == 1978   ? "iconbrowse.png"
                           : id == 7000 ? "iconrestore.png"
                           : id == 4210 ? "iconlibrary.png"
                           : id == 4211 ? "iconfolder.png"
                           : id == 4212 ? "iconcard.png"
                                        : "iconbutton.png";
        const QString file = id >= 2600 && id <= 2604 ? QString("icontext%1.png").arg(id) : QString(name);
        g_art << QString("icon %1 \"%2\"").arg(id).arg(file);
    }
}

// The reference window's toolbar button (objects view: the design's shapes without the page,
// on the toolbars' mask grey) and its cursor for drawing a new rectangle (a cross with a
// rectangle below and to the right of its hot spot, at the middle).
void ReferenceWindow() {
    QImage button(16, 15, QImage::Format_RGB32);
    button.fill(QColor(192, 192, 192));
    QPainter pb(&button);
    pb.setPen(QPen(QColor(90, 100, 120), 1, Qt::DotLine));
    pb.drawRect(1, 1, 13, 12);
    pb.setPen(Qt::NoPen);
    pb.setBrush(QColor(200, 60, 80));
    pb.drawRect(3, 3, 5, 4);
    pb.setBrush(QColor(38, 110, 196));
    pb.drawEllipse(7, 6, 6, 6);
    pb.end();
    Save(button, "reference6253.png", "bitmap 6253 \"reference6253.png\"");

    QImage cursor(32, 32, QImage::Format_ARGB32);
    cursor.fill(Qt::transparent);
    QPainter pc(&cursor);
    for (const auto& [colour, width] : {std::pair{QColor(255, 255, 255), 3}, std::pair{QColor(0, 0, 0), 1}}) {
        pc.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
        pc.drawLine(15, 4, 15, 26);
        pc.drawLine(4, 15, 26, 15);
        pc.setBrush(Qt::NoBrush);
        pc.drawRect(19, 19, 10, 8);
    }
    pc.end();
    Save(cursor, "cursor8458.png", "cursor 8458 \"cursor8458.png\" 15 15");
}

// A 32 x 32 cursor drawn twice, a white 3-pixel outline under a black 1-pixel line, saved with
// its hot spot.
void OutlinedCursor(unsigned id, int hotX, int hotY, const std::function<void(QPainter&)>& draw) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    for (const auto& [colour, width] : {std::pair{QColor(255, 255, 255), 3}, std::pair{QColor(0, 0, 0), 1}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        draw(p);
    }
    p.end();
    const QString name = QString("cursor%1.png").arg(id);
    Save(image, name, QString("cursor %1 \"%2\" %3 %4").arg(id).arg(name).arg(hotX).arg(hotY));
}

// A drawing tool's cursor: the cross at the hot spot (15, 15) with the tool's figure.
void CrossCursor(unsigned id, const std::function<void(QPainter&)>& draw) {
    OutlinedCursor(id, 15, 15, [&](QPainter& p) {
        p.drawLine(15, 6, 15, 24);
        p.drawLine(6, 15, 24, 15);
        draw(p);
    });
}

// The editing view's cursors over the selection frame and the current stamp: move (163), move
// with Ctrl held (8459), sizing a selection with stitch data while Ctrl is held (4131 north-east,
// 4132 north-south, 4133 north-west, 4134 west-east: the arrow with a zigzag of stitches), the
// stamp tool outside the stamp (4129: an arrow with a small tile).
void SelectionCursors() {
    // A double arrow between two points, heads 4 long and 3 wide.
    const auto arrow = [](QPainter& p, QPointF a, QPointF b) {
        p.drawLine(a, b);
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        const QPointF u = d / length;
        const QPointF n(-u.y(), u.x());
        for (const auto& [tip, dir] : {std::pair{a, u}, std::pair{b, -u}}) {
            p.drawLine(tip, tip + dir * 4 + n * 3);
            p.drawLine(tip, tip + dir * 4 - n * 3);
        }
    };
    const auto move = [arrow](QPainter& p) {
        arrow(p, QPointF(15, 3), QPointF(15, 27));
        arrow(p, QPointF(3, 15), QPointF(27, 15));
    };
    const auto stitches = [](QPainter& p) {
        const QPointF zigzag[] = {QPointF(21, 27), QPointF(23, 23), QPointF(25, 27), QPointF(27, 23), QPointF(29, 27)};
        p.drawPolyline(zigzag, 5);
    };
    OutlinedCursor(163, 15, 15, move);
    OutlinedCursor(8459, 15, 15, [&](QPainter& p) {
        move(p);
        p.drawLine(25, 23, 25, 30);
        p.drawLine(22, 26, 29, 26);
    });
    const struct {
        unsigned id;
        QPointF a, b;
    } sizing[] = {{4131, QPointF(22, 8), QPointF(8, 22)},
                  {4132, QPointF(15, 4), QPointF(15, 24)},
                  {4133, QPointF(8, 8), QPointF(22, 22)},
                  {4134, QPointF(4, 15), QPointF(24, 15)}};
    for (const auto& s : sizing)
        OutlinedCursor(s.id, 15, 15, [&](QPainter& p) {
            arrow(p, s.a, s.b);
            stitches(p);
        });
    OutlinedCursor(4129, 1, 1, [](QPainter& p) {
        const QPointF pointer[] = {QPointF(1, 1), QPointF(1, 17), QPointF(5, 13), QPointF(12, 12)};
        p.drawPolygon(pointer, 4);
        p.drawRect(18, 18, 10, 10);
        p.drawLine(18, 23, 28, 23);
        p.drawLine(23, 18, 23, 28);
    });
}

// The drawing tools' cursors: a cross at the hot spot with the figure it draws below and to the
// right: the rectangle (687), the rounded rectangle (688), the ellipse (689), the arc (690), the
// chord (691), the pie (692), and each special shape's own outline (3603 to 3718).
void ShapeToolCursors() {
    const QRect box(19, 19, 11, 9);
    CrossCursor(687, [&](QPainter& p) { p.drawRect(box); });
    CrossCursor(688, [&](QPainter& p) { p.drawRoundedRect(box, 3, 3); });
    CrossCursor(689, [&](QPainter& p) { p.drawEllipse(box); });
    CrossCursor(690, [&](QPainter& p) { p.drawArc(box, 0, 200 * 16); });
    CrossCursor(691, [&](QPainter& p) { p.drawChord(box, 0, 200 * 16); });
    CrossCursor(692, [&](QPainter& p) { p.drawPie(box, 0, 270 * 16); });
    for (int preset = 0; preset < CEmbSpecialShape::kPresetCount; ++preset) {
        // The preset flattened at a large size, then scaled into the cursor's corner.
        CPolylineBufI outline;
        const CAnchorPoints anchors = CEmbSpecialShape::MakePresetAnchors(CRect(0, 0, 1000, 1000), preset);
        if (anchors.GetSize() == 0 || !anchors.MakePolyline(0, &outline) || outline.m_nCount < 2)
            continue;
        CRect bounds;
        outline.GetBoundRect(&bounds);
        const double scale = 11.0 / std::max(1, std::max(bounds.Width(), bounds.Height()));
        QPolygonF polygon;
        for (int i = 0; i < outline.m_nCount; ++i) {
            const CPoint& pt = outline.m_pBuf[size_t(i)];
            polygon << QPointF(18.5 + (pt.x - bounds.left) * scale, 18.5 + (pt.y - bounds.top) * scale);
        }
        static constexpr unsigned kIds[CEmbSpecialShape::kPresetCount] = {
            3603, 3613, 3608, 3618, 3623, 3628, 3633, 3638, 3643, 3648, 3653, 3658,
            3663, 3668, 3673, 3693, 3678, 3698, 3703, 3713, 3683, 3688, 3708, 3718};
        CrossCursor(kIds[preset], [&](QPainter& p) { p.drawPolygon(polygon); });
    }
}

// The point-edit tool's cursors: the arrow with a small anchor square (167), and over the
// selected letters' handles: letter height (4137, a vertical double arrow beside a letter), a
// shift along a vertical line (4138, a vertical double arrow), letter angle (4139, a curved
// arrow) and a shift along a horizontal line (4140, a horizontal double arrow).
void PointEditCursors() {
    const auto arrow = [](QPainter& p, QPointF a, QPointF b) {
        p.drawLine(a, b);
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        const QPointF u = d / length;
        const QPointF n(-u.y(), u.x());
        for (const auto& [tip, dir] : {std::pair{a, u}, std::pair{b, -u}}) {
            p.drawLine(tip, tip + dir * 4 + n * 3);
            p.drawLine(tip, tip + dir * 4 - n * 3);
        }
    };
    OutlinedCursor(167, 1, 1, [](QPainter& p) {
        const QPointF pointer[] = {QPointF(1, 1), QPointF(1, 17), QPointF(5, 13), QPointF(12, 12)};
        p.drawPolygon(pointer, 4);
        p.drawRect(19, 19, 6, 6);
        p.drawLine(14, 22, 19, 22);
        p.drawLine(25, 22, 30, 22);
    });
    OutlinedCursor(4137, 15, 15, [arrow](QPainter& p) {
        arrow(p, QPointF(11, 4), QPointF(11, 26));
        p.drawLine(17, 24, 21, 12);
        p.drawLine(21, 12, 25, 24);
        p.drawLine(19, 19, 23, 19);
    });
    OutlinedCursor(4138, 15, 15, [arrow](QPainter& p) { arrow(p, QPointF(15, 4), QPointF(15, 26)); });
    OutlinedCursor(4139, 15, 15, [](QPainter& p) {
        p.drawArc(QRectF(5, 5, 20, 20), 30 * 16, 240 * 16);
        p.drawLine(QPointF(23.7, 10), QPointF(24, 4));
        p.drawLine(QPointF(23.7, 10), QPointF(18, 9));
    });
    OutlinedCursor(4140, 15, 15, [arrow](QPainter& p) { arrow(p, QPointF(4, 15), QPointF(26, 15)); });
}

// The entry and exit point tool's cursor (183): the arrow with a marker square on an outline
// beside it; and the split tool's (4127): the cross with a cut polygon through a run of stitches.
void SplitAndEntryExitCursors() {
    OutlinedCursor(183, 1, 1, [](QPainter& p) {
        const QPointF pointer[] = {QPointF(1, 1), QPointF(1, 17), QPointF(5, 13), QPointF(12, 12)};
        p.drawPolygon(pointer, 4);
        p.drawLine(14, 28, 30, 16);
        p.drawRect(19, 19, 6, 6);
    });
    CrossCursor(4127, [](QPainter& p) {
        const QPointF stitches[] = {QPointF(18, 29), QPointF(22, 19), QPointF(26, 29), QPointF(30, 19)};
        p.drawPolyline(stitches, 4);
        const QPointF cut[] = {QPointF(20, 23), QPointF(29, 23), QPointF(29, 30), QPointF(20, 30)};
        p.drawPolygon(cut, 4);
    });
}

// The punch tool's cursors, one a mode: the cross at the hot spot with a satin zigzag between
// straight sides (697), between curved sides (4124), curved with an edge marked beside it (4125),
// a running line (698) and a dashed feed (699).
void PunchToolCursors() {
    const auto zigzag = [](QPainter& p, int bend) {
        QPolygon satin;
        for (int i = 0; i < 5; ++i)
            satin << QPoint(19 + 2 * i + (i % 2 ? bend : 0), i % 2 ? 29 : 19);
        p.drawPolyline(satin);
    };
    CrossCursor(697, [&](QPainter& p) { zigzag(p, 0); });
    CrossCursor(4124, [&](QPainter& p) {
        zigzag(p, 1);
        p.drawArc(QRect(18, 17, 12, 6), 0, 180 * 16);
    });
    CrossCursor(4125, [&](QPainter& p) {
        zigzag(p, 1);
        p.drawLine(29, 18, 29, 30);
    });
    CrossCursor(698, [&](QPainter& p) { p.drawLine(19, 29, 30, 19); });
    CrossCursor(699, [&](QPainter& p) {
        p.drawLine(19, 29, 21, 27);
        p.drawLine(24, 24, 26, 22);
        p.drawLine(29, 19, 30, 18);
    });
}

// The curve tool's cursors: the cross with an open (left column) or closed figure of its mode:
// straight (693 open, 694 closed), smooth (695, 696), snapped to edges, a dotted guide beside
// the line (4120, 4119), and the freehand stroke (4145).
void CurveToolCursors() {
    const QPolygon straight({QPoint(19, 29), QPoint(22, 19), QPoint(26, 27), QPoint(30, 20)});
    QPainterPath smooth(QPointF(19, 29));
    smooth.cubicTo(20, 17, 27, 31, 30, 19);
    QPainterPath smoothClosed(smooth);
    smoothClosed.closeSubpath();
    CrossCursor(693, [&](QPainter& p) { p.drawPolyline(straight); });
    CrossCursor(694, [&](QPainter& p) { p.drawPolygon(straight); });
    CrossCursor(695, [&](QPainter& p) { p.drawPath(smooth); });
    CrossCursor(696, [&](QPainter& p) { p.drawPath(smoothClosed); });
    const auto snapped = [&](QPainter& p, bool closed) {
        closed ? p.drawPath(smoothClosed) : p.drawPath(smooth);
        const QPen pen = p.pen();
        p.setPen(QPen(pen.color(), 1, Qt::DotLine));
        p.drawLine(18, 19, 22, 18);
        p.setPen(pen);
    };
    CrossCursor(4120, [&](QPainter& p) { snapped(p, false); });
    CrossCursor(4119, [&](QPainter& p) { snapped(p, true); });
    QPainterPath stroke(QPointF(18, 24));
    stroke.cubicTo(21, 17, 22, 31, 25, 24);
    stroke.cubicTo(27, 19, 29, 27, 30, 21);
    CrossCursor(4145, [&](QPainter& p) { p.drawPath(stroke); });
}

// The cursors of the tools: the deformed text's rate handle dragged across (4135) or up and down
// (4136), its arc turned and a text slid along its path (4142: a curved double arrow), zooming in
// (171) and out (173: a magnifier with a plus or a minus), the pan tool's open hand (270) and
// gripping hand (271), and the ruler's cross-hair with a tick scale (4126).
void ToolCursors() {
    const auto heads = [](QPainter& p, QPointF tip, QPointF dir) {
        const QPointF n(-dir.y(), dir.x());
        p.drawLine(tip, tip + dir * 4 + n * 3);
        p.drawLine(tip, tip + dir * 4 - n * 3);
    };
    const auto marker = [](QPainter& p) { p.drawRect(12, 12, 6, 6); };
    OutlinedCursor(4135, 15, 15, [&](QPainter& p) {
        p.drawLine(3, 15, 27, 15);
        heads(p, QPointF(3, 15), QPointF(1, 0));
        heads(p, QPointF(27, 15), QPointF(-1, 0));
        marker(p);
    });
    OutlinedCursor(4136, 15, 15, [&](QPainter& p) {
        p.drawLine(15, 3, 15, 27);
        heads(p, QPointF(15, 3), QPointF(0, 1));
        heads(p, QPointF(15, 27), QPointF(0, -1));
        marker(p);
    });
    OutlinedCursor(4142, 15, 15, [&](QPainter& p) {
        p.drawArc(QRectF(5, 9, 20, 16), 30 * 16, 120 * 16);
        heads(p, QPointF(23.5, 12.5), QPointF(-0.6, -0.8));
        heads(p, QPointF(6.5, 12.5), QPointF(0.6, -0.8));
        p.drawLine(13, 19, 17, 19);
        p.drawLine(15, 17, 15, 21);
    });
    const auto magnifier = [](QPainter& p, bool plus) {
        p.drawEllipse(QRectF(2, 2, 16, 16));
        p.drawLine(16, 16, 27, 27);
        p.drawLine(6, 10, 14, 10);
        if (plus)
            p.drawLine(10, 6, 10, 14);
    };
    OutlinedCursor(171, 10, 10, [&](QPainter& p) { magnifier(p, true); });
    OutlinedCursor(173, 10, 10, [&](QPainter& p) { magnifier(p, false); });
    const auto hand = [](QPainter& p, bool closed) {
        const int top = closed ? 12 : 4;
        for (int f = 0; f < 4; ++f)
            p.drawRect(8 + 4 * f, top + (f == 0 || f == 3 ? 3 : 0), 4, 16 - top + 4);
        if (!closed)
            p.drawLine(8, 22, 3, 15);
        p.drawRect(8, 20, 16, 8);
    };
    OutlinedCursor(270, 15, 15, [&](QPainter& p) { hand(p, false); });
    OutlinedCursor(271, 15, 15, [&](QPainter& p) { hand(p, true); });
    OutlinedCursor(4126, 15, 15, [](QPainter& p) {
        p.drawLine(15, 2, 15, 28);
        p.drawLine(2, 15, 28, 15);
        for (int t = 19; t <= 27; t += 4)
            p.drawLine(t, 15, t, 18);
    });
}

} // namespace

// The layout copy tool's cursors: the cross with the layout in the corner: a figure and its mirror
// image across a vertical axis (273), across a horizontal axis (272), across both (274), and a ring
// of small squares (275).
void LayoutCopyCursors() {
    const auto triangle = [](QPainter& p, QPointF a, QPointF b, QPointF c) {
        const QPointF corners[] = {a, b, c};
        p.drawPolygon(corners, 3);
    };
    const auto acrossVertical = [triangle](QPainter& p) {
        p.drawLine(24, 18, 24, 30);
        triangle(p, QPointF(22, 19), QPointF(22, 27), QPointF(18, 27));
        triangle(p, QPointF(26, 19), QPointF(26, 27), QPointF(30, 27));
    };
    const auto acrossHorizontal = [triangle](QPainter& p) {
        p.drawLine(18, 24, 30, 24);
        triangle(p, QPointF(19, 22), QPointF(27, 22), QPointF(27, 18));
        triangle(p, QPointF(19, 26), QPointF(27, 26), QPointF(27, 30));
    };
    CrossCursor(273, acrossVertical);
    CrossCursor(272, acrossHorizontal);
    CrossCursor(274, [triangle](QPainter& p) {
        p.drawLine(24, 18, 24, 30);
        p.drawLine(18, 24, 30, 24);
        triangle(p, QPointF(22, 19), QPointF(22, 22), QPointF(19, 22));
        triangle(p, QPointF(26, 19), QPointF(26, 22), QPointF(29, 22));
        triangle(p, QPointF(22, 29), QPointF(22, 26), QPointF(19, 26));
        triangle(p, QPointF(26, 29), QPointF(26, 26), QPointF(29, 26));
    });
    CrossCursor(275, [](QPainter& p) {
        for (int i = 0; i < 6; ++i) {
            const double a = i * 3.14159265358979 / 3.0;
            const QPointF c(24.0 + 5.0 * std::cos(a), 24.0 + 5.0 * std::sin(a));
            p.drawRect(QRectF(c - QPointF(1, 1), QSizeF(2, 2)));
        }
    });
}

// The stamp placing tool's cursors: the cross with a tile below and to the right, hatched when a
// pattern is chosen (4128), empty when none is (4130).
void StampPlacingCursors() {
    CrossCursor(4128, [](QPainter& p) {
        p.drawRect(19, 19, 10, 10);
        for (int i = 3; i < 20; i += 4)
            p.drawLine(19 + std::max(0, i - 10), 19 + std::min(i, 10), 19 + std::min(i, 10), 19 + std::max(0, i - 10));
    });
    CrossCursor(4130, [](QPainter& p) { p.drawRect(19, 19, 10, 10); });
}

// The applique and cutwork wizards' step pictures: one outline on the fabric, drawn as each step
// sews it. Opaque, as the dialogs grey a step by painting over its picture.
void WizardStepPictures() {
    constexpr int kWidth = 96, kHeight = 64;
    const QColor fabric(250, 248, 240), piece(238, 196, 150), thread(40, 90, 170), run(90, 90, 90), knife(200, 40, 40);
    QPainterPath outline;
    outline.addEllipse(QPointF(kWidth / 2.0, kHeight / 2.0), 36, 22);
    // Points along the outline and the inward normal there, every `step` of its length.
    const auto along = [&outline](double step, const std::function<void(QPointF, QPointF)>& visit) {
        const double length = outline.length();
        for (double d = 0; d < length; d += step) {
            const double t = outline.percentAtLength(d);
            const double a = outline.angleAtPercent(t) * M_PI / 180.0;
            visit(outline.pointAtPercent(t), QPointF(std::sin(a), std::cos(a)));
        }
    };
    const auto picture = [&](unsigned id, const QString& stem, const std::function<void(QPainter&)>& draw) {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(fabric);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        p.end();
        const QString name = QString("%1%2.png").arg(stem).arg(id);
        Save(image, name, QString("bitmap %1 \"%2\"").arg(id).arg(name));
    };
    const auto dashed = [&](QPainter& p, QColor colour, double width, Qt::PenStyle style) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, width, style));
        p.drawPath(outline);
    };
    const auto pieceFill = [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(piece, Qt::SolidPattern));
        p.drawPath(outline);
        p.setBrush(QBrush(piece.darker(115), Qt::DiagCrossPattern));
        p.drawPath(outline);
    };
    // The tack-down and cover stitches: a run, a comb of E stitches or a chain of V stitches.
    const auto edge = [&](QPainter& p, int kind, double depth, double width) {
        p.setPen(QPen(thread, width));
        p.setBrush(Qt::NoBrush);
        if (kind == 0) {
            p.setPen(QPen(thread, width, Qt::DashLine));
            p.drawPath(outline);
            return;
        }
        p.drawPath(outline);
        bool out = false;
        QPointF last;
        along(6, [&](QPointF at, QPointF in) {
            if (kind == 1) {
                p.drawLine(at, at + in * depth);
            } else {
                const QPointF tip = out ? at : at + in * depth;
                if (!last.isNull())
                    p.drawLine(last, tip);
                last = tip;
                out = !out;
            }
        });
    };
    const auto satin = [&](QPainter& p) {
        p.setPen(QPen(thread, 1));
        along(2.2, [&](QPointF at, QPointF in) { p.drawLine(at - in * 3, at + in * 4); });
    };
    // The nets of the three patterns inside the outline: squares, diamonds, triangles.
    const auto net = [&](QPainter& p, int pattern) {
        p.save();
        p.setClipPath(outline);
        p.setPen(QPen(thread, 1));
        const double gap = 9;
        for (double x = -kHeight; x < kWidth + kHeight; x += gap) {
            if (pattern == 0) {
                p.drawLine(QPointF(x, 0), QPointF(x, kHeight));
                p.drawLine(QPointF(0, x), QPointF(kWidth, x));
            } else {
                p.drawLine(QPointF(x, 0), QPointF(x + kHeight, kHeight));
                p.drawLine(QPointF(x, kHeight), QPointF(x + kHeight, 0));
                if (pattern == 2)
                    p.drawLine(QPointF(0, x), QPointF(kWidth, x));
            }
        }
        p.restore();
    };
    const auto cutLine = [&](QPainter& p) { dashed(p, knife, 2, Qt::SolidLine); };

    // The applique: the piece line, the piece on the fabric, the tack-down kinds, the satin cover.
    picture(710, "applique", [&](QPainter& p) { dashed(p, thread, 1.5, Qt::DashLine); });
    picture(711, "applique", [&](QPainter& p) {
        dashed(p, thread, 1.5, Qt::DashLine);
        p.setPen(QPen(knife, 1.5, Qt::DotLine));
        p.drawEllipse(QPointF(kWidth / 2.0, kHeight / 2.0), 39, 25);
    });
    picture(712, "applique", [&](QPainter& p) { pieceFill(p); });
    picture(713, "applique", [&](QPainter& p) {
        pieceFill(p);
        edge(p, 0, 0, 1.5);
    });
    picture(745, "applique", [&](QPainter& p) {
        pieceFill(p);
        edge(p, 1, 4, 1);
    });
    picture(746, "applique", [&](QPainter& p) {
        pieceFill(p);
        edge(p, 2, 4, 1);
    });
    picture(714, "applique", [&](QPainter& p) {
        pieceFill(p);
        satin(p);
    });

    // The cutwork: the pre-run, the cut or no cut, the post-run, the nets and the satin edge.
    picture(9408, "cutwork", [&](QPainter& p) { dashed(p, run, 1.5, Qt::DashLine); });
    picture(9409, "cutwork", [&](QPainter& p) {
        dashed(p, run, 1, Qt::DashLine);
        cutLine(p);
    });
    picture(9410, "cutwork", [&](QPainter& p) { dashed(p, run, 1, Qt::DotLine); });
    picture(9411, "cutwork", [&](QPainter& p) {
        dashed(p, run, 1.5, Qt::DashLine);
        p.setPen(QPen(run, 1.5, Qt::DashLine));
        p.drawEllipse(QPointF(kWidth / 2.0, kHeight / 2.0), 33, 19);
    });
    for (int pattern = 0; pattern < 3; ++pattern) {
        picture(9412 + unsigned(pattern), "cutwork", [&](QPainter& p) {
            cutLine(p);
            net(p, pattern);
        });
        picture(9416 + unsigned(pattern), "cutwork", [&](QPainter& p) {
            net(p, pattern);
            satin(p);
        });
    }
    picture(9415, "cutwork", [&](QPainter& p) {
        cutLine(p);
        satin(p);
    });
}

// The two choices inside the printed design box: its centre axes (1818) and the positioning
// mark (1819), on the button face grey that the buttons turn into the system's colour.
void PrintBoxChoicePictures() {
    constexpr int kWidth = 40, kHeight = 28;
    const auto picture = [](unsigned id, const QString& stem, const std::function<void(QPainter&)>& draw) {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(QColor(192, 192, 192));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(8.5, 4.5, 23, 19));
        draw(p);
        p.end();
        const QString name = QString("%1%2.png").arg(stem).arg(id);
        Save(image, name, QString("bitmap %1 \"%2\"").arg(id).arg(name));
    };
    picture(1818, "printaxes", [](QPainter& p) {
        p.drawLine(QPointF(20, 1), QPointF(20, 27));
        p.drawLine(QPointF(4, 14), QPointF(36, 14));
    });
    picture(1819, "printmark", [](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14.5, 8.5, 11, 11));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawEllipse(QPointF(20, 14), 3.0, 3.0);
        p.drawEllipse(QPointF(20, 10.5), 1.2, 1.2);
    });
}

// The font chooser's badges and letter-category icons (white is transparent), and the template
// output's target pictures: card writer, link program, machine drive, removable drive.
void FontChooserAndTemplatePictures() {
    struct Mark {
        const char* name;
        QString text;
        QColor colour;
    };
    const Mark marks[] = {
        {"TRUE_TYPE_S_BMP", "T", QColor(40, 90, 180)},        {"USER_DEFINED_S_BMP", "U", QColor(30, 140, 90)},
        {"MONOGRAM_FONT_S_BMP", "M", QColor(150, 70, 160)},  {"SMALL_FONT_S_BMP", "s", QColor(200, 110, 30)},
        {"JAPNORM_LETTER_S_BMP", QString(QChar(0x3042)), QColor(190, 50, 60)},
        {"JAPSMALL_LETTER_S_BMP", QString(QChar(0x3041)), QColor(190, 50, 60)},
        {"UPPERCASE_LETTER_S_BMP", "A", QColor(60, 60, 70)}, {"LOWERCASE_LETTER_S_BMP", "a", QColor(60, 60, 70)},
        {"NUMBER_LETTER_S_BMP", "1", QColor(60, 60, 70)},    {"SYMBOL_LETTER_S_BMP", "&", QColor(60, 60, 70)},
        {"ACCENT_LETTER_S_BMP", QString(QChar(0xC4)), QColor(60, 60, 70)},
    };
    for (const Mark& mark : marks) {
        QImage image(14, 14, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(mark.colour, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2, 2);
        QFont font("DejaVu Sans");
        font.setBold(true);
        font.setPixelSize(10);
        p.setFont(font);
        p.drawText(QRectF(0, 0, 14, 14), Qt::AlignCenter, mark.text);
        p.end();
        const QString file = QString("chooser_%1.png").arg(QString(mark.name).toLower().remove("_s_bmp"));
        Save(image, file, QString("bitmap %1 \"%2\"").arg(mark.name).arg(file));
    }
    struct Target {
        unsigned id;
        QString text;
        QColor colour;
    };
    const Target targets[] = {{9278, "CARD", QColor(38, 110, 196)}, {9279, "LINK", QColor(28, 150, 110)},
                              {9281, "M", QColor(206, 98, 36)},     {9282, "USB", QColor(90, 100, 120)}};
    for (const Target& target : targets) {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(target.colour);
        p.drawRoundedRect(QRectF(1, 2, 30, 20), 3, 3);
        QFont font("DejaVu Sans");
        font.setBold(true);
        font.setPixelSize(target.text.size() > 2 ? 8 : 12);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(1, 2, 30, 20), Qt::AlignCenter, target.text);
        p.end();
        const QString file = QString("target%1.png").arg(target.id);
        Save(image, file, QString("bitmap %1 \"%2\"").arg(target.id).arg(file));
    }
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: DeskArt <resources/deskres>\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    ReadStrings();
    RibbonStrips();
    SmallPictures();
    for (unsigned id = 3800; id <= 3813; ++id)
        Preview(id, int(id - 3800));
    MaskPagePictures();
    Splash();
    Wizard();
    Icons();
    // The form's pictures and the application's arrows, signs and check (FormIcons.cpp) in place
    // of the one dot; the form's are listed in textattr.txt beside the form.
    for (const auto& [id, name] : DrawFormAndApplicationIcons(g_folder))
        for (QString& line : g_art)
            if (line == QString("icon %1 \"iconbutton.png\"").arg(id))
                line = QString("icon %1 \"%2\"").arg(id).arg(name);
    KindPictures();
    PathTextPictures();
    ReferenceWindow();
    SelectionCursors();
    ShapeToolCursors();
    ToolCursors();
    PointEditCursors();
    PunchToolCursors();
    CurveToolCursors();
    SplitAndEntryExitCursors();
    LayoutCopyCursors();
    StampPlacingCursors();
    WizardStepPictures();
    PrintBoxChoicePictures();
    FontChooserAndTemplatePictures();
    QFile art(g_folder + "/art.txt");
    if (!art.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream out(&art);
    out << "# The editor's pictures drawn by resources/tools/deskart (do not edit by hand).\n";
    for (const QString& line : g_art)
        out << line << "\n";
    for (const QString& text : g_missingGlyphs)
        std::fprintf(stderr, "DeskArt: the font has no picture for \"%s\"\n", text.toUtf8().constData());
    return g_missingGlyphs.isEmpty() ? 0 : 3;
}
