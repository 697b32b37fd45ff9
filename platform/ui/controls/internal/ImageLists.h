// Image lists behind their handles, and their pictures for the views that show them. Internal.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#include <QIcon>
#include <QImage>

#include <vector>

namespace ImageLists {
// The picture at index (transparent where the mask is set); null when there is none.
QImage Image(HIMAGELIST list, int index);
QIcon Icon(HIMAGELIST list, int index);
QSize ImageSize(HIMAGELIST list);
} // namespace ImageLists
