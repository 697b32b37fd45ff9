/*
 * Both display switches start clear, which gives millimetres and beginner mode.
 */
#include "editor/attributes/panels/SewAttrDisplay.h"

BOOL g_bInchUnit = FALSE;
BOOL g_bSewAttrExpert = FALSE;
