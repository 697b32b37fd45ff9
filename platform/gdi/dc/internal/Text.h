// Fonts and text for the drawing layer: character sets to code pages, faces to installed
// families, logical fonts to Qt fonts. Internal to the drawing layer.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

#include <QFont>
#include <QString>

namespace GdiText {

// The code page in which text drawn with a font of that character set is written.
UINT CodePageForCharset(BYTE charSet);
QString FromBytes(const char* text, int count, UINT codePage);
QString FaceOf(const LOGFONTA& logFont);
// Text needs the application object of the window system (fonts come from its database).
bool Available();
// The installed family that draws a face: the face when installed, else the nearest by the
// classic substitutes and the pitch and family bits, else the system's general font.
QString ResolveFamily(const QString& face, BYTE pitchAndFamily);
// Forgets the families resolved so far (after fonts were added or removed).
void ForgetResolvedFamilies();
// The character that byte b of text in a symbol font draws: U+00b when the face has it, else the
// private-area U+F000 + b where symbol faces keep their glyphs.
QChar SymbolChar(const QFont& font, BYTE b);
// The font at device size; scaleX and scaleY are the mapping's device pixels per logical unit.
QFont MakeFont(const LOGFONTA& logFont, double scaleX, double scaleY, int dpiY);

} // namespace GdiText
