// The background image's operation that drops call before its object lands in the view.
#include "editor/view/HoopdeskView.h"

// clang-format off
// The stand-in image is always empty: there is nothing to save, so nothing to cancel.
BOOL CHoopdeskView::QuerySaveBackgroundImage() { return TRUE; }
// clang-format on
