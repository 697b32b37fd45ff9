// CDC: text output, formatted text and text measurement.
#include "platform/gdi/dc/DC.h"

#include "platform/core/strings/CodePage.h"
#include "platform/gdi/dc/internal/Draw.h"
#include "platform/gdi/dc/internal/Text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <optional>

using Raster::Coord;

namespace {

// One character of a text run and the advance it was given (negative: its own width).
struct Glyph {
    QString text;
    double advance = -1;
};

// Cuts text into glyphs without given advances. A surrogate pair stays together as one glyph,
// since its halves cannot be drawn separately; a lone surrogate becomes a glyph of its own.
std::vector<Glyph> Split(const QString& text) {
    std::vector<Glyph> glyphs;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        glyphs.push_back({text.mid(i, pair ? 2 : 1), -1});
        if (pair)
            ++i;
    }
    return glyphs;
}

// Bytes in the font's code page, one glyph per character; dx holds one advance per byte. A symbol
// font takes every byte as a glyph code.
std::vector<Glyph> Decode(const char* text, int count, const RealFont& rf, const int* dx, double scale) {
    std::vector<Glyph> glyphs;
    const UINT codePage = rf.codePage;
    if (rf.symbol) {
        // Every byte is one glyph here, so dx and the bytes run in step and lead bytes do not
        // matter.
        for (int i = 0; i < count; ++i)
            glyphs.push_back({QString(GdiText::SymbolChar(rf.font, BYTE(text[i]))), dx ? dx[i] * scale : -1});
        return glyphs;
    }
    for (int i = 0; i < count;) {
        // A lead byte at the very end of the run counts as a single byte, so the decoder does not
        // read past count.
        const int length = (CodePage::IsLeadByte(BYTE(text[i]), codePage) && i + 1 < count) ? 2 : 1;
        Glyph g{GdiText::FromBytes(text + i, length, codePage), -1};
        if (dx) {
            double advance = 0;
            // A two-byte character takes the sum of both its advances: 6 and 6 in dx give 12
            // logical units, then scaled to pixels.
            for (int k = 0; k < length; ++k)
                advance += dx[i + k];
            g.advance = advance * scale;
        }
        glyphs.push_back(std::move(g));
        i += length;
    }
    return glyphs;
}

QString Joined(const std::vector<Glyph>& glyphs) {
    QString s;
    for (const Glyph& g : glyphs)
        s += g.text;
    return s;
}

// The extra spacing is kept in logical units. The absolute scale keeps its sign independent of a
// flipped x axis.
double ExtraPixels(const DCData& d) {
    return d.s.charExtra * std::abs(d.s.map.ScaleX());
}

// Returns pixels. A run without extra spacing or given advances is measured as one string, so
// kerning and shaping between characters count. Otherwise the glyphs are added up, and a given
// advance replaces both the glyph's own width and the extra: an advance of 10, then a glyph 7 wide
// with an extra of 2, give 19.
double Width(const DCData& d, const QFontMetricsF& fm, const std::vector<Glyph>& glyphs) {
    const double extra = ExtraPixels(d);
    bool natural = extra == 0;
    for (const Glyph& g : glyphs)
        natural = natural && g.advance < 0;
    if (natural)
        return fm.horizontalAdvance(Joined(glyphs));
    double width = 0;
    for (const Glyph& g : glyphs)
        width += g.advance >= 0 ? g.advance : fm.horizontalAdvance(g.text) + extra;
    return width;
}

