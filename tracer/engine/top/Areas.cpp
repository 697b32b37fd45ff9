// Areas from the line network: every line drawn one pixel wide into a monochrome map of the page
// at 8 pixels a millimetre, everything connected to the border cleared, and a click into a white
// region traced into an area whose holes are its child areas.
#include "tracer/engine/top/Othc.h"

#include "tracer/engine/image/RegionTracer.h"

#include "platform/gdi/dc/DC.h"

#include <cstring>
#include <new>
#include <functional>

namespace {

// The stack of spans grows by this many entries at a time, not by doubling.
constexpr int kSpanBlock = 500;
// At 8 pixels a millimetre this side gives a map of about 8000 pixels, which fits the 16-bit
// coordinates of Span.
constexpr int kMaxPageSideMm = 1000;

// A run of columns left..right (both included) in a row; the fill looks next at row + direction,
// where direction is 1 or -1.
struct Span {
    int16_t row, left, right, direction;
};

// The highest bit of a byte is its leftmost pixel, and a set bit is white. For x = 10 this reads
// byte 1 and shifts by 5. There is no range check, so callers test x and y first.
bool BitAt(const uint8_t* bits, int stride, int x, int y) { return (bits[size_t(y) * stride + x / 8] >> (7 - x % 8)) & 1; }
void ClearBit(uint8_t* bits, int stride, int x, int y) { bits[size_t(y) * stride + x / 8] &= uint8_t(~(0x80 >> (x % 8))); }

} // namespace

// Clears the white pixels connected to the seed through their sides, not their corners, so a one
// pixel wide slanting line holds the fill back. The right and bottom of rect belong to it. A seed
// outside rect or on black changes nothing, touched included. Rows, not single pixels, go on an
// explicit stack, so a large region can't exhaust the call stack.
void COthc::SeedFillClear(int x, int row, uint8_t* bits, const RECT& rect, int stride, RECT* touched) {
    if (x < rect.left || x > rect.right || row < rect.top || row > rect.bottom || !BitAt(bits, stride, x, row))
        return;
    // touched is only widened, so the caller has to start it as an empty range. It covers the rows
    // looked at, which may include rows where nothing was cleared.
    if (touched) {
        touched->top = std::min<LONG>(touched->top, row);
        touched->bottom = std::max<LONG>(touched->bottom, row);
    }
    std::vector<Span> stack;
    stack.reserve(kSpanBlock);
    auto push = [&](int y, int l, int r, int dy) {
        // A span whose next row lies outside rect is dropped here, so the loop below can read row
        // y without testing it.
        if (y + dy < rect.top || y + dy > rect.bottom)
            return;
        if (stack.size() == stack.capacity())
            stack.reserve(stack.capacity() + kSpanBlock);
        stack.push_back(Span{int16_t(y), int16_t(l), int16_t(r), int16_t(dy)});
    };
    auto white = [&](int px, int py) { return BitAt(bits, stride, px, py); };
    // The second span is popped first and leads back to the seed's own row (row + 1 - 1). The
    // first covers the pixel under the seed, which the spans made from the seed's row going up
    // would leave out.
    push(row, x, x, 1);
    push(row + 1, x, x, -1);
    while (!stack.empty()) {
        const Span s = stack.back();
        stack.pop_back();
        const int dy = s.direction, y = s.row + dy, x1 = s.left, x2 = s.right;
        if (touched) {
            touched->top = std::min<LONG>(touched->top, y);
            touched->bottom = std::max<LONG>(touched->bottom, y);
        }
        int px = x1;
        // Goes left from the parent's first column. If px has not moved, the pixel at x1 is black
        // and there is no run to record yet.
        for (; px >= rect.left && white(px, y); --px)
            ClearBit(bits, stride, px, y);
        int l = 0;
        bool skip = px >= x1;
        if (!skip) {
            l = px + 1;
            // A run that reaches further left than its parent may lead round a corner, so the
            // overhang is also sent back the other way. With a parent of 10..20 and a run of
            // 5..25, columns 5..9 go back here and 21..25 go back below, while 5..25 goes on.
            if (l < x1)
                push(y, l, x1 - 1, -dy);
            px = x1 + 1;
        }
        do {
            if (!skip) {
                for (; px <= rect.right && white(px, y); ++px)
                    ClearBit(bits, stride, px, y);
                push(y, l, px - 1, dy);
                if (px > x2 + 1)
                    push(y, x2 + 1, px - 1, -dy);
            }
            skip = false;
            // Passes the black pixels under the parent to the next white one. Beyond x2 there is
            // no contact with the parent, so the search ends there.
            for (++px; px <= x2 && !white(px, y); ++px) {
            }
            l = px;
        } while (px <= x2);
    }
}

