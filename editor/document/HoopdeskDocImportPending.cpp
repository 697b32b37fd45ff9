// The import of design files lands with its readers; until then nothing is imported.
#include "editor/document/HoopdeskDoc.h"

void CHoopdeskDoc::ImportFile(const CString&, CPoint*, int, CRect*) {}