// Draws a run with its reference point at ref (device pixels) as the text alignment says; returns
// its width in device pixels.
double DrawRun(DCData& d, const RealFont& rf, QPointF ref, const std::vector<Glyph>& glyphs, UINT align,
               const QRectF* clip) {
    // Widths use the fractional metrics to avoid adding up rounding errors; ascent and descent use
    // the whole-pixel ones.
    const QFontMetricsF fm(rf.font);
    const QFontMetrics fmi(rf.font);
    const double width = Width(d, fm, glyphs);
    QPainter* p = d.Painter();
    // The width is returned even when nothing can be drawn, because TextOutAt moves the current
    // position by it.
    if (!p || glyphs.empty())
        return width;
    double x = 0;
    // TA_CENTER contains the bit of TA_RIGHT, so it has to be tested first and against its full
    // value. The same holds for TA_BASELINE and TA_BOTTOM below.
    if ((align & TA_CENTER) == TA_CENTER)
        x = -width / 2;
    else if (align & TA_RIGHT)
        x = -width;
    // drawText places text by its baseline, so the vertical alignment becomes a baseline offset
    // from ref. With ascent 12 and descent 3 it is 12 for top, 0 for baseline and -3 for bottom.
    double baseline = fmi.ascent();
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (align & TA_BOTTOM)
        baseline = -fmi.descent();

    // Transform, clip, font, pen and hints set below are all undone by the matching restore.
    p->save();
    const QTransform base = d.BaseTransform();
    if (clip) {
        // The clip is set under the base transform, before the rotation is added, so the clip box
        // stays upright when the text is turned.
        p->setTransform(base);
        p->setClipRect(*clip, Qt::IntersectClip);
    }
    // Moves the origin to ref and turns around it, so x and baseline below are offsets along the
    // text's own axes. The escapement is in degrees counterclockwise, while Qt turns clockwise for
    // positive angles, hence the minus.
    QTransform placement;
    placement.translate(ref.x(), ref.y());
    placement.rotate(-rf.escapement);
    p->setTransform(placement * base);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setRenderHint(QPainter::TextAntialiasing, !d.mono);
    // The background covers just the run's own cell, and as it is filled under the rotated
    // transform it turns with the text.
    if (d.s.bkMode == OPAQUE)
        p->fillRect(QRectF(x, baseline - fmi.ascent(), width, fmi.ascent() + fmi.descent()),
                    QColor::fromRgb(d.Rgb(d.s.bkColor)));
    p->setFont(rf.font);
    p->setPen(QColor::fromRgb(d.Rgb(d.s.textColor)));
    const double extra = ExtraPixels(d);
    // This must be the same test as in Width; otherwise the drawn text would not match the width
    // used for alignment and background.
    bool natural = extra == 0;
    for (const Glyph& g : glyphs)
        natural = natural && g.advance < 0;
    if (natural) {
        p->drawText(QPointF(x, baseline), Joined(glyphs));
    } else {
        for (const Glyph& g : glyphs) {
            p->drawText(QPointF(x, baseline), g.text);
            x += g.advance >= 0 ? g.advance : fm.horizontalAdvance(g.text) + extra;
        }
    }
    p->restore();
    return width;
}

