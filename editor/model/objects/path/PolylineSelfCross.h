// ChkPolylineSelfCross: whether an outline crosses itself. The document's offset outlines, the
// view's point editing and the outline objects all ask it; it lies with the outline objects,
// below the document and the view.
#pragma once

#include "geometry/PolylineBuf.h"
#include "geometry/Points.h"

// TRUE when two segments of the polyline, taken as closed (the last point joined to the first),
// meet: crossing or touching. Only a pair where one segment ends where the other starts is let
// pass, so neighbours never count, nor a closing segment of a polyline that repeats its first
// point. With three points or fewer, FALSE.
BOOL ChkPolylineSelfCross(const CPoints& polyline);
BOOL ChkPolylineSelfCross(const CPolylineBufI& polyline);