// Gives the sheet's rectangle in model units and its extent, from the custom or the standard
// sheet. A side over the limit returns false before the outputs are written, so callers set them
// to zero beforehand.
bool COthc::PageRect(int& left, int& top, int& width, int& height, CPoint& extent) const {
    if (m_page.GetCustomSheet()) {
        if (m_page.GetCustomWidth() > kMaxPageSideMm || m_page.GetCustomHeight() > kMaxPageSideMm)
            return false;
        m_page.GetCustomSheetExtent(&extent);
        m_page.GetSheetRectInModel(&height, &width, &left, &top);
    } else {
        if (m_page.GetEffectiveSheetWidth() > kMaxPageSideMm || m_page.GetEffectiveSheetHeight() > kMaxPageSideMm)
            return false;
        m_page.GetSheetExtent(&extent);
        m_page.GetStandardSheetRectInModel(&width, &left, &top, &height);
    }
    return extent.x > 0 && extent.y > 0;
}

// Turns a model point into half map pixels from the page's corner; callers double the result to
// get the pixel. With left = 0, x = 1000 gives 200 and so pixel 400, while x = 7 gives 1 and so
// pixel 2: after doubling, only even pixels are met. The 64-bit product can't overflow.
int COthc::ModelToMap(int* x, int* y) const {
    int left = 0, top = 0, w = 0, h = 0;
    CPoint extent;
    PageRect(left, top, w, h, extent);
    *x = int((int64_t(*x) - left) * 200 / 1000);
    *y = int((int64_t(*y) - top) * 200 / 1000);
    return 200;
}

// Makes the map with one bit a pixel and two pixels for each unit of the extent. A bitmap that
// can't be made leaves the pointer null, which the other methods take as "no map". A page that
// PageRect refuses is reported the same way as lack of memory.
int COthc::CreateRegionMap() {
    int left = 0, top = 0, w = 0, h = 0;
    CPoint extent;
    if (!PageRect(left, top, w, h, extent)) {
        ReportOutOfMemory();
        return 0;
    }
    m_bmRegionMap = std::make_unique<CBitmap>();
    if (!m_bmRegionMap->CreateBitmap(2 * extent.x, 2 * extent.y, 1, 1, nullptr)) {
        m_bmRegionMap.reset();
        ReportOutOfMemory();
        return 0;
    }
    return 1;
}

// Copies the bitmap's bits out and hands back its real row length, which is padded and so can
// exceed width / 8. The buffer has four zero rows after the picture.
bool COthc::MapBits(CBitmap& bitmap, std::vector<uint8_t>& bits, int& stride, int& width, int& height) {
    BITMAP info{};
    if (!bitmap.GetBitmap(&info))
        return false;
    stride = info.bmWidthBytes;
    width = info.bmWidth;
    height = info.bmHeight;
    bits.assign(size_t(stride) * size_t(height + 4), 0);
    bitmap.GetBitmapBits(DWORD(size_t(stride) * height), bits.data());
    return true;
}