// Draws one run for the ExtTextOut overloads: finds the reference point, fills and clips to the
// rectangle as the options ask, draws, and then moves the current position if the alignment says
// so.
BOOL TextOutAt(CDC& dc, DCData& d, int x, int y, UINT options, LPCRECT rect, const std::vector<Glyph>& glyphs,
               const RealFont& rf) {
    const bool updateCp = (d.s.textAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the caller's x and y are ignored and the text starts at the current
    // position.
    const POINT ref = updateCp ? d.s.current : POINT{x, y};
    std::optional<QRectF> clip;
    if (rect) {
        Coord l, t, r, b;
        GdiDraw::DeviceBox(d, *rect, l, t, r, b);
        // The rectangle is filled before the text is drawn, or it would cover it. This fill does
        // not depend on the background mode.
        if (options & ETO_OPAQUE)
            GdiDraw::FillRectColor(d, l, t, r, b, d.Rgb(d.s.bkColor));
        if (options & ETO_CLIPPED)
            clip = QRectF(double(l), double(t), double(r - l), double(b - t));
    }
    const double width = DrawRun(d, rf, QPointF(d.D(ref)), glyphs, d.s.textAlign, clip ? &*clip : nullptr);
    if (updateCp) {
        const double angle = rf.escapement * std::numbers::pi / 180;
        // The end of the run lies width pixels along the escapement. Device y grows downwards, so
        // the sine is subtracted: 50 pixels at 90 degrees end 50 pixels above the start.
        const QPointF end = QPointF(d.D(ref)) + QPointF(width * std::cos(angle), -width * std::sin(angle));
        POINT logical{LONG(std::lround(end.x())), LONG(std::lround(end.y()))};
        dc.DPtoLP(&logical);
        d.s.current = logical;
    }
    return TRUE;
}

// ---- formatted text ----

struct Line {
    QString text;
    int underline = -1; // the character the prefix marks, in this line
};

// Removes the '&' prefixes: "&&" is one '&', "&x" underlines x.
QString StripPrefix(const QString& text, int& underline) {
    QString out;
    underline = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // A single '&' at the end of the text marks nothing and is dropped.
            if (i + 1 >= text.size())
                break;
            ++i;
            // The index refers to the stripped text, and a later prefix replaces an earlier one:
            // "a&bc" gives "abc" with 1.
            if (text[i] != u'&')
                underline = int(out.size());
        }
        out += text[i];
    }
    return out;
}

// Measures in pixels. With expanded tabs each part starts at the next tab stop counted from the
// start of the text; DrawTextIn repeats this calculation when it draws, and the two must agree.
double MeasureTabs(const QFontMetricsF& fm, const QString& s, bool expandTabs, double tabWidth) {
    if (!expandTabs || !s.contains(u'\t'))
        return fm.horizontalAdvance(s);
    double x = 0;
    const QStringList parts = s.split(u'\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Moves to the next stop strictly after x: with stops every 40 pixels, both 40 and 50 go
        // to 80. A zero tab width leaves x alone instead of dividing by it.
        if (i > 0)
            x = tabWidth > 0 ? (std::floor(x / tabWidth) + 1) * tabWidth : x;
        x += fm.horizontalAdvance(parts[i]);
    }
    return x;
}

// Shortens text to width in the units of measure, and returns it unchanged when it fits. Path
// style keeps the last path component, word style cuts at spaces, and otherwise characters are cut
// from the end.
QString Ellipsize(const QString& text, double width, UINT format,
                  const std::function<double(const QString&)>& measure) {
    static const QString dots = QStringLiteral("...");
    if (measure(text) <= width)
        return text;
    if (format & DT_PATH_ELLIPSIS) {
        const qsizetype slash = std::max(text.lastIndexOf(u'\\'), text.lastIndexOf(u'/'));
        if (slash > 0) {
            // The tail keeps its separator, and characters are taken from the end of the head,
            // just before the dots.
            const QString tail = text.mid(slash);
            QString head = text.left(slash);
            while (!head.isEmpty() && measure(head + dots + tail) > width)
                head.chop(1);
            // If the tail does not fit even with an empty head, the ordinary ellipsis below is
            // used instead.
            if (measure(head + dots + tail) <= width)
                return head + dots + tail;
        }
    }
    QString head = text;
    while (!head.isEmpty() && measure(head + dots) > width) {
        head.chop(1);
        if (format & DT_WORD_ELLIPSIS) {
            // After dropping a character, goes back to the last space: "one two three" is cut to
            // "one two", then to "one". Without a space only the dots are left.
            const qsizetype space = head.lastIndexOf(u' ');
            head = space > 0 ? head.left(space) : QString();
        }
    }
    // The dots are added even when they alone are wider than the width.
    return head + dots;
}

