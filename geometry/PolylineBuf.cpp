// The two polyline buffers, and their crossing records, are compiled once here.
#include "geometry/PolylineBuf.h"

// The header declares these same instantiations extern, so other units rely on the bodies emitted
// here; dropping a line leaves their calls that aren't inlined unresolved at link time.
template class CNrtP<CPoint>;
template class CNrtP<CFPoint>;
template class CPolylineBuf<CPoint, int, CRect, CLLine>;
template class CPolylineBuf<CFPoint, float, CFRect, CFLine>;
template int CPolylineBufI::BezierTo<int>(int, int, int, int, int, int);
template int CPolylineBufF::GetVLineCrossPoints<float>(const CFPoint&, int*, CNrtP<CFPoint>**) const;
template int CPolylineBufF::GetLineCrossPoints<float>(const CFLine&, int*, CNrtP<CFPoint>**) const;

template <> void SerializeElements<CPolylineBufI>(CArchive&, CPolylineBufI*, INT_PTR) {
    // Raised before the archive or the count is looked at, so a call for zero elements throws too.
    AfxThrowNotSupportedException();
}

template <> void SerializeElements<CPolylineBufF>(CArchive&, CPolylineBufF*, INT_PTR) {
    AfxThrowNotSupportedException();
}
