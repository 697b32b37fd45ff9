// What a letter of a text object hands to an outline object made from the letter's contour, so
// that the outline looks like the letter: its two mirror flags and its sewing (switches, kinds,
// colours and attribute values).
#pragma once

#include "editor/model/objects/base/PathAttributes.h"

struct CLetterSewing {
    BOOL m_bHMirror = FALSE;
    BOOL m_bVMirror = FALSE;
    CPathSewing m_Sewing;
};
