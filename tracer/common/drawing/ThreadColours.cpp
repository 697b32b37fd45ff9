/*
 * Turns colour indexes into RGB values and keeps the GDI objects made from them, so drawing again
 * with the same index creates nothing new. Pens, brushes and the basic colour list take their
 * colours through ThreadIndexToRGB, while the palette reads the database directly. A pen, brush or
 * palette is first built aside and moved into its member only once it exists, so a failed creation
 * leaves the held state as it was.
 */
#include "tracer/common/drawing/ThreadColours.h"

#include "charts/ColData.h"

#include <algorithm>
#include <cstdlib>

CThreadColours::CThreadColours(const CColData& colours, int language)
    : m_colours(colours), m_japanese(language == 1041) {}

CThreadColours::~CThreadColours() = default;

COLORREF CThreadColours::ThreadIndexToRGB(int index) const {
    // NoColourIndex (94, or 65 at language 1041) is none of the fixed entries below, so a negative
    // index ends as a database lookup of id 95 or 66.
    if (index < 0)
        index = NoColourIndex();
    if (index == GridDotIndex())
        return RGB(128, 128, 128);
    if (index == LightGreyIndex())
        return RGB(192, 192, 192);
    if (index == WhiteIndex())
        return RGB(255, 255, 255);
    return m_colours.GetRGBValue(UINT(index) + 1);
}

CPen* CThreadColours::GetObjectPen(int width, int index) {
    if (m_pen && width == m_penWidth && index == m_penIndex)
        return m_pen.get();
    auto pen = std::make_unique<CPen>();
    const BOOL made = index < 0 ? pen->CreatePen(PS_DOT, 1, ThreadIndexToRGB(DottedIndex()))
                                : pen->CreatePen(PS_SOLID, width, ThreadIndexToRGB(index));
    // On failure the caller gets the pen of an earlier request, or null if there was none.
    if (!made)
        return m_pen.get();
    // This destroys the former pen, so a pointer from an earlier call is dead once another width
    // or index is asked for.
    m_pen = std::move(pen);
    m_penWidth = width;
    m_penIndex = index;
    ++m_pensMade;
    return m_pen.get();
}

CBrush* CThreadColours::GetObjectBrush(int index) {
    if (m_brush && index == m_brushIndex)
        return m_brush.get();
    auto brush = std::make_unique<CBrush>();
    if (!brush->CreateSolidBrush(ThreadIndexToRGB(index < 0 ? WhiteIndex() : index)))
        return m_brush.get();
    m_brush = std::move(brush);
    m_brushIndex = index;
    ++m_brushesMade;
    return m_brush.get();
}

void CThreadColours::InitThreadListDrawing() {
    FreeThreadListDrawing();
    const int count = m_japanese ? 65 : 94;
    m_basic.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        m_basic.push_back(ThreadIndexToRGB(i));
    m_listPen = std::make_unique<CPen>(PS_SOLID, 1, RGB(0, 0, 0));
    m_listBrush = std::make_unique<CBrush>(RGB(192, 192, 192));
}

void CThreadColours::FreeThreadListDrawing() {
    m_basic.clear();
    m_listPen.reset();
    m_listBrush.reset();
}

CPalette* CThreadColours::GetThreadPalette() {
    if (m_palette)
        return m_palette.get();
    const UINT last = m_colours.GetAllColorCount();
    if (last < 100)
        return nullptr;
    // A logical palette counts its entries in 16 bits.
    const UINT count = std::min<UINT>(last - 100 + 1, 0xFFFF);
    // LOGPALETTE already contains one entry, so the block has room for one more than count.
    const std::size_t bytes = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count;
    std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[bytes]);
    if (!block)
        return nullptr;
    auto* log = reinterpret_cast<LOGPALETTE*>(block.get());
    log->palVersion = 0x300;
    log->palNumEntries = WORD(count);
    for (UINT i = 0; i < count; ++i) {
        const COLORREF c = m_colours.GetRGBValue(100 + i);
        log->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    auto palette = std::make_unique<CPalette>();
    if (!palette->CreatePalette(log))
        return nullptr;
    m_palette = std::move(palette);
    return m_palette.get();
}