// Leaves a set bit only where a pixel is enclosed by lines: the map starts white, the lines go in
// black, then all white reached from the border is cleared. Clicks and rebuilding rely on this, so
// it has to run after CreateRegionMap and before any of them.
void COthc::DrawRegionMap() {
    if (!m_bmRegionMap)
        return;
    int left = 0, top = 0, pw = 0, ph = 0;
    CPoint extent;
    PageRect(left, top, pw, ph, extent);
    const int mw = 2 * extent.x, mh = 2 * extent.y;
    {
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        CBitmap* old = mem.SelectObject(m_bmRegionMap.get());
        // The device may give back other values than the colours asked for, so black and white are
        // read back from a pixel. The whitening in between also removes the black test pixel.
        mem.SetPixel(0, 0, RGB(0, 0, 0));
        m_crMapBlack = mem.GetPixel(0, 0);
        mem.PatBlt(0, 0, mw, mh, WHITENESS);
        m_crMapWhite = mem.GetPixel(0, 0);
        // The points come at 400 pixels for 1000 model units, so the origin is scaled by 0.4 as
        // well and the page's corner falls on pixel 0, 0.
        mem.SetWindowOrg(int(left * 0.4), int(top * 0.4));
        // The map's size turned back into model units (400 pixels are 1000 units), for leaving out
        // entries that don't meet the page.
        const RECT page{left, top, left + int(int64_t(mw) * 1000 / 400), top + int(int64_t(mh) * 1000 / 400)};
        mem.SelectStockObject(BLACK_PEN);
        // Walks the siblings through next and goes down into each child. The guard ends the walk
        // if the links form a ring.
        std::function<void(TraceItem*)> drawLines = [&](TraceItem* item) {
            for (int guard = 0; item && guard < 10000000; item = item->next, ++guard) {
                if (LineItem* line = AsLine(item); line && line->points && !line->points->empty()) {
                    int n = 0;
                    std::vector<CPoint> pts =
                        NewUserPoints(line->points.get(), line->frame, line->scaleX, line->scaleY, 400, n);
                    if (n >= 1) {
                        mem.Polyline(pts.data(), n);
                        if (n >= 2) {
                            // GDI leaves out the last pixel of a polyline. Drawing back from the
                            // last point sets it; a gap there would let the fill leak out of a
                            // closed region.
                            mem.MoveTo(pts[size_t(n - 1)]);
                            mem.LineTo(pts[size_t(n - 2)]);
                        }
                    }
                }
                if (item->child)
                    drawLines(item->child);
            }
        };
        CObjlst& step = Step();
        for (int i = 0; i < step.GetCount(); ++i) {
            const ObjectEntry& e = step.Entry(i);
            if (e.IsDeleted() || !e.item || !ExtentMeetsRect(e.item, page))
                continue;
            // Only the entry's own tree of lines: its list neighbours are entries of their own.
            TraceItem* item = e.item;
            if (LineItem* line = AsLine(item); line && line->points && !line->points->empty()) {
                int n = 0;
                std::vector<CPoint> pts =
                    NewUserPoints(line->points.get(), line->frame, line->scaleX, line->scaleY, 400, n);
                if (n >= 1) {
                    mem.Polyline(pts.data(), n);
                    if (n >= 2) {
                        mem.MoveTo(pts[size_t(n - 1)]);
                        mem.LineTo(pts[size_t(n - 2)]);
                    }
                }
            }
            if (item->child)
                drawLines(item->child);
        }
        // The map is taken out of the device context before the context is destroyed and before
        // the bits are read below.
        mem.SelectObject(old);
    }
    std::vector<uint8_t> bits;
    int stride = 0, w = 0, h = 0;
    if (!MapBits(*m_bmRegionMap, bits, stride, w, h))
        return;
    const RECT all{0, 0, w - 1, h - 1};
    // Seeds along the top and bottom rows. The bit is tested first, so border pixels that an
    // earlier fill cleared cost no further call.
    for (int x = w - 1; x >= 0; --x) {
        if (BitAt(bits.data(), stride, x, 0))
            SeedFillClear(x, 0, bits.data(), all, stride);
        if (BitAt(bits.data(), stride, x, h - 1))
            SeedFillClear(x, h - 1, bits.data(), all, stride);
    }
    // The same for the side columns, without the corner rows done above. Column w - 2 is seeded
    // too, so white that only ink in the last column parts from the edge is cleared as well.
    for (int row = h - 2; row >= 1; --row) {
        if (BitAt(bits.data(), stride, 0, row))
            SeedFillClear(0, row, bits.data(), all, stride);
        if (w >= 2 && BitAt(bits.data(), stride, w - 2, row))
            SeedFillClear(w - 2, row, bits.data(), all, stride);
        if (BitAt(bits.data(), stride, w - 1, row))
            SeedFillClear(w - 1, row, bits.data(), all, stride);
    }
    // The bitmap gets the cleared bits back, so it and m_mapBits hold the same picture.
    m_bmRegionMap->SetBitmapBits(DWORD(size_t(stride) * h), bits.data());
    // The map's bits stay at hand for the clicks that follow.
    m_mapBits = std::move(bits);
    m_nMapStride = stride;
    m_nMapWidth = w;
    m_nMapHeight = h;
}

