/*
 * Adds only run-time class information; the behaviour comes from CStatusBar.
 */
#include "platform/ui/toolbars/MFCStatusBar.h"

IMPLEMENT_DYNAMIC(CMFCStatusBar, CStatusBar)