// Works in stages: strip the prefixes, break the text into lines, shorten them, measure the block,
// and then either store its size for DT_CALCRECT or draw line by line. Layout is in device pixels;
// the returned height is in logical units. Returns 0 without an output context, a rectangle or
// available text support.
int DrawTextIn(CDC& dc, const QString& source, LPRECT rect, UINT format) {
    DCData* out = dc.Output();
    if (!out || !rect || !GdiText::Available())
        return 0;
    DCData& d = *out;
    // The rectangle is laid out in the output's pixels, so the output's font measures and draws
    // (a preview's output holds the printer's font scaled to the screen, as its text output does).
    const RealFont rf = d.FontFor();
    const QFontMetricsF fm(rf.font);
    const QFontMetrics fmi(rf.font);

    int tabChars = 8;
    if (format & DT_TABSTOP) {
        // With DT_TABSTOP, bits 8 to 15 hold the tab length and not flags. They are cleared before
        // any of them is tested: 0x0480 asks for tabs of 4 characters, and the 0x0400 left in
        // place would be taken for DT_CALCRECT.
        tabChars = int((format >> 8) & 0xFF);
        format &= ~0xFF00u;
    }
    const bool expandTabs = (format & DT_EXPANDTABS) != 0;
    const double tabWidth = tabChars * fm.averageCharWidth();
    // Wrapping, ellipsis, alignment and underline all measure through this one function, so they
    // agree on where tabs put the text.
    auto measure = [&](const QString& s) { return MeasureTabs(fm, s, expandTabs, tabWidth); };

    int underline = -1;
    QString text = (format & DT_NOPREFIX) ? source : StripPrefix(source, underline);
    // The prefixes have already been removed; only the underline is dropped.
    if (format & DT_HIDEPREFIX)
        underline = -1;

    Coord l, t, r, b;
    GdiDraw::DeviceBox(d, *rect, l, t, r, b);
    const double boxWidth = double(r - l);
    // A measured rectangle holds its width rounded to whole units: text drawn again into it
    // keeps the lines it was measured with.
    const double wrapWidth = boxWidth + 0.5;

    // Paragraphs, then lines within the rectangle's width.
    std::vector<Line> lines;
    if (format & DT_SINGLELINE) {
        QString single;
        int mark = -1;
        // A single line leaves out line breaks, so the underline index has to be moved to the
        // filtered text: index 2 in "a\nb" becomes 1.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\r' || text[i] == u'\n')
                continue;
            if (i == underline)
                mark = int(single.size());
            single += text[i];
        }
        lines.push_back({single, mark});
    } else {
        qsizetype start = 0;
        // Running up to and including text.size() gives an empty text one empty line, and a text
        // that ends in a line break an empty last line.
        while (start <= text.size()) {
            qsizetype end = start;
            while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
                ++end;
            const QString paragraph = text.mid(start, end - start);
            // Turns the index in the whole text into one within this paragraph, or -1 when the
            // mark is elsewhere.
            const int mark = (underline >= start && underline < end) ? int(underline - start) : -1;
            if (!(format & DT_WORDBREAK) || measure(paragraph) <= wrapWidth) {
                lines.push_back({paragraph, mark});
            } else {
                const qsizetype n = paragraph.size();
                qsizetype pos = 0;
                while (pos < n) {
                    // Whole words while they fit; the first word of a line even when it does not.
                    qsizetype end = pos, scan = pos;
                    // end is the last break that fits and scan is where the next space is looked
                    // for. With room for five characters, "aa bb cc" accepts 2, then 5, and
                    // refuses 8, so the line is "aa bb". As end > pos is tested first, the first
                    // word is accepted unmeasured and each round moves forward.
                    for (;;) {
                        qsizetype next = paragraph.indexOf(u' ', scan);
                        if (next < 0)
                            next = n;
                        if (end > pos && measure(paragraph.mid(pos, next - pos)) > wrapWidth)
                            break;
                        end = next;
                        if (next >= n)
                            break;
                        scan = next + 1;
                    }
                    // An edit control breaks a word that is wider than the box between characters.
                    // At least one character is taken, so that even a very narrow box cannot stop
                    // the loop.
                    if ((format & DT_EDITCONTROL) && measure(paragraph.mid(pos, end - pos)) > boxWidth) {
                        end = pos + 1;
                        while (end < n && measure(paragraph.mid(pos, end + 1 - pos)) <= boxWidth)
                            ++end;
                    }
                    const int lineMark = (mark >= pos && mark < end) ? int(mark - pos) : -1;
                    lines.push_back({paragraph.mid(pos, end - pos), lineMark});
                    pos = end;
                    // The spaces at a break belong to neither line.
                    while (pos < n && paragraph[pos] == u' ')
                        ++pos;
                }
                if (paragraph.isEmpty())
                    lines.push_back({QString(), -1});
            }
            if (end >= text.size())
                break;
            // "\r\n" is one line break; a '\r' or '\n' by itself is one as well.
            start = end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
        }
    }
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        for (Line& line : lines) {
            // As for the lines: a text measured into the rectangle is not shortened in it.
            const QString shortened = Ellipsize(line.text, wrapWidth, format, measure);
            // The marked character may have been cut away or moved by the ellipsis, so a shortened
            // line loses its underline.
            if (shortened != line.text) {
                line.text = shortened;
                line.underline = -1;
            }
        }

    const double lineHeight = fmi.height() + ((format & DT_EXTERNALLEADING) ? fmi.leading() : 0);
    double maxWidth = 0;
    for (const Line& line : lines)
        maxWidth = std::max(maxWidth, measure(line.text));
    const double total = lineHeight * double(lines.size());
    double y = double(t);
    // Vertical alignment applies to single lines only. In a box 100 pixels high, a 20 pixel line
    // centred by DT_VCENTER starts 40 below the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = double(t + (b - t - Coord(lineHeight)) / 2);
        else if (format & DT_BOTTOM)
            y = double(b) - lineHeight;
    }
    const double scaleY = std::abs(d.s.map.ScaleY());
    const int height = int(std::lround(total / scaleY));

    if (format & DT_CALCRECT) {
        // Only right and bottom are replaced, measured from the converted left and top; nothing is
        // drawn. The corner goes back to logical units through DPtoLP.
        POINT corner{LONG(std::lround(double(l) + maxWidth)), LONG(std::lround(double(t) + total))};
        dc.DPtoLP(&corner);
        rect->right = corner.x;
        rect->bottom = corner.y;
        return height;
    }

    const std::optional<QRectF> clip =
        (format & DT_NOCLIP)
            ? std::nullopt
            : std::optional<QRectF>(QRectF(double(l), double(t), double(r - l), double(b - t)));
    const UINT savedAlign = d.s.textAlign;
    d.s.textAlign = TA_LEFT | TA_TOP;
    for (const Line& line : lines) {
        const double w = measure(line.text);
        double x = double(l);
        // The centred position is floored to a whole pixel relative to the left edge.
        if (format & DT_CENTER)
            x = double(l) + std::floor((double(r - l) - w) / 2);
        else if (format & DT_RIGHT)
            x = double(r) - w;
        // DrawRun does not know tabs, so each part is drawn separately at the stops MeasureTabs
        // would use.
        if (expandTabs && line.text.contains(u'\t')) {
            const QStringList parts = line.text.split(u'\t');
            double px = 0;
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (i > 0)
                    px = tabWidth > 0 ? (std::floor(px / tabWidth) + 1) * tabWidth : px;
                DrawRun(d, rf, QPointF(x + px, y), Split(parts[i]), TA_LEFT | TA_TOP,
                        clip ? &*clip : nullptr);
                px += fm.horizontalAdvance(parts[i]);
            }
        } else {
            DrawRun(d, rf, QPointF(x, y), Split(line.text), TA_LEFT | TA_TOP, clip ? &*clip : nullptr);
        }
        if (line.underline >= 0 && line.underline < line.text.size()) {
            // The underline starts where the text before the marked character ends, tabs included.
            const double ux = x + measure(line.text.left(line.underline));
            const double uw = fm.horizontalAdvance(line.text.mid(line.underline, 1));
            // Offset and thickness are at least one pixel, so the line stays visible and below the
            // baseline with small fonts.
            const double uy = y + fmi.ascent() + std::max(1, fmi.underlinePos());
            if (QPainter* p = d.Painter()) {
                p->save();
                if (clip)
                    p->setClipRect(*clip, Qt::IntersectClip);
                p->fillRect(QRectF(ux, uy, uw, std::max(1, fmi.lineWidth())),
                            QColor::fromRgb(d.Rgb(d.s.textColor)));
                p->restore();
            }
        }
        y += lineHeight;
    }
    d.s.textAlign = savedAlign;
    // After the loop y is the bottom of the text, so a centred or bottom-aligned line reports the
    // distance from the top of the box to there. The 20 pixel line centred in 100 gives 60 pixels,
    // in logical units.
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return int(std::lround((y - double(t)) / scaleY));
    return height;
}

