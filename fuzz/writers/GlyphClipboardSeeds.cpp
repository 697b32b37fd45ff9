// Seeds of the font maker's clipboard block: a copy of three figures (a satin column, a run and a
// feed), the later two naming their class by its index.
#include "fuzz/writers/Seeds.h"

#include "fontmaker/model/GlyphClipboard.h"

#include "shared/letters/FntPunch.h"

#include "platform/core/memory/GlobalMemory.h"

#include <memory>
#include <vector>

namespace {

// Both control points are put on the anchor itself, so every coordinate of the anchor has a set
// value and the rail bends nowhere.
CAnchorPoints GlyphSeedRail(std::initializer_list<CPoint> points) {
    CAnchorPoints rail;
    for (const CPoint& p : points) {
        CAnchorPoint a;
        a.x = a.m_ctrl1.x = a.m_ctrl2.x = p.x;
        a.y = a.m_ctrl1.y = a.m_ctrl2.y = p.y;
        rail.Add(a);
    }
    return rail;
}

// The rectangle is updated after the figure is set, because it depends on the figure's segments.
std::unique_ptr<CFntPunch> GlyphSeedFigure(const CSewFigSeg& segment) {
    auto punch = std::make_unique<CFntPunch>();
    CSewFig figure;
    figure.Add(segment);
    punch->SetSewFig(figure);
    punch->UpdateShapeRect();
    return punch;
}

} // namespace

SeedList GlyphClipboardBlockSeeds() {
    // This vector owns the figures; the list passed to MakeBlock holds plain pointers into it, so
    // it has to live until the block is made. The order matters too: the column, run and feed go
    // into the block as they are added here.
    std::vector<std::unique_ptr<CFntPunch>> owned;
    owned.push_back(GlyphSeedFigure(CSewFigSeg(SewFigBlock12, GlyphSeedRail({{300, 320}, {320, 450}, {340, 580}}),
                                               GlyphSeedRail({{340, 320}, {360, 450}, {380, 580}}), CFntPunch::kFontFigureColor)));
    owned.push_back(GlyphSeedFigure(CSewFigSeg(SewFigRun, GlyphSeedRail({{400, 300}, {500, 600}}), CFntPunch::kFontFigureColor)));
    owned.push_back(GlyphSeedFigure(CSewFigSeg(SewFigFeed, GlyphSeedRail({{500, 600}, {600, 300}}), CFntPunch::kFontFigureColor)));
    std::vector<CFntObj*> figures;
    for (auto& figure : owned)
        figures.push_back(figure.get());
    SeedBytes bytes;
    // If no block is made, the seed is still returned under its name, with no bytes.
    if (HGLOBAL block = glyphclip::MakeBlock(figures, nullptr)) {
        const auto* p = static_cast<const BYTE*>(GlobalLock(block));
        // The bytes are copied while the block is locked, since the pointer is no longer valid
        // after the unlock and free below.
        bytes.assign(p, p + GlobalSize(block));
        GlobalUnlock(block);
        GlobalFree(block);
    }
    return {{"three-figures", bytes}};
}
