// CEmbThreadColArray: the design's thread list, one CEmbThreadCol per thread colour in the
// design's thread order. Designs store colours as indexes into it. Every program that exchanges
// designs compiles this same class.
#pragma once

#include "charts/EmbThreadCol.h"

class CEmbThreadColArray : public CArray<CEmbThreadCol, CEmbThreadCol&> {
public:
    ~CEmbThreadColArray() override = default;
};
