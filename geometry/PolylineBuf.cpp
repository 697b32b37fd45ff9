// The two polyline buffers, and their crossing records, are compiled once here.
#include "shared/PolylineBuf.h"

template class CNrtP<CPoint>;
template class CNrtP<CFPoint>;
template class CPolylineBuf<CPoint, int, CRect, CLLine>;
template class CPolylineBuf<CFPoint, float, CFRect, CFLine>;
