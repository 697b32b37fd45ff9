// The question about saving the background image before another picture or design replaces it.
#include "editor/view/HoopdeskView.h"

// clang-format off
// Every picture the view takes in so far comes from a file, which keeps it: nothing is lost, so
// nothing is asked. Pictures from the clipboard or a scanner will need the question.
BOOL CHoopdeskView::QuerySaveBackgroundImage() { return TRUE; }
// clang-format on
