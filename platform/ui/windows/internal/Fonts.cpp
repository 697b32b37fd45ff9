/*
 * Builds a Qt font from a logical font, starting from the application's font and overriding it
 * field by field, so a handle that gives no logical font yields the application's font. A cell
 * height of 20 becomes int(20 * 0.8 + 0.5) = 16 pixels.
 */
#include "platform/ui/windows/internal/Fonts.h"

#include "platform/gdi/objects/Font.h"

#include <QApplication>

namespace Fonts {

QFont ToQFont(HFONT handle) {
    QFont font = QApplication::font();
    CFont* wrapper = handle ? CFont::FromHandle(handle) : nullptr;
    LOGFONT lf{};
    if (!wrapper || !wrapper->GetLogFont(&lf))
        return font;
    CString face(lf.lfFaceName);
    if (!face.IsEmpty()) {
        // Stays empty when resolving or converting the name throws, and the application font's
        // family is then kept.
        std::string utf8;
        try {
            utf8 = ResolveFontFace(face).ToUtf8();
        } catch (...) {
        }
        if (!utf8.empty())
            font.setFamily(QString::fromStdString(utf8));
    }
    // A negative height is the characters' height, a positive one the cell's.
    if (lf.lfHeight < 0)
        font.setPixelSize(-lf.lfHeight);
    else if (lf.lfHeight > 0)
        font.setPixelSize(std::max(1, int(lf.lfHeight * 0.8 + 0.5)));
    // A weight of 0 keeps the application font's; Qt accepts 1 to 1000.
    if (lf.lfWeight > 0)
        font.setWeight(QFont::Weight(std::clamp(int(lf.lfWeight), 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

HFONT DefaultGuiFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace Fonts
