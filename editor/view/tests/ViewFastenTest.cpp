#include "editor/view/tests/EditStepFixture.h"