QString FromNarrow(const DCData* d, LPCTSTR text, int count) {
    if (!text)
        return QString();
    // A negative count means that the text ends at its terminating zero. FromWide follows the same
    // rule.
    if (count < 0)
        count = int(std::strlen(text));
    // Bytes are decoded with the context's text code page, or with the active one when there is no
    // context.
    const UINT cp = d ? d->TextCodePage() : CodePage::Active();
    return GdiText::FromBytes(text, count, cp);
}

QString FromWide(const WCHAR* text, int count) {
    if (!text)
        return QString();
    if (count < 0) {
        count = 0;
        while (text[count])
            ++count;
    }
    return QString::fromUtf16(text, count);
}

// Measures in pixels with the context's font and divides by the absolute scales, so the size is in
// logical units and positive on flipped axes. The character extra is added for each UTF-16 unit of
// the text.
CSize Extent(const DCData* d, const QString& text) {
    if (!d || !GdiText::Available())
        return CSize(0, 0);
    const RealFont rf = d->FontFor();
    const QFontMetricsF fm(rf.font);
    const double width = fm.horizontalAdvance(text) + ExtraPixels(*d) * double(text.size());
    const double height = QFontMetrics(rf.font).height();
    return CSize(int(std::lround(width / std::abs(d->s.map.ScaleX()))),
                 int(std::lround(height / std::abs(d->s.map.ScaleY()))));
}

