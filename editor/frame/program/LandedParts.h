#pragma once

#include "editor/frame/EditorParts.h"

CEditorParts LandedEditorParts();
// The document's numeric size, rotate and offset dialogs (LandedNumericDialogs.cpp).
void LandNumericDialogs(CEditorParts& parts);
// The ribbon's font chooser (FontChooserPart.cpp).
void LandFontChooser(CEditorParts& parts);
