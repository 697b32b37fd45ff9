// The background picture and the editor's clipboard: a picture pasted as the background (0, 1 when
// it cannot be read, 3 when the clipboard holds none) and the placed picture copied (0 or 2).
#pragma once

class CEmbImage;
class IClipboardAccess;

int PasteImageFromClipboard(CEmbImage& image, IClipboardAccess& clipboard);
int CopyImageToClipboard(CEmbImage& image, IClipboardAccess& clipboard);
