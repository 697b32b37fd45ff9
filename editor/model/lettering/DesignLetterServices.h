// The design's services as the letter figures see them: the view the design is shown in now
// (found through the document at each call, as the design objects find it) and the application.
#pragma once

#include "editor/model/services/DesignServices.h"
#include "shared/letters/LetterServices.h"

// Null for empty services.
CLetterServicesPtr DesignLetterServices(const CDesignServices& services);
