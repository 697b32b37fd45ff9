// Dashed lines of the printed work sheets, drawn with the context's current pen: dashes 30 units
// long every 40 from the first end, the last one cut at the second end.
#pragma once

class CDC;

void DrawDashedLineH(CDC* dc, int x0, int x1, int y);
void DrawDashedLineV(CDC* dc, int x, int y0, int y1);