BOOL Metrics(const DCData* d, LPTEXTMETRIC tm) {
    if (!d || !tm || !GdiText::Available())
        return FALSE;
    const RealFont rf = d->FontFor();
    const QFontMetrics fm(rf.font);
    const LOGFONTA& lf = d->s.font->logFont;
    const double sx = std::abs(d->s.map.ScaleX()), sy = std::abs(d->s.map.ScaleY());
    // v and h turn pixels into whole logical units, by the y scale for heights and the x scale for
    // widths.
    auto v = [&](double pixels) { return LONG(std::lround(pixels / sy)); };
    auto h = [&](double pixels) { return LONG(std::lround(pixels / sx)); };
    *tm = TEXTMETRIC{};
    tm->tmAscent = v(fm.ascent());
    tm->tmDescent = v(fm.descent());
    // Added from the rounded values, not rounded again from pixels, so that height is exactly
    // ascent plus descent.
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    // The part of the cell height that exceeds the font's pixel size, not below zero.
    tm->tmInternalLeading = std::max<LONG>(0, v(fm.ascent() + fm.descent() - rf.font.pixelSize()));
    tm->tmExternalLeading = std::max<LONG>(0, v(fm.leading()));
    tm->tmAveCharWidth = h(fm.averageCharWidth());
    tm->tmMaxCharWidth = h(fm.maxWidth());
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = d->caps.dpiX;
    tm->tmDigitizedAspectY = d->caps.dpiY;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = lf.lfItalic ? 0xFF : 0;
    tm->tmUnderlined = lf.lfUnderline ? 0xFF : 0;
    tm->tmStruckOut = lf.lfStrikeOut ? 0xFF : 0;
    const bool fixed = QFontInfo(rf.font).fixedPitch();
    // Despite its name, TMPF_FIXED_PITCH is set for fonts of variable pitch, so a fixed-pitch font
    // leaves it out.
    tm->tmPitchAndFamily =
        BYTE((lf.lfPitchAndFamily & 0xF0) | TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
    // DEFAULT_CHARSET names no concrete character set, so it is resolved by the active code page;
    // other values pass through.
    tm->tmCharSet = lf.lfCharSet == DEFAULT_CHARSET
                        ? (CodePage::Active() == CodePage::Japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET)
                        : lf.lfCharSet;
    return TRUE;
}

// The character of a code in the font's code page (two bytes when above 0xFF); in a symbol font
// the glyph of that code.
QString CharOf(UINT code, const RealFont& rf) {
    const UINT codePage = rf.codePage;
    if (rf.symbol && code <= 0xFF)
        return QString(GdiText::SymbolChar(rf.font, BYTE(code)));
    char bytes[2];
    if (code > 0xFF) {
        // The high byte is the lead byte and comes first: 0x82A0 becomes 0x82, 0xA0.
        bytes[0] = char((code >> 8) & 0xFF);
        bytes[1] = char(code & 0xFF);
        return GdiText::FromBytes(bytes, 2, codePage);
    }
    bytes[0] = char(code);
    return GdiText::FromBytes(bytes, 1, codePage);
}

} // namespace

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) {
    // A negative count turns into a very large UINT, which ExtTextOut refuses; unlike in DrawText,
    // it does not stand for a terminated string.
    return ExtTextOut(x, y, 0, nullptr, text, UINT(count), nullptr);
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    return TextOut(x, y, text.GetString(), text.GetLength());
}

