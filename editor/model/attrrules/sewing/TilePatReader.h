// The editor reads the pattern maker's files through the stitch library's reader, in the editor's
// profile (CTilePatReader).
#pragma once

#include "stitch/patterns/PatternFile.h"
