// CThreadColours: the thread colours the tracing program draws with, by colour index (colour id
// - 1): the colour itself, one kept pen and one kept brush (made again only when asked for
// another width or index), the thread lists' drawing resources and the thread palette. One
// object, owned by the application; the engine reaches it through its program.
#pragma once

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Palette.h"
#include "platform/gdi/objects/Pen.h"

#include <memory>
#include <vector>

class CColData;

class CThreadColours {
public:
    // The Japanese edition (language 1041) has fewer basic colours, so its fixed entries lie
    // lower.
    CThreadColours(const CColData& colours, int language);
    CThreadColours(const CThreadColours&) = delete;
    CThreadColours& operator=(const CThreadColours&) = delete;
    ~CThreadColours();

    // The fixed indexes: the colour of an object without one, the dotted pen's, the grid's
    // dots, light grey and white.
    int NoColourIndex() const { return m_japanese ? 65 : 94; }
    int DottedIndex() const { return m_japanese ? 66 : 95; }
    int GridDotIndex() const { return m_japanese ? 67 : 96; }
    int LightGreyIndex() const { return m_japanese ? 68 : 97; }
    int WhiteIndex() const { return m_japanese ? 69 : 98; }

    // A negative index counts as NoColourIndex; the three fixed ones give mid grey, light grey
    // and white; any other the database's colour of id index + 1.
    COLORREF ThreadIndexToRGB(int index) const;
    // A solid pen of the thread's colour; a negative index a dotted one-pixel pen of the dotted
    // index's colour. The pen stays the object's.
    CPen* GetObjectPen(int width, int index);
    // A solid brush of the thread's colour; a negative index white.
    CBrush* GetObjectBrush(int index);
    int PensMade() const { return m_pensMade; }
    int BrushesMade() const { return m_brushesMade; }

    // The thread lists' resources: the basic colours (94, 65 in the Japanese edition), a black
    // pen and a light grey brush; made at start, freed at the end (or when the document empties).
    void InitThreadListDrawing();
    void FreeThreadListDrawing();
    bool HasThreadListDrawing() const { return m_listPen != nullptr; }
    const std::vector<COLORREF>& BasicColours() const { return m_basic; }
    CPen* ListPen() const { return m_listPen.get(); }
    CBrush* ListBrush() const { return m_listBrush.get(); }

    // The palette of the database's colours with ids from 100 on, made at the first call and
    // kept until DeleteThreadPalette; null when there are none.
    CPalette* GetThreadPalette();
    void DeleteThreadPalette() { m_palette.reset(); }

private:
    const CColData& m_colours;
    bool m_japanese;
    std::unique_ptr<CPen> m_pen;
    int m_penWidth = 0;
    int m_penIndex = 0;
    std::unique_ptr<CBrush> m_brush;
    int m_brushIndex = 0;
    int m_pensMade = 0;
    int m_brushesMade = 0;
    std::vector<COLORREF> m_basic;
    std::unique_ptr<CPen> m_listPen;
    std::unique_ptr<CBrush> m_listBrush;
    std::unique_ptr<CPalette> m_palette;
};
