// The tools' smooth sections are the letter library's section arcs, which both font programs use.
#pragma once

#include "shared/letters/SectionArcs.h"
