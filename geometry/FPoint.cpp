#include "geometry/FPoint.h"

IMPLEMENT_DYNAMIC(CFPoints, CObject)