// Returns 1 for a point in an enclosed region that no fill has taken yet. A point on a line, in
// the open, off the map or without a map gives 0.
int COthc::IsInsideFreeRegion(int x, int y) {
    if (!m_bmRegionMap || m_mapBits.empty())
        return 0;
    ModelToMap(&x, &y);
    x *= 2;
    y *= 2;
    if (x < 0 || y < 0 || x >= m_nMapWidth || y >= m_nMapHeight)
        return 0;
    return BitAt(m_mapBits.data(), m_nMapStride, x, y) ? 1 : 0;
}

// Fills the region in a copy and keeps the difference in m_regionBits; m_mapBits stays as it was,
// so the region remains free. A black point also returns 1 but with an empty region, which is why
// BuildAreaAt asks IsInsideFreeRegion first.
int COthc::IsolateRegion(int x, int y) {
    if (!m_bmRegionMap || m_mapBits.empty())
        return 0;
    const int stride = m_nMapStride, w = m_nMapWidth, h = m_nMapHeight;
    ModelToMap(&x, &y);
    x *= 2;
    y *= 2;
    if (x < 0 || y < 0 || x >= w || y >= h)
        return 0;
    std::vector<uint8_t> a(m_mapBits);
    // An empty range, top = h and bottom = -1, so the first row the fill meets sets both ends.
    RECT touched{0, h, 0, -1};
    SeedFillClear(x, y, a.data(), RECT{0, 0, w - 1, h - 1}, stride, &touched);
    // The pixels the fill changed are the region's.
    m_regionBits.assign(a.size(), 0);
    // A map byte of 11110000 that the fill turned into 11000000 gives 00110000, just the pixels
    // cleared. Rows outside the range are equal in both and stay zero.
    for (int r = std::max<int>(0, touched.top); r <= std::min<int>(h - 1, touched.bottom); ++r)
        for (size_t i = size_t(r) * stride, e = i + size_t(stride); i < e; ++i)
            m_regionBits[i] = uint8_t(a[i] ^ m_mapBits[i]);
    m_nRegionTop = int(touched.top);
    m_nRegionBottom = int(touched.bottom);
    return 1;
}

// Expands the isolated region to one byte a pixel, bottom row first. The memory stays with
// m_traceBuf, and a buffer not yet released makes this return null, so FreeTraceBuffer has to come
// between two calls.
uint8_t* COthc::RegionToByteBuffer(int* stride, int* rows, float* zero, int* firstRow) {
    if (!m_traceBuf.empty() || m_regionBits.empty())
        return nullptr;
    const int b = m_nMapStride, w = m_nMapWidth, h = m_nMapHeight;
    const uint8_t* bits = m_regionBits.data();
    int first = -1, last = -1;
    auto rowHasBits = [&](int r) {
        for (int i = 0; i < b; ++i)
            if (bits[size_t(r) * b + i])
                return true;
        return false;
    };
    // Rows counted from the bottom; only the rows the fill touched can hold region pixels.
    const int top = std::max(0, m_nRegionTop), bottom = std::min(h - 1, m_nRegionBottom);
    for (int r = bottom; r >= top; --r)
        if (rowHasBits(r)) {
            const int fromBottom = h - 1 - r;
            if (first < 0)
                first = fromBottom;
            last = fromBottom;
        }
    if (first < 0)
        return nullptr;
    // Two empty rows before the region and two after it. With h = 100 and a region in rows 20..30,
    // first is 69 and last 79, which gives 15 rows with the region in 2..12; growing by one pixel
    // still leaves an empty row at each end.
    const int rowCount = last - first + 5;
    try {
        m_traceBuf.assign(size_t(w) * size_t(rowCount), 0);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return nullptr;
    }
    for (int fromBottom = first; fromBottom <= last; ++fromBottom) {
        const int r = h - 1 - fromBottom;
        uint8_t* out = m_traceBuf.data() + size_t(2 + fromBottom - first) * w;
        for (int i = 0; i < b; ++i) {
            const uint8_t byte = bits[size_t(r) * b + i];
            if (!byte)
                continue;
            // The column test keeps a row's padding bits from being written into the next row.
            for (int k = 0; k < 8; ++k)
                if (((byte >> (7 - k)) & 1) && i * 8 + k < w)
                    out[i * 8 + k] = 1;
        }
    }
    *stride = w;
    *rows = rowCount;
    *zero = 0.0f;
    *firstRow = first;
    return m_traceBuf.data();
}

