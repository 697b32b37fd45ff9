// The reduced reading of pictures too large to hold: a picture of w x h pixels becomes one of
// ceil(w / k) x ceil(h / k), each pixel the mean of its k x k box of the file's pixels (the boxes
// of the last column and row hold what is left). The file's rows are read one at a time into
// buffers of one row, so the whole picture is never held. The file's records have been walked
// before (PictureFiles.cpp): the sizes are within the file.
#pragma once

#include "platform/imaging/PictureFiles.h"

#include <QImage>

namespace ReducedPictures {

// A non-interlaced PNG: its data chunks inflated as they come and each row unfiltered against
// the one before it. An interlaced one is too large; rows that end before the last is whole are
// damage.
PictureFiles::Fault ReadPng(const unsigned char* data, qsizetype size, int factor, QImage& image);
// A BMP of rows as they are (1 to 32 bits, with or without bit fields); a run-length coded one is
// too large.
PictureFiles::Fault ReadBmp(const unsigned char* data, qsizetype size, int factor, QImage& image);

} // namespace ReducedPictures