BOOL CDC::TextOut(int x, int y, const WCHAR* text, int count) {
    return ExtTextOut(x, y, 0, nullptr, text, UINT(count), nullptr);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dx) {
    // Null text is allowed with a count of zero, which lets a caller fill just the rectangle
    // through ETO_OPAQUE. The upper limit also keeps count within int for Decode.
    if (!m_pOut || (!text && count > 0) || count > (1u << 24) || !GdiText::Available())
        return FALSE;
    DCData& d = *m_pOut;
    const RealFont rf = d.FontFor();
    // Advances in dx are logical units; the absolute x scale turns them into the pixels that
    // DrawRun works in.
    return TextOutAt(*this, d, x, y, options, rect,
                     Decode(text, int(count), rf, dx, std::abs(d.s.map.ScaleX())), rf);
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx) {
    return ExtTextOut(x, y, options, rect, text.GetString(), UINT(text.GetLength()), dx);
}

// Unlike the byte version, there is no code page to apply: each UTF-16 unit is one glyph and has
// one entry in dx.
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const WCHAR* text, UINT count, LPINT dx) {
    if (!m_pOut || (!text && count > 0) || count > (1u << 24) || !GdiText::Available())
        return FALSE;
    DCData& d = *m_pOut;
    const RealFont rf = d.FontFor();
    std::vector<Glyph> glyphs;
    for (UINT i = 0; i < count; ++i)
        glyphs.push_back({QString(QChar(text[i])), dx ? dx[i] * std::abs(d.s.map.ScaleX()) : -1});
    return TextOutAt(*this, d, x, y, options, rect, glyphs, rf);
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
    // The bytes are decoded by the attribute context when there is one, though layout and drawing
    // use the output context.
    return DrawTextIn(*this, FromNarrow(m_pAttr ? m_pAttr : m_pOut, text, count), rect, format);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

int CDC::DrawText(const WCHAR* text, int count, LPRECT rect, UINT format) {
    return DrawTextIn(*this, FromWide(text, count), rect, format);
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    // Measured with the attribute context's font and scale. GetOutputTextExtent does the same with
    // the output context, and the two can differ when the contexts do.
    return Extent(m_pAttr, FromNarrow(m_pAttr, text, count));
}

CSize CDC::GetTextExtent(const CString& text) const {
    return GetTextExtent(text.GetString(), text.GetLength());
}

CSize CDC::GetTextExtent(const WCHAR* text, int count) const {
    return Extent(m_pAttr, FromWide(text, count));
}

CSize CDC::GetOutputTextExtent(LPCTSTR text, int count) const {
    return Extent(m_pOut, FromNarrow(m_pOut, text, count));
}

CSize CDC::GetOutputTextExtent(const CString& text) const {
    return GetOutputTextExtent(text.GetString(), text.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const {
    return Metrics(m_pAttr, metrics);
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC metrics) const {
    return Metrics(m_pOut, metrics);
}

int CDC::GetTextFace(int count, LPTSTR faceName) const {
    CString face;
    const int length = GetTextFace(face);
    // Without a usable buffer, the result is the size one would need, including the terminating
    // zero.
    if (!faceName || count <= 0)
        return length + 1;
    // One place is kept for the terminating zero, which the result counts: a 5-byte name in a
    // buffer of 4 copies 3 bytes and returns 4.
    const int copied = std::min(count - 1, length);
    std::memcpy(faceName, face.GetString(), size_t(copied));
    faceName[copied] = '\0';
    return copied + 1;
}

int CDC::GetTextFace(CString& faceName) const {
    if (!m_pAttr || !GdiText::Available())
        return 0;
    const RealFont rf = m_pAttr->FontFor();
    // QFontInfo names the family actually used, which can differ from the one requested in the
    // LOGFONT.
    const QString family = QFontInfo(rf.font).family();
    faceName = CString(CodePage::FromUtf16Lossy(family.toStdU16String(), rf.codePage));
    return faceName.GetLength();
}

BOOL CDC::GetCharWidth(UINT firstChar, UINT lastChar, LPINT buffer) const {
    // The buffer must have room for lastChar - firstChar + 1 entries. The order of the two codes
    // is checked before they are subtracted, as the unsigned difference would wrap.
    if (!m_pAttr || !buffer || lastChar < firstChar || lastChar - firstChar > 0xFFFF || !GdiText::Available())
        return FALSE;
    const RealFont rf = m_pAttr->FontFor();
    const QFontMetricsF fm(rf.font);
    const double sx = std::abs(m_pAttr->s.map.ScaleX());
    for (UINT c = firstChar; c <= lastChar; ++c)
        buffer[c - firstChar] = int(std::lround(fm.horizontalAdvance(CharOf(c, rf)) / sx));
    return TRUE;
}

BOOL CDC::GetCharABCWidths(UINT firstChar, UINT lastChar, ABC* abc) const {
    if (!m_pAttr || !abc || lastChar < firstChar || lastChar - firstChar > 0xFFFF || !GdiText::Available())
        return FALSE;
    const RealFont rf = m_pAttr->FontFor();
    const QFontMetricsF fm(rf.font);
    const double sx = std::abs(m_pAttr->s.map.ScaleX());
    for (UINT c = firstChar; c <= lastChar; ++c) {
        const QString ch = CharOf(c, rf);
        const double advance = fm.horizontalAdvance(ch);
        // The bearings may be negative where a glyph reaches beyond its advance. An empty
        // character has none.
        const double a = ch.isEmpty() ? 0 : fm.leftBearing(ch[0]);
        const double cRight = ch.isEmpty() ? 0 : fm.rightBearing(ch[0]);
        // The middle part is what the bearings leave of the advance: 10 with bearings 1 and 2
        // gives 7. It is held at zero because the field is unsigned.
        abc[c - firstChar] =
            ABC{int(std::lround(a / sx)), UINT(std::max(0L, std::lround((advance - a - cRight) / sx))),
                int(std::lround(cRight / sx))};
    }
    return TRUE;
}