// Widens the region by one pixel on every side, corners included, so that it takes in the one
// pixel wide line around it; a single pixel becomes a 3 by 3 block. Regions on both sides of a
// line each cover it.
void COthc::GrowRegion(uint8_t* buffer, int stride, int rows) {
    if (stride <= 0 || rows <= 0)
        return;
    std::vector<uint8_t> copy(static_cast<size_t>(stride));
    for (int r = 0; r < rows; ++r) {
        uint8_t* row = buffer + size_t(r) * stride;
        // The row is read from a copy, since a pixel just set at x + 1 would otherwise spread on
        // to the row's end.
        std::memcpy(copy.data(), row, size_t(stride));
        for (int x = 1; x <= stride - 2; ++x)
            if (copy[size_t(x)]) {
                row[x - 1] = 1;
                row[x + 1] = 1;
            }
    }
    // The vertical pass reads the picture after the horizontal one, row by row.
    const std::vector<uint8_t> after(buffer, buffer + size_t(stride) * size_t(rows));
    for (int r = 1; r <= rows - 2; ++r) {
        const uint8_t* src = after.data() + size_t(r) * stride;
        uint8_t* above = buffer + size_t(r - 1) * stride;
        uint8_t* below = buffer + size_t(r + 1) * stride;
        for (int x = 0; x < stride; ++x)
            if (src[x]) {
                above[x] = 1;
                below[x] = 1;
            }
    }
}

// Turns one contour, outer or hole, into an area item. Fewer than three points enclose nothing:
// the item is freed and null returned. Kind 0 makes a hole start out open, as AreaHoldsPoint reads
// it.
AreaItem* COthc::MakeContourArea(const RegionItem& contour) {
    AreaItem* area = NewAreaItem();
    if (!area)
        return nullptr;
    area->tag1 = contour.reserved;
    CFRect bounds;
    area->points = ConvertTracedContour(bounds, contour.points);
    if (!area->points || area->points->size() < 3) {
        FreeItem(area);
        return nullptr;
    }
    area->frame = bounds;
    area->extent = MakeFrame(bounds.left - 1.5f, bounds.top - 1.5f, bounds.right + 1.5f, bounds.bottom + 1.5f);
    ShiftPoints(*area->points, bounds.left, bounds.top);
    area->regionColour = -1;
    area->regionSew.regionKind = 0;
    return area;
}

// Uses the first contour as the outline and its chain of holes as children. The caller owns the
// result, holes included.
AreaItem* COthc::CreateAreaFromContours(const RegionItem* contours) {
    if (!contours)
        return nullptr;
    AreaItem* area = MakeContourArea(contours[0]);
    if (!area)
        return nullptr;
    TraceItem* last = nullptr;
    int guard = 0;
    for (const RegionItem* h = contours[0].firstHole; h && guard < 1000000; h = h->nextHole, ++guard) {
        AreaItem* hole = MakeContourArea(*h);
        // A hole too small to become an area is passed over; last still points to the one linked
        // before it, so the list has no gap.
        if (!hole)
            continue;
        hole->parent = area;
        if (!last) {
            area->child = hole;
        } else {
            last->next = hole;
            hole->prev = last;
        }
        last = hole;
    }
    return area;
}

