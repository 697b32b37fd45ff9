/*
 * Defines the runtime-class support through which a CMorvSew can be created dynamically.
 */
#include "editor/objects/MorvSew.h"

IMPLEMENT_DYNCREATE(CMorvSew, CObject)
