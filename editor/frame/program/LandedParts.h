#pragma once

#include "editor/frame/EditorParts.h"

CEditorParts LandedEditorParts();
// The document's numeric size, rotate and offset dialogs (LandedNumericDialogs.cpp).
void LandNumericDialogs(CEditorParts& parts);
// The print options dialog over the editing view, and the program's preview view class
// (LandedPrinting.cpp).
void LandPrinting(CEditorParts& parts);
const CRuntimeClass* EditorPreviewViewClass();
// The ribbon's font chooser (FontChooserPart.cpp).
void LandFontChooser(CEditorParts& parts);