// Runs a click through the whole chain: isolate, expand, grow, follow, convert. The area returned
// belongs to the caller and is not in the model yet, and the region stays free in the map. Null
// means there was no free region or a step failed.
AreaItem* COthc::BuildAreaAt(int x, int y) {
    if (!IsInsideFreeRegion(x, y) || !IsolateRegion(x, y))
        return nullptr;
    int stride = 0, rows = 0, firstRow = 0;
    float zero = 0.0f;
    uint8_t* buffer = RegionToByteBuffer(&stride, &rows, &zero, &firstRow);
    m_regionBits.clear();
    if (!buffer)
        return nullptr;
    GrowRegion(buffer, stride, rows);
    const int size[2] = {m_nMapWidth, m_nMapHeight};
    // The buffer begins near the region's lowest row, not the map's, so its row offset goes in
    // with the full map size. This has to be set before the contours are converted.
    m_page.SetImageTransform(size, 50.0f, 0.5f, 1, firstRow - 1);
    COlza follower(m_progress);
    follower.Begin(buffer, stride, rows, 2, 1);
    AreaItem* area = nullptr;
    // One call is enough, as the buffer holds a single connected region. The area is built before
    // FreeItems releases the contours it reads.
    if (follower.NextRegion() >= 1)
        area = CreateAreaFromContours(follower.Items());
    follower.FreeItems();
    follower.End();
    FreeTraceBuffer();
    if (!area)
        return nullptr;
    area->regionColour = -1;
    area->lineColour = -1;
    // The click is kept in model units; RebuildRegions finds the region again from it after the
    // lines have changed.
    area->seedPoint = CPoint(x, y);
    area->lineSew.kind = 0;
    area->regionSew.regionKind = 0;
    area->regionSew.cCircleCenterX = area->regionSew.radialCenterX =
        Round((double(area->frame.left) + area->frame.right) / 2.0);
    area->regionSew.cCircleCenterY = area->regionSew.radialCenterY =
        Round((double(area->frame.top) + area->frame.bottom) / 2.0);
    return area;
}

// Marks the region as taken by clearing it in the bits and the bitmap alike, so IsInsideFreeRegion
// gives 0 for it from then on. A point on black changes nothing.
void COthc::FillRegionInMap(int x, int y) {
    if (!m_bmRegionMap || m_mapBits.empty())
        return;
    ModelToMap(&x, &y);
    x *= 2;
    y *= 2;
    if (x < 0 || y < 0 || x >= m_nMapWidth || y >= m_nMapHeight)
        return;
    SeedFillClear(x, y, m_mapBits.data(), RECT{0, 0, m_nMapWidth - 1, m_nMapHeight - 1}, m_nMapStride);
    m_bmRegionMap->SetBitmapBits(DWORD(size_t(m_nMapStride) * m_nMapHeight), m_mapBits.data());
}

// The cheap frame test comes before the outline test. Holes of kind 0 are cut out, while a hole
// that was filled counts as part of the area.
int COthc::AreaHoldsPoint(const AreaItem* area, int x, int y) {
    if (!area || !(x >= area->frame.left && x < area->frame.right && y >= area->frame.top && y < area->frame.bottom))
        return 0;
    if (!AreaContainsPoint(area, x, y))
        return 0;
    int guard = 0;
    for (const TraceItem* h = area->child; h && guard < 1000000; h = h->next, ++guard) {
        const AreaItem* hole = AsArea(h);
        if (hole && hole->regionSew.regionKind == 0 && x >= hole->frame.left && x < hole->frame.right &&
            y >= hole->frame.top && y < hole->frame.bottom && AreaContainsPoint(hole, x, y))
            return 0;
    }
    return 1;
}

int COthc::FindAreaContaining(int x, const std::vector<AreaItem*>& list, int y) {
    for (const AreaItem* a : list)
        if (AreaHoldsPoint(a, x, y))
            return 1;
    return 0;
}

// Switches the first hole under the point and returns 1, or 0 if there is none. An open hole takes
// the area's present colour and kind and remembers the point; a filled one goes back to open with
// the seed -1, -1.
int COthc::ToggleHoleAt(AreaItem* area, int x, int y) {
    if (!area)
        return 0;
    int guard = 0;
    for (TraceItem* h = area->child; h && guard < 1000000; h = h->next, ++guard) {
        AreaItem* hole = AsArea(h);
        if (!hole || !(x >= hole->frame.left && x < hole->frame.right && y >= hole->frame.top && y < hole->frame.bottom) ||
            !AreaContainsPoint(hole, x, y))
            continue;
        if (hole->regionSew.regionKind != 0) {
            hole->regionColour = -1;
            hole->seedPoint = CPoint(-1, -1);
            hole->regionSew.regionKind = 0;
        } else {
            hole->regionColour = area->regionColour;
            hole->regionSew.regionKind = area->regionSew.regionKind;
            hole->seedPoint = CPoint(x, y);
        }
        return 1;
    }
    return 0;
}

