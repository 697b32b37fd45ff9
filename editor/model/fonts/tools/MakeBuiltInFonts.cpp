// The build's font generator: the eight built-in embroidery fonts from their free sources, each
// with its sample picture, into the programs' "Font" folder beside the sources' licence texts;
// beside them in the build folder the quality figures of every font (FontQuality.txt) and of every
// letter (FontLetters.txt). It runs headless: it chooses Qt's offscreen platform itself.
//
//   MakeBuiltInFonts <Font folder> <report folder> [font id ...]
#include "shared/letters/FontFile.h"
#include "editor/model/fonts/tools/BuiltInFonts.h"
#include "editor/model/fonts/tools/FontProof.h"
#include "editor/model/fonts/tools/GlyphQuality.h"

#include "stitch/model/SewFigSeg.h"

#include "platform/core/strings/Numbers.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using builtinfonts::FontSpec;
using builtinfonts::LetterKind;

// What one worker hands back for one font. The main thread reads it only after the workers are
// joined, so it needs no lock.
struct Made {
    // The letters in the order of the font's codes. The font file is written from pointers to
    // these shapes, so the list must stay unchanged until then.
    std::vector<std::pair<WORD, COneLetter>> letters;
    // One line a measured letter: its figures and its route, to compare two tracers letter by
    // letter.
    std::string letterFigures;
    // When the font fails, this holds the reason instead, so the report shows it in the same
    // place.
    std::string figures; // the quality report's lines for the font
    bool ok = true;
    double seconds = 0;
};

