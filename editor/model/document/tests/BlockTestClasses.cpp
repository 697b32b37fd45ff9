/*
 * Implements the serialization runtime classes of the three test objects, at schema 0.
 */
#include "BlockTestClasses.h"

IMPLEMENT_SERIAL(CBlockShape, CEmbPath, 0)
IMPLEMENT_SERIAL(CBlockText, CEmbNText, 0)
IMPLEMENT_SERIAL(CBlockPathText, CEmbNText, 0)