// Repeats on the new area the clicks that filled holes in the old one. As this toggles, the new
// holes still have to be open, and the new area must already carry its colour and kind.
void COthc::CopyHoleStates(const AreaItem* oldArea, AreaItem* newArea) {
    if (!oldArea || !newArea)
        return;
    int guard = 0;
    for (const TraceItem* h = oldArea->child; h && guard < 1000000; h = h->next, ++guard)
        if (const AreaItem* hole = AsArea(h); hole && !(hole->seedPoint.x == -1 && hole->seedPoint.y == -1))
            ToggleHoleAt(newArea, hole->seedPoint.x, hole->seedPoint.y);
}

// An empty buffer is what lets RegionToByteBuffer run again. Clearing keeps the capacity, so the
// next click can reuse the memory.
void COthc::FreeTraceBuffer() { m_traceBuf.clear(); }

void COthc::ReleaseRegionMap() {
    FreeTraceBuffer();
    m_bmRegionMap.reset();
    m_regionBits.clear();
    m_mapBits.clear();
    m_nMapStride = m_nMapWidth = m_nMapHeight = 0;
}

// Makes the map afresh from the present lines, then either rebuilds the areas from their seeds or
// keeps them and marks their regions as taken. If the map can't be made, it returns 0 with the
// areas untouched but the old map gone.
int COthc::RebuildRegions(bool keepAttributes) {
    ReleaseRegionMap();
    if (!CreateRegionMap())
        return 0;
    DrawRegionMap();
    // Areas are freed for good below, so the history, marks and other view state are dealt with
    // first.
    CollapseHistory();
    ClearMarks();
    ResetViewState();
    ResetAttributeTarget();
    CObjlst& step = Step();
    if (keepAttributes) {
        std::vector<AreaItem*> made;
        made.reserve(64);
        // Goes from the last entry down, so a removal can't shift entries still to be visited.
        for (int i = step.GetCount() - 1; i >= 0; --i) {
            const ObjectEntry& e = step.Entry(i);
            AreaItem* old = AsArea(e.item);
            if (e.IsDeleted() || !old)
                continue;
            const CPoint seed = old->seedPoint;
            AreaItem* area = nullptr;
            // When a removed line joins two regions, both old seeds fall into one. The entry with
            // the higher index gets the new area and the other is dropped; the list of areas made
            // decides this, as the map isn't marked here.
            if (seed.x >= 0 && seed.y >= 0 && !FindAreaContaining(seed.x, made, seed.y))
                area = BuildAreaAt(seed.x, seed.y);
            if (area) {
                // Colour and kind come before CopyHoleStates, which fills the holes with the new
                // area's values.
                area->regionColour = old->regionColour;
                area->regionSew = old->regionSew;
                for (INT_PTR s = 0; s < old->stamps.GetSize(); ++s)
                    area->stamps.Add(old->stamps[s]);
                CopyHoleStates(old, area);
                // The new area takes the old one's index, so its place among the entries is kept.
                ReplaceItemInCurrentStep(i, area);
                made.push_back(area);
            } else {
                // The seed now lies on a line, in the open or in an area already made, or the area
                // had no seed.
                step.RemoveEntry(i);
            }
            // Freed last, after its attributes, stamps and hole seeds have been read and the step
            // holds it no more.
            FreeItem(old);
        }
    } else {
        for (int i = step.GetCount() - 1; i >= 0; --i) {
            const ObjectEntry& e = step.Entry(i);
            AreaItem* area = AsArea(e.item);
            if (e.IsDeleted() || !area)
                continue;
            // Without a seed the region can't be found in the map, so the area goes; the others
            // keep their outline and only have their region marked.
            if (area->seedPoint.x < 0 || area->seedPoint.y < 0) {
                step.RemoveEntry(i);
                FreeItem(area);
            } else {
                FillRegionInMap(area->seedPoint.x, area->seedPoint.y);
            }
        }
    }
    return 1;
}
