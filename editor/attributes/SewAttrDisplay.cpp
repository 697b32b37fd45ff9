/*
 * Holds two program-wide switches, both FALSE until other code sets them.
 */
#include "editor/attributes/SewAttrDisplay.h"

BOOL g_bInchUnit = FALSE;
BOOL g_bSewAttrExpert = FALSE;