// The sample picture: "Abc" (the monogram fonts' "ABC") from the font's own figures, black on
// white, 20 pixels high with the cap height 12: it fits a row of the ribbon's font list.
QImage SamplePicture(const FontSpec& font, const std::vector<std::pair<WORD, COneLetter>>& letters) {
    // The codes are searched in this order, so the picture reads the same however the letters are
    // stored. A letter the font lacks is left out and takes no room.
    const std::vector<WORD> codes = font.kind == LetterKind::Monogram ? std::vector<WORD>{'A', 'B', 'C'}
                                                                      : std::vector<WORD>{'A', 'b', 'c'};
    constexpr double scale = 12.0 / 300.0;
    std::vector<const COneLetter*> shapes;
    int width = 0;
    for (const WORD code : codes)
        for (const auto& [c, shape] : letters)
            if (c == code) {
                shapes.push_back(&shape);
                width += shape.m_Right - shape.m_Left;
            }
    // Two pixels of margin at each side: three letters 750 units wide together take 30 pixels at
    // 0.04 a unit, and the picture is 34 wide. The minimum of 8 keeps a valid picture when no
    // letter was found.
    QImage image(std::max(8, int(width * scale) + 4), builtinfonts::kSamplePictureHeight, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    double x = 2;
    for (const COneLetter* shape : shapes) {
        // Letter y 300 falls on pixel 3 and y 600 on pixel 15, the 12 pixels of the cap height.
        // Each letter is shifted by its own left edge, so it starts exactly where the one before
        // it ended.
        const auto map = [&](CPoint p) { return QPointF(x + (p.x - shape->m_Left) * scale, 3 + (p.y - 300) * scale); };
        const CSew segments = builtinfonts::SegmentsOfShape(*shape);
        for (int i = 0; i < segments.GetSize(); ++i) {
            const CSewSeg seg = segments.GetAt(i);
            const CPoints points = seg.GetPoints();
            // Segments below the satin types are plain lines with no area to fill, so they are
            // drawn with a pen one pixel wide. The pen is taken away again afterwards, or it would
            // outline the satin pieces and thicken them.
            if (seg.GetType() < SewSegSatin11) {
                painter.setPen(QPen(Qt::black, 1));
                for (int j = 1; j < points.GetSize(); ++j) {
                    CPoint a, b;
                    points.GetAt(j - 1, &a);
                    points.GetAt(j, &b);
                    painter.drawLine(map(a), map(b));
                }
                painter.setPen(Qt::NoPen);
                continue;
            }
            for (int j = 0; j + 3 < points.GetSize(); j += 2) {
                CPoint a, b, c, d;
                points.GetAt(j, &a);
                points.GetAt(j + 1, &b);
                points.GetAt(j + 2, &c);
                points.GetAt(j + 3, &d);
                // a-b and c-d are neighbouring rungs. The corners go a, c, d, b to run round the
                // piece; in the order a, b, c, d the sides would cross and part of it would stay
                // white.
                painter.drawPolygon(QPolygonF{map(a), map(c), map(d), map(b)});
            }
        }
        x += (shape->m_Right - shape->m_Left) * scale;
    }
    painter.end();
    return image;
}

// Every letter of one font, with its quality figures.
Made MakeFont(const FontSpec& font) {
    const auto started = std::chrono::steady_clock::now();
    Made made;
    const builtinfonts::SourceFace face(font);
    if (!face.Ok()) {
        made.ok = false;
        made.figures = std::string("  the source ") + font.source + " cannot be read\n";
        return made;
    }
    // The start of -1 lies below every real share, so even a first letter with 0 takes the place
    // and its code is recorded. On a tie the earlier letter stays.
    struct Worst {
        double value = -1;
        WORD code = 0;
    };
    Worst uncovered, outside, overlap, square;
    double largestTurn = 0;
    int measured = 0, rungs = 0, squareRungs = 0, disordered = 0, unrouted = 0;
    double uncoveredSum = 0, outsideSum = 0, overlapSum = 0;
    std::string badLetters;
    for (const WORD code : builtinfonts::CodesOf(font)) {
        auto shape = builtinfonts::MakeLetter(font, face, code);
        if (!shape)
            continue;
        const char16_t character = builtinfonts::SourceCharacter(font, code);
        // Letters without figures go into the font but have nothing to measure. In monogram fonts
        // the codes from 97 ('a') up are likewise kept but not measured.
        if (!shape->GetFigures().empty() && (font.kind != LetterKind::Monogram || code < 'A' + 32)) {
            const CSew segments = builtinfonts::SegmentsOfShape(*shape);
            // Fill blocks are held to 1 %: the raster resolves their half-unit rounding (two
            // pixels a unit), which a coarser one would count as missing along every edge.
            const double pixelsPerCap = font.kind == LetterKind::Fill ? 600 : 250;
            const auto figures = glyphquality::Measure(face.GlyphInLetterUnits(character),
                                                       glyphquality::ColumnsOfSew(segments), 300, 0.5, pixelsPerCap);
            ++measured;
            uncoveredSum += figures.uncovered;
            outsideSum += figures.outside;
            overlapSum += figures.overlap;
            rungs += figures.rungs;
            squareRungs += figures.squareRungs;
            largestTurn = std::max(largestTurn, figures.largestTurn);
            if (figures.uncovered > uncovered.value)
                uncovered = {figures.uncovered, code};
            if (figures.outside > outside.value)
                outside = {figures.outside, code};
            if (figures.overlap > overlap.value)
                overlap = {figures.overlap, code};
            // The least share is sought here, not the greatest, so the first letter has to be let
            // in by the test for the -1.
            if (square.value < 0 || figures.SquareShare() < square.value)
                square = {figures.SquareShare(), code};
            bool bad = false;
            if (font.kind != LetterKind::Fill && !figures.RungsInOrder()) {
                ++disordered;
                bad = true;
            }
            // Fill letters are judged by neither rung order nor route. Their route keeps its
            // defaults, so their lines in the letter report read "routed 0, jumps 0".
            glyphquality::Route route;
            if (font.kind != LetterKind::Fill) {
                route = glyphquality::RouteOfSew(segments, 300);
                if (!route.accepted || !route.routed) {
                    ++unrouted;
                    bad = true;
                }
            }
            // Describe gives at most 319 characters, so the code, the route and the numbers around
            // it fit without being cut.
            char figuresLine[448];
            std::snprintf(figuresLine, sizeof figuresLine, "%d U+%04X %s, routed %d, jumps %d\n", font.id,
                          unsigned(code), figures.Describe().c_str(), int(route.accepted && route.routed),
                          route.jumps);
            made.letterFigures += figuresLine;
            // The bar: satin letters covered within 5 %, fill letters within 1 %.
            if (bad || figures.uncovered > (font.kind == LetterKind::Fill ? 0.01 : 0.05)) {
                char line[64];
                std::snprintf(line, sizeof line, " U+%04X", unsigned(code));
                badLetters += line;
            }
        }
        // This must come last, because the move empties the shape that the measuring above still
        // reads.
        made.letters.emplace_back(code, std::move(*shape));
    }
    made.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char text[1024];
    // Keeps the averages from dividing by zero when no letter was measured.
    const int n = std::max(1, measured);
    // The averages of the areas give every letter the same weight, but the rung share is taken
    // over all rungs together. With 10 of 10 square in one letter and 45 of 90 in another it is 55
    // %, not the 75 % that the mean of the two shares would give.
    std::snprintf(text, sizeof text,
                  "  %zu letters in %.1f s; over %d measured: uncovered %.2f %% on average (most %.2f %%, U+%04X), "
                  "outside %.2f %% (most %.2f %%, U+%04X), overlap %.2f %% (most %.2f %%, U+%04X); rungs at 90 +- 30 "
                  "degrees %.1f %% (least %.1f %%, U+%04X), largest turn %.1f degrees; letters with rungs out of order %d, "
                  "not routed %d\n",
                  made.letters.size(), made.seconds, measured, 100 * uncoveredSum / n, 100 * uncovered.value,
                  unsigned(uncovered.code), 100 * outsideSum / n, 100 * outside.value, unsigned(outside.code),
                  100 * overlapSum / n, 100 * overlap.value, unsigned(overlap.code),
                  rungs > 0 ? 100.0 * squareRungs / rungs : 100.0, 100 * square.value, unsigned(square.code), largestTurn,
                  disordered, unrouted);
    made.figures = text;
    // Falling short of the bar only names the letters here; ok stays true and the font is still
    // written.
    if (!badLetters.empty())
        made.figures += "  outside the bar:" + badLetters + "\n";
    return made;
}

// QFile::copy refuses to overwrite, so an earlier copy is removed first. The result of the removal
// does not matter: a missing file is fine, and one that cannot be removed makes the copy fail.
bool CopyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which loads the platform plugin as it is built;
    // without it a build machine with no display could not start the program.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Exit codes: 2 for a wrong call, 1 when a font, picture or licence text failed, 0 otherwise.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <Font folder> <report folder> [font id ...]\n", argv[0]);
        return 2;
    }
    const QString fontFolder = QString::fromLocal8Bit(argv[1]), reportFolder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(fontFolder);
    QDir().mkpath(reportFolder);
    std::vector<const FontSpec*> fonts;
    // An id that matches no font is passed over, and one given twice is made twice. All fonts are
    // taken only when no id is given at all, not when none of the given ids is known.
    for (int i = 3; i < argc; ++i)
        if (const FontSpec* f = builtinfonts::FindFont(LeadingInt(argv[i])))
            fonts.push_back(f);
    if (argc == 3)
        for (const FontSpec& f : builtinfonts::FontSet())
            fonts.push_back(&f);

    const auto started = std::chrono::steady_clock::now();
    // One font a thread; every thread is joined before anything is written.
    std::vector<Made> made(fonts.size());
    // Hands out the fonts one by one: each increment gives a different index, so a worker done
    // with a quick font takes the next instead of waiting for a slow one.
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    // No more threads than fonts: 8 fonts on 4 cores use 4, on 16 cores 8. hardware_concurrency
    // may return 0 when it cannot tell, and the outer max then still gives one worker.
    const unsigned count = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), unsigned(fonts.size())));
    for (unsigned w = 0; w < count; ++w)
        workers.emplace_back([&] {
            for (size_t i = next++; i < fonts.size(); i = next++) {
                // An exception leaving a thread's function would end the whole program. Caught
                // here, it costs only this font, whose letters stay empty because the assignment
                // never took place.
                try {
                    made[i] = MakeFont(*fonts[i]);
                } catch (const std::exception& e) {
                    made[i].ok = false;
                    made[i].figures = std::string("  failed: ") + e.what() + "\n";
                } catch (...) {
                    made[i].ok = false;
                    made[i].figures = "  failed\n";
                }
            }
        });
    for (std::thread& w : workers)
        w.join();

    bool ok = true;
    std::string report = "The built-in fonts' quality figures (H = the cap height, 300 letter units)\n";
    // Keyed by package, so fonts that share one have its licence text copied only once.
    std::map<std::string, std::string> licences;
    // Goes through the fonts in the order they were chosen, so the report does not depend on which
    // thread finished first. A failed font is noted in ok and the others are still written.
    for (size_t i = 0; i < fonts.size(); ++i) {
        const FontSpec& font = *fonts[i];
        report += "font " + std::to_string(font.id) + " " + font.file + " from " + font.sourceName + "\n" + made[i].figures;
        if (!made[i].ok || made[i].letters.empty()) {
            ok = false;
            continue;
        }
        // Holds only addresses of the shapes in made[i], which outlives the writing.
        std::vector<fontfile::Letter> letters;
        for (const auto& [code, shape] : made[i].letters)
            letters.push_back(fontfile::Letter{code, &shape});
        fontfile::Revision revision;
        revision.letterKind = WORD(font.kind);
        // The source is opened anew for its hash, as the face MakeFont used ended with that call.
        revision.sourceHash = builtinfonts::SourceFace(font).Hash();
        const QString path = fontFolder + "/" + font.file;
        // A font file that cannot be written also skips this font's picture, proof and licence,
        // but not the fonts after it.
        try {
            fontfile::WriteFontFile(CString(path.toLocal8Bit().constData()), fontfile::Kind::BuiltIn, revision, letters);
        } catch (...) {
            std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
            ok = false;
            continue;
        }
        const QString file = QString::fromLatin1(font.file);
        const QString picture = fontFolder + "/" + file.left(file.indexOf('.')) + ".hoj";
        // The format is named because Qt otherwise picks it by the file's ending, and ".hoj" is
        // none it knows.
        if (!SamplePicture(font, made[i].letters).save(picture, "BMP"))
            ok = false;
        // The proof is only for looking at: its result is not taken into ok, so a missing proof
        // does not fail the run.
        builtinfonts::WriteProof(font, made[i].letters, reportFolder);
        const QString licence = QString::fromLatin1(font.licence);
        // The package's name is the folder its copyright file lies in.
        const QString package = QFileInfo(licence).dir().dirName();
        licences[package.toStdString()] = font.licence;
    }
    for (const auto& [package, file] : licences)
        if (!CopyFile(QString::fromStdString(file), fontFolder + "/LICENSE." + QString::fromStdString(package) + ".txt"))
            ok = false;
    // Time on the clock for the whole run. As the fonts are made side by side, it can be less than
    // the sum of their own seconds.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report += "all fonts in " + std::to_string(int(seconds + 0.5)) + " s\n";
    QFile letterFigures(reportFolder + "/FontLetters.txt");
    // A report file that cannot be opened is passed over without changing the exit code; the
    // fonts' figures still reach the standard output below.
    if (letterFigures.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (const Made& m : made)
            letterFigures.write(m.letterFigures.c_str());
    QFile out(reportFolder + "/FontQuality.txt");
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(report.c_str());
    std::fputs(report.c_str(), stdout);
    return ok ? 0 : 1;
}
