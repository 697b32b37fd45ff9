// Drawing held back by CDrawBatch comes out as drawn at once: band by band over pictures taller
// than a band, in either row order, under batchMappings and clips, and whatever else is done to the
// context while figures wait.
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/dc/internal/Raster.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// A white picture drawn through a batch (held) beside one drawn a figure at a time (once), both
// clipped to the bounds, the batch started on the held one.
struct HeldAndOnce {
    HeldAndOnce(int width, int height, bool flip, const QRect& bounds, std::int64_t threadPixels)
        : heldBits(size_t(width * height), 0xffffffffu), onceBits(heldBits),
          held{heldBits.data(), width, width, height, flip}, once{onceBits.data(), width, width, height, flip},
          batch(4 * width * 4, threadPixels) {
        clip.Set(QRegion(bounds));
        batch.Start(held, bounds);
    }
    std::vector<std::uint32_t> heldBits, onceBits;
    Raster::Surface held, once;
    Raster::Clip clip;
    Raster::Batch batch;
};


// Rows of 4,400 bytes: a band of the batch holds a few hundred, so a picture has several bands.
constexpr int kBatchWide = 1100, kBatchTall = 1000;

// A 32-bit section in a memory context, stored top-down or bottom-up.
class BatchPicture {
public:
    BatchPicture(int width, int height, bool bottomUp) : m_width(width), m_height(height) {
        BITMAPINFO info{};
        info.bmiHeader =
            BITMAPINFOHEADER{40, width, bottomUp ? height : -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_bitmap.Attach(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0));
        dc.CreateCompatibleDC(nullptr);
        m_old = dc.SelectObject(&m_bitmap);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    ~BatchPicture() { dc.SelectObject(m_old); }

    std::vector<DWORD> Pixels() const {
        const auto* bits = static_cast<const DWORD*>(m_bits);
        return std::vector<DWORD>(bits, bits + size_t(m_width) * size_t(m_height));
    }
    CBitmap& Bitmap() { return m_bitmap; }

    CDC dc;

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    void* m_bits = nullptr;
    int m_width, m_height;
};

// Runs of long needle lines with their marks, in three colours over each other, crossing the
// bands and the edges of the picture; the logical area is that of the picture under the mapping.
void BatchStitches(CDC& dc, unsigned seed, int lines = 60) {
    std::mt19937 random(seed);
    CRect shown(0, 0, kBatchWide, kBatchTall);
    dc.DPtoLP(&shown);
    shown.NormalizeRect();
    const int w = std::max<int>(shown.Width(), 8), h = std::max<int>(shown.Height(), 8);
    std::uniform_int_distribution<int> x(shown.left - w / 8, shown.right + w / 8),
        y(shown.top - h / 8, shown.bottom + h / 8), step(-w / 4, w / 4);
    for (const COLORREF colour : {RGB(200, 30, 90), RGB(20, 160, 40), RGB(0, 0, 220)}) {
        CPen pen(PS_SOLID, 0, colour);
        CBrush brush(colour);
        CPen* oldPen = dc.SelectObject(&pen);
        std::vector<POINT> points{{x(random), y(random)}};
        for (int i = 0; i < lines; ++i)
            points.push_back(random() % 5 == 0
                                 ? POINT{x(random), y(random)}
                                 : POINT{points.back().x + step(random), points.back().y + step(random)});
        dc.MoveTo(points[0]);
        dc.PolylineTo(points.data() + 1, int(points.size()) - 1);
        const RECT around{-w / 200 - 1, -h / 200 - 1, w / 200 + 2, h / 200 + 2};
        dc.FillRectsAround(points.data(), int(points.size()), around, &brush);
        dc.SelectObject(oldPen);
    }
}

struct BatchMapping {
    const char* name;
    SIZE windowExt, viewportExt;
    POINT windowOrg;
};
constexpr BatchMapping batchMappings[] = {
    {"identity", {1, 1}, {1, 1}, {0, 0}},
    {"zoomed", {1, 1}, {8, 8}, {40, 30}},
    {"turned over", {1000, 1000}, {-1300, -900}, {-200, 100}},
};

void MapBatchPicture(CDC& dc, const BatchMapping& m) {
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(m.windowExt);
    dc.SetViewportExt(m.viewportExt);
    dc.SetWindowOrg(m.windowOrg);
}

TEST(DrawBatch, HeldDrawingGivesThePixelsOfDrawingAtOnce) {
    enum class Clip { None, Rect, TwoRects };
    for (const BatchMapping& m : batchMappings)
        for (const Clip clip : {Clip::None, Clip::Rect, Clip::TwoRects})
            for (const bool bottomUp : {false, true}) {
                const std::string name = std::string(m.name) + " clip " + std::to_string(int(clip)) +
                                         (bottomUp ? " bottom-up" : "");
                BatchPicture held(kBatchWide, kBatchTall, bottomUp), once(kBatchWide, kBatchTall, bottomUp);
                for (BatchPicture* p : {&held, &once}) {
                    MapBatchPicture(p->dc, m);
                    if (clip != Clip::None) {
                        // A clip between band edges; two rectangles are drawn at once, held or not.
                        CRgn region;
                        region.CreateRectRgn(37, 213, 1041, 777);
                        if (clip == Clip::TwoRects) {
                            CRgn second;
                            second.CreateRectRgn(100, 800, 500, 990);
                            region.CombineRgn(&region, &second, RGN_OR);
                        }
                        p->dc.SelectClipRgn(&region);
                    }
                }
                {
                    const CDrawBatch batch(&held.dc);
                    BatchStitches(held.dc, 3);
                    const CDrawBatch within(&held.dc); // adds nothing, ends nothing
                    BatchStitches(held.dc, 4);
                }
                BatchStitches(once.dc, 3);
                BatchStitches(once.dc, 4);
                EXPECT_EQ(held.Pixels(), once.Pixels()) << name;
            }
}

// A page filled, drawn ahead on the batch's threads while many stitches come after it, which go
// ahead in turn as they fill the batch.
TEST(DrawBatch, DrawingAheadGivesThePixelsOfDrawingAtOnce) {
    CBrush page(RGB(250, 240, 200));
    for (const BatchMapping& m : batchMappings)
        for (const bool clipped : {false, true})
            for (const bool bottomUp : {false, true}) {
                const std::string name =
                    std::string(m.name) + (clipped ? " clipped" : "") + (bottomUp ? " bottom-up" : "");
                BatchPicture held(kBatchWide, kBatchTall, bottomUp), once(kBatchWide, kBatchTall, bottomUp);
                for (BatchPicture* p : {&held, &once})
                    if (clipped)
                        p->dc.IntersectClipRect(37, 213, 1041, 777);
                const auto drawPage = [&](BatchPicture& p) {
                    const CRect all(0, 0, kBatchWide, kBatchTall);
                    p.dc.FillRect(&all, &page);
                    MapBatchPicture(p.dc, m);
                };
                {
                    const CDrawBatch batch(&held.dc);
                    drawPage(held);
                    batch.DrawAhead();
                    for (unsigned seed = 10; seed < 22; ++seed)
                        BatchStitches(held.dc, seed);
                    batch.DrawAhead();
                    BatchStitches(held.dc, 22);
                }
                drawPage(once);
                for (unsigned seed = 10; seed < 23; ++seed)
                    BatchStitches(once.dc, seed);
                EXPECT_EQ(held.Pixels(), once.Pixels()) << name;
            }
}

// Enough long lines to show that holding pays, after which the bands map them: runs of as many
// points as the picture has logical columns (the context's tables then reach every point) under
// each mapping, clipped or not, over a page, as drawn at once.
TEST(DrawBatch, ManyLongLinesGiveThePixelsOfDrawingAtOnce) {
    CBrush page(RGB(240, 250, 230));
    const CRect all(0, 0, kBatchWide, kBatchTall);
    for (const BatchMapping& m : batchMappings)
        for (const bool clipped : {false, true})
            for (const bool bottomUp : {false, true}) {
                const std::string name =
                    std::string(m.name) + (clipped ? " clipped" : "") + (bottomUp ? " bottom-up" : "");
                BatchPicture held(kBatchWide, kBatchTall, bottomUp), once(kBatchWide, kBatchTall, bottomUp);
                for (BatchPicture* p : {&held, &once}) {
                    if (clipped)
                        p->dc.IntersectClipRect(37, 213, 1041, 777);
                    p->dc.FillRect(&all, &page);
                    MapBatchPicture(p->dc, m);
                }
                {
                    const CDrawBatch batch(&held.dc);
                    for (unsigned seed = 30; seed < 33; ++seed)
                        BatchStitches(held.dc, seed, 1500);
                }
                for (unsigned seed = 30; seed < 33; ++seed)
                    BatchStitches(once.dc, seed, 1500);
                EXPECT_EQ(held.Pixels(), once.Pixels()) << name;
            }
}

TEST(DrawBatch, WhateverElseTouchesThePixelsComesAfterWhatWaits) {
    CPen dashed(PS_DASHDOT, 0, RGB(90, 90, 0));
    CPen wide(PS_SOLID, 9, RGB(0, 120, 120));
    CBrush hatched(HS_DIAGCROSS, RGB(120, 0, 120));
    // Each is done between two runs of held stitches, over where they lie.
    const struct {
        const char* name;
        std::function<void(BatchPicture&, BatchPicture& other)> act;
    } acts[] = {
        {"a dashed line",
         [&](BatchPicture& p, BatchPicture&) {
             CPen* old = p.dc.SelectObject(&dashed);
             p.dc.MoveTo(0, 0);
             p.dc.LineTo(kBatchWide, kBatchTall);
             p.dc.SelectObject(old);
         }},
        {"exclusive-or lines",
         [](BatchPicture& p, BatchPicture&) {
             p.dc.SetROP2(R2_XORPEN);
             p.dc.MoveTo(kBatchWide, 0);
             p.dc.LineTo(0, kBatchTall);
             p.dc.LineTo(kBatchWide, kBatchTall / 2);
             p.dc.SetROP2(R2_COPYPEN);
         }},
        {"a wide pen's polygon",
         [&](BatchPicture& p, BatchPicture&) {
             CPen* old = p.dc.SelectObject(&wide);
             CBrush* oldBrush = p.dc.SelectObject(&hatched);
             const POINT corners[] = {{50, 50}, {1000, 300}, {600, 950}, {80, 700}};
             p.dc.Polygon(corners, 4);
             p.dc.SelectObject(oldBrush);
             p.dc.SelectObject(old);
         }},
        {"inverted and patterned rectangles",
         [&](BatchPicture& p, BatchPicture&) {
             const CRect inverted(100, 100, 900, 600), filled(300, 500, 1000, 900);
             p.dc.InvertRect(&inverted);
             p.dc.FillRect(&filled, &hatched);
         }},
        {"text", [](BatchPicture& p, BatchPicture&) { p.dc.TextOut(200, 480, CString("Held back")); }},
        {"pixels read, then set from what was read",
         [](BatchPicture& p, BatchPicture&) {
             std::vector<COLORREF> seen;
             for (int y = 0; y < kBatchTall; y += 7)
                 for (int x = 0; x < kBatchWide; x += 7)
                     seen.push_back(p.dc.GetPixel(x, y));
             size_t i = 0;
             for (int y = 0; y < kBatchTall; y += 7)
                 for (int x = 0; x < kBatchWide; x += 7)
                     p.dc.SetPixel(x + 1, y, seen[i++]);
         }},
        {"a copy within the picture",
         [](BatchPicture& p, BatchPicture&) {
             p.dc.BitBlt(0, 0, kBatchWide / 2, kBatchTall / 2, &p.dc, kBatchWide / 3, kBatchTall / 3,
                         SRCCOPY);
         }},
        {"a copy into another picture",
         [](BatchPicture& p, BatchPicture& other) {
             other.dc.BitBlt(0, 0, kBatchWide, kBatchTall, &p.dc, 0, 0, SRCCOPY);
         }},
        {"a smaller clip",
         [](BatchPicture& p, BatchPicture&) { p.dc.IntersectClipRect(150, 260, 990, 870); }},
        {"a state saved and brought back",
         [](BatchPicture& p, BatchPicture&) {
             const int saved = p.dc.SaveDC();
             p.dc.IntersectClipRect(0, 0, 10, 10);
             p.dc.RestoreDC(saved);
         }},
        {"a page: fills, filled and framed rectangles of every small size, dotted lines, states brought back",
         [](BatchPicture& p, BatchPicture&) {
             CBrush page(RGB(250, 240, 200));
             CPen frame(PS_SOLID, 0, RGB(10, 10, 10)), dotted(PS_DOT, 0, RGB(200, 0, 0));
             const int saved = p.dc.SaveDC();
             const CRect around(-50, -50, kBatchWide + 50, kBatchTall + 50);
             p.dc.FillRect(&around, &page);
             p.dc.SelectObject(&page);
             p.dc.SelectObject(&frame);
             for (const CRect& r :
                  {CRect(20, 30, 1050, 980), CRect(5, 5, 6, 400), CRect(7, 7, 9, 9), CRect(10, 600, 13, 603),
                   CRect(500, 10, 900, 11), CRect(-40, 990, 30, 1040)})
                 p.dc.Rectangle(&r);
             p.dc.SelectStockObject(NULL_BRUSH);
             p.dc.Rectangle(100, 120, 1000, 900);
             p.dc.SelectStockObject(NULL_PEN);
             p.dc.SelectObject(&page);
             p.dc.Rectangle(300, 300, 320, 800);
             const int inner = p.dc.SaveDC();
             p.dc.SelectObject(&dotted);
             p.dc.MoveTo(15, 990);
             p.dc.LineTo(15, 15);
             p.dc.LineTo(1080, 40);
             p.dc.SetBkMode(TRANSPARENT);
             const POINT run[] = {{30, 950}, {1000, 700}, {200, 100}, {1090, 995}, {1090, 990}};
             p.dc.Polyline(run, 5);
             p.dc.RestoreDC(inner);
             p.dc.SelectObject(&frame);
             p.dc.LineTo(600, 500);
             p.dc.LineTo(-30, 700);
             p.dc.LineTo(1090, 2);
             p.dc.RestoreDC(saved);
         }},
        {"another bitmap drawn on in between",
         [](BatchPicture& p, BatchPicture& other) {
             CBitmap* old = p.dc.SelectObject(&other.Bitmap());
             BatchStitches(p.dc, 9);
             p.dc.SelectObject(old);
         }},
    };
    // Ahead: a page under the stitches being drawn on the batch's threads when the act comes.
    CBrush page(RGB(230, 250, 240));
    const CRect all(0, 0, kBatchWide, kBatchTall);
    for (const auto& a : acts)
        for (const bool bottomUp : {false, true})
            for (const bool ahead : {false, true}) {
                const std::string name =
                    std::string(a.name) + (bottomUp ? " bottom-up" : "") + (ahead ? " ahead" : "");
                BatchPicture held(kBatchWide, kBatchTall, bottomUp),
                    heldOther(kBatchWide, kBatchTall, bottomUp), once(kBatchWide, kBatchTall, bottomUp),
                    onceOther(kBatchWide, kBatchTall, bottomUp);
                {
                    const CDrawBatch batch(&held.dc);
                    if (ahead) {
                        held.dc.FillRect(&all, &page);
                        batch.DrawAhead();
                    }
                    BatchStitches(held.dc, 5);
                    a.act(held, heldOther);
                    BatchStitches(held.dc, 6);
                }
                if (ahead)
                    once.dc.FillRect(&all, &page);
                BatchStitches(once.dc, 5);
                a.act(once, onceOther);
                BatchStitches(once.dc, 6);
                EXPECT_EQ(held.Pixels(), once.Pixels()) << name;
                EXPECT_EQ(heldOther.Pixels(), onceOther.Pixels()) << name;
            }
}

// The batch itself, with bands of four rows over a small surface: every line and rectangle
// crossing bands, the bounds and the surface's edges, in many colours over each other; drawn on
// one thread, and with its bands shared out over threads however few its pixels.
TEST(DrawBatch, BandsOfAFewRowsKeepEveryPixelInOrder) {
    constexpr int width = 40, height = 37;
    std::mt19937 random(21);
    std::uniform_int_distribution<int> coord(-20, 60), colour(0, 0xffffff);
    for (const std::int64_t threadPixels : {Raster::Batch::kThreadPixels, std::int64_t(0)})
        for (const bool flip : {false, true})
            for (const QRect bounds : {QRect(0, 0, width, height), QRect(3, 5, 31, 27)})
                for (const int aheadEvery : {0, 1, 37}) {
                    HeldAndOnce pictures(width, height, flip, bounds, threadPixels);
                    auto& [heldBits, onceBits, held, once, clip, batch] = pictures;
                    for (int i = 0; i < 300; ++i) {
                        // What is held so far drawn on the threads while more comes.
                        if (aheadEvery > 0 && i % aheadEvery == 0)
                            batch.DrawAhead();
                        Raster::Paint paint;
                        paint.color = 0xff000000u | std::uint32_t(colour(random));
                        if (i % 3 == 0) {
                            Raster::Coord l = coord(random), t = coord(random), r = l + coord(random) / 4,
                                          b = t + coord(random) / 4;
                            Raster::FillRect(once, clip, l, t, r, b, paint);
                            l = std::max<Raster::Coord>(l, bounds.left());
                            t = std::max<Raster::Coord>(t, bounds.top());
                            r = std::min<Raster::Coord>(r, bounds.right() + 1);
                            b = std::min<Raster::Coord>(b, bounds.bottom() + 1);
                            if (l < r && t < b)
                                batch.AddRect(l, t, r, b, paint.color);
                            continue;
                        }
                        std::vector<QPoint> points;
                        for (int k = 0; k < 4; ++k)
                            points.emplace_back(coord(random), coord(random));
                        Raster::Lines(once, clip, points.data(), points.size(), paint, nullptr, nullptr);
                        batch.AddLines(points.data(), points.size(), paint.color);
                    }
                    batch.Draw();
                    EXPECT_TRUE(batch.Empty());
                    EXPECT_EQ(heldBits, onceBits)
                        << (flip ? "bottom-up" : "top-down") << " bounds " << bounds.x() << "," << bounds.y()
                        << (threadPixels == 0 ? " threads" : "") << " ahead every " << aheadEvery;
                }
}

// Lines held in logical coordinates with the tables that map them, each band mapping what
// reaches it: the pixels of the mapped points drawn at once. Tables growing or made anew
// between polylines (copied by their stamps), tables that turn the axis over, polylines longer
// than a held run, lines repeating a point or beyond the bounds, mixed with device lines and
// rectangles; on one thread and on several, drawn ahead or not.
TEST(DrawBatch, LinesMappedByTheBandsGiveThePixelsOfTheMappedLines) {
    constexpr int width = 64, height = 61;
    // Device coordinates of logical ones from first on: v * scale / 4 about an origin, in the
    // order of v or turned over.
    struct Table {
        std::vector<int> values;
        std::int64_t first;
        std::uint64_t stamp;
        Raster::Batch::AxisValues Values() const {
            return {values.data(), first, values.size(), stamp};
        }
        int operator()(LONG v) const { return values[size_t(v - first)]; }
    };
    const auto makeTable = [](std::int64_t first, int size, int scale, int origin, std::uint64_t stamp) {
        Table t{{}, first, stamp};
        for (int i = 0; i < size; ++i) {
            const std::int64_t v = first + i;
            t.values.push_back(int(origin + (v * scale + (v * scale >= 0 ? 2 : -2)) / 4));
        }
        return t;
    };
    std::mt19937 random(33);
    std::uniform_int_distribution<int> colour(0, 0xffffff);
    for (const std::int64_t threadPixels : {Raster::Batch::kThreadPixels, std::int64_t(0)})
        for (const bool flip : {false, true})
            for (const QRect bounds : {QRect(0, 0, width, height), QRect(5, 3, 41, 50)})
                for (const bool ahead : {false, true}) {
                    HeldAndOnce pictures(width, height, flip, bounds, threadPixels);
                    auto& [heldBits, onceBits, held, once, clip, batch] = pictures;
                    std::uint64_t stamp = 0;
                    for (int i = 0; i < 120; ++i) {
                        Raster::Paint paint;
                        paint.color = 0xff000000u | std::uint32_t(colour(random));
                        if (ahead && i % 17 == 0)
                            batch.DrawAhead();
                        if (i % 5 == 4) {
                            // Device lines and rectangles between the mapped ones keep their order.
                            const QPoint device[] = {{int(random() % 90) - 13, int(random() % 90) - 13},
                                                     {int(random() % 90) - 13, int(random() % 90) - 13}};
                            Raster::Lines(once, clip, device, 2, paint, nullptr, nullptr);
                            batch.AddLines(device, 2, paint.color);
                            const Raster::Coord l = bounds.left() + 2, t = bounds.top() + i % 20;
                            Raster::FillRect(once, clip, l, t, l + 9, t + 3, paint);
                            batch.AddRect(l, t, l + 9, t + 3, paint.color);
                            continue;
                        }
                        // Made anew every few polylines, so that held lines map by several.
                        const int turn = i / 7 % 2 == 0 ? 1 : -1;
                        const Table xs = makeTable(-40 - i / 7, 200, turn * (3 + i / 7 % 5), turn > 0 ? 2 : 60,
                                                   ++stamp);
                        const Table ys = makeTable(-30, 190 + i / 7, turn * (2 + i / 7 % 3), turn > 0 ? 1 : 58,
                                                   ++stamp);
                        std::uniform_int_distribution<LONG> x(xs.first, xs.first + 199), y(ys.first, ys.first + 189);
                        std::vector<POINT> logical{{x(random), y(random)}};
                        const int count = 1 + int(random() % 40);
                        for (int k = 0; k < count; ++k)
                            logical.push_back(random() % 6 == 0 ? logical.back() : POINT{x(random), y(random)});
                        std::vector<QPoint> device;
                        for (const POINT& p : logical)
                            device.emplace_back(xs(p.x), ys(p.y));
                        Raster::Lines(once, clip, device.data(), device.size(), paint, nullptr, nullptr);
                        batch.AddLinesToMap(logical[0], logical.data() + 1, logical.size() - 1, xs.Values(),
                                            ys.Values(), paint.color);
                    }
                    batch.Draw();
                    EXPECT_TRUE(batch.Empty());
                    EXPECT_EQ(heldBits, onceBits)
                        << (flip ? "bottom-up" : "top-down") << " bounds " << bounds.x() << "," << bounds.y()
                        << (threadPixels == 0 ? " threads" : "") << (ahead ? " ahead" : "");
                }
}

TEST(DrawBatch, HoldsWhatPaysAndAsMuchAsItShould) {
    std::vector<std::uint32_t> bits(size_t(1000 * 1000), 0);
    const Raster::Surface surface{bits.data(), 1000, 1000, 1000, false};
    const QRect bounds(0, 0, 1000, 1000);
    const QPoint shortLine[] = {{10, 10}, {13, 12}}, longLine[] = {{10, 10}, {600, 900}};
    // Short lines: once enough have come, holding them does not pay.
    Raster::Batch small;
    small.Start(surface, bounds);
    for (size_t i = 0; i < Raster::Batch::kProbeFigures; ++i) {
        EXPECT_TRUE(small.Worthwhile());
        small.AddLines(shortLine, 2, 0xff000000u);
    }
    EXPECT_FALSE(small.Worthwhile());
    // Long lines pay, until the batch is full.
    Raster::Batch large;
    large.Start(surface, bounds);
    size_t added = 0;
    while (!large.Full()) {
        large.AddLines(longLine, 2, 0xff000000u);
        ++added;
        ASSERT_TRUE(large.Worthwhile());
        ASSERT_LE(added, Raster::Batch::kMostBandFigures);
    }
    large.Draw();
    EXPECT_TRUE(large.Empty());
    EXPECT_FALSE(large.Full());
}

// The batch's kept threads: every index of each piece of work done once, on as many threads as
// asked (none too), one piece after another; a piece left started is finished by the owner's end.
TEST(DrawBatch, KeptThreadsDoEveryIndexOnceAndEndWithTheirOwner) {
    std::vector<std::atomic<int>> done(200);
    {
        Raster::BandThreads threads;
        threads.Finish(); // nothing started: nothing to wait for
        for (const int helpers : {0, 3, 1, 5, 3})
            for (const std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(7), done.size()}) {
                for (auto& d : done)
                    d = 0;
                threads.Start(
                    count, [&](std::size_t i) { ++done[i]; }, helpers);
                threads.Finish();
                EXPECT_TRUE(threads.Done());
                for (std::size_t i = 0; i < done.size(); ++i)
                    ASSERT_EQ(done[i].load(), i < count ? 1 : 0)
                        << helpers << " helpers, " << count << " indexes";
                EXPECT_LE(threads.Threads(), std::size_t(5));
            }
        for (auto& d : done)
            d = 0;
        threads.Start(
            done.size(), [&](std::size_t i) { ++done[i]; }, 3);
    }
    for (const auto& d : done)
        EXPECT_EQ(d.load(), 1);
}

} // namespace
