/*
 * Ties each added font file to an object that removes it again at the latest in its destructor. A
 * path that is not empty means that one font is added and still has to be removed.
 */
#include "editor/ui/dialogs/montage/EmbedFont.h"

#include "platform/gdi/objects/Font.h"

#include <QFileInfo>

CEmbedFont::~CEmbedFont() {
    Uninstall();
}

BOOL CEmbedFont::Install(const CString& folder, const CString& name, const CString& family) {
    Uninstall();
    CString path = folder;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/')
        path += "/";
    path += name + ".ttf";
    if (!QFileInfo(QString::fromUtf8(path.GetString())).isFile())
        return FALSE;
    if (AddFontResourceEx(path, FR_PRIVATE, nullptr) == 0)
        return FALSE;
    // The face can be looked up only once the file is added, so a failed check has to take the
    // file out again.
    if (!IsFontFaceInstalled(family)) {
        RemoveFontResourceEx(path, FR_PRIVATE, nullptr);
        return FALSE;
    }
    m_strPath = path;
    return TRUE;
}

void CEmbedFont::Uninstall() {
    if (m_strPath.IsEmpty())
        return;
    RemoveFontResourceEx(m_strPath, FR_PRIVATE, nullptr);
    m_strPath.Empty();
}

CString CFaceFonts::FaceName(int number) {
    CString face;
    face.Format("DI Revi D%o", number);
    return face;
}

BOOL CFaceFonts::InstallAll(const CString& folder) {
    for (int i = 0; i < kCount; ++i) {
        CString name;
        name.Format("hd5face%d", i + 1);
        // After a failure the fonts already added stay until UninstallAll or destruction.
        if (!m_Fonts[size_t(i)].Install(folder, name, FaceName(i + 1)))
            return FALSE;
    }
    return TRUE;
}

void CFaceFonts::UninstallAll() {
    for (CEmbedFont& font : m_Fonts)
        font.Uninstall();
}
