// The small picture of the design page on the size page: the page or hoop drawn to scale in the
// preview area, filled with the page colour on the background colour, with the partial hoopings
// of a custom page. Pure functions of the page's settings and the area's size.
#pragma once

#include "editor/model/services/UserHoopInfo.h"

#include "platform/core/base/Rect.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <array>
#include <vector>

class CDC;

struct CPagePreviewSettings {
    int custom = 0;
    int sheetId = 0;
    int rotate = 0;
    UserHoopInfo userHoop;
    // In millimetres, or inches when inches is set.
    float customWidth = 200.0f;
    float customHeight = 200.0f;
    float overlap = 10.0f;
    bool inches = false;
    int partialHoopId = 0;
    int bkColor = 7;
    int pgColor = 19;
};

namespace PagePreview {

// Not custom, not a user hoop, and a hoop that may be turned.
bool Rotatable(const CPagePreviewSettings& page);
CRect HoopRect(const CPagePreviewSettings& page, const CRect& area);
std::array<CPoint, 8> OctagonPoints(const CPagePreviewSettings& page, const CRect& area);
CRect CustomPageRect(const CPagePreviewSettings& page, const CRect& area);
// Column and row from 1.
CRect PartialHoopRect(const CPagePreviewSettings& page, const CRect& area, int column, int row);
// The custom page's hoopings in drawing order, column by column.
std::vector<CRect> PartialHoopRects(const CPagePreviewSettings& page, const CRect& area);
// The system colour of the hooping outlines: 13, or 2 / 14 where the page's colours take it.
int TileColor(int bkColor, int pgColor);
// The picture of the hoop's frame drawn over a table hoop (0 for a custom page or a user hoop):
// 2000 upright or 2001 turned, 2004/2005 for hoop 2, 2006/2007 for hoop 3, 2008/2009 for family B.
UINT HoopFramePicture(const CPagePreviewSettings& page);
// The frame pictures' see-through colour.
constexpr COLORREF HoopFrameSeeThrough = RGB(0, 255, 255);
// The whole picture into the area's device context.
void Draw(CDC* dc, const CPagePreviewSettings& page, const CRect& area);
// The rectangle's outline, cut at the area's right and bottom.
void DrawClippedFrame(CDC* dc, const CRect& rect, const CRect& area);

} // namespace PagePreview
