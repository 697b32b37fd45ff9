#pragma once

#include "editor/frame/EditorParts.h"

CEditorParts LandedEditorParts();
