// The frame's answer to the editing view's name drop command: the name drop list dialog over the
// editing view's document, modal on the main frame, with the frame's link program, progress
// window and sewing-order window behind it.
#pragma once

void RunViewNameDropListDialog();
