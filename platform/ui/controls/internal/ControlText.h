// Texts of controls: positions counted in bytes of the code page (as the programs count them)
// against positions in the widget's text, and the line breaks of multi-line edits, which the
// programs see as "\r\n". Internal.
#pragma once

#include "platform/core/strings/String.h"

#include <QString>

namespace ControlText {

// The bytes one character takes in the code page (a line break of a multi-line text: two).
int BytesOf(QChar c, bool crlf);
int CharToByte(const QString& text, int position, bool crlf);
int ByteToChar(const QString& text, int bytes, bool crlf);
// The program's text for the widget: "\r\n" becomes a line break.
QString ToWidget(const char* text, bool crlf);
CString FromWidget(const QString& text, bool crlf);
// Copies text into a buffer of maxCount bytes (cut to fit, terminated); the bytes copied.
int CopyOut(const CString& text, char* buffer, int maxCount);

} // namespace ControlText
