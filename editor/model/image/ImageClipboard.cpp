/*
 * Carries a picture between a CEmbImage and the clipboard as a device-independent bitmap in a
 * global memory block, turning each failure into a small result code.
 */
#include "editor/model/image/ImageClipboard.h"

#include "editor/model/services/ClipboardAccess.h"
#include "shared/image/EmbImage.h"

int PasteImageFromClipboard(CEmbImage& image, IClipboardAccess& clipboard) {
    image.EnsureControl();
    if (!clipboard.IsFormatAvailable(IClipboardAccess::DibFormat))
        return 3;
    HGLOBAL data = nullptr;
    if (!clipboard.CopyBlock(IClipboardAccess::DibFormat, nullptr, &data))
        return 1;
    if (!data)
        return 1;
    // The picture takes a copy of the block.
    const int pasted = image.LoadFromDIB(data);
    GlobalFree(data);
    return pasted;
}

int CopyImageToClipboard(CEmbImage& image, IClipboardAccess& clipboard) {
    HGLOBAL dib = nullptr;
    if (image.CopyToDIB(&dib, 1) != 0)
        return 2;
    // The block is freed here only when PutBlock fails; after a success this function leaves it
    // alone.
    if (!clipboard.PutBlock(IClipboardAccess::DibFormat, dib, nullptr)) {
        GlobalFree(dib);
        return 2;
    }
    return 0;
}
