/*
 * Puts the programs' module and string calls on top of ResourceModules, which keeps the libraries
 * and does the searching. Texts come from there as UTF-8 and pass through UTF-16 into the
 * program's code page, in AfxLoadString and LoadString alike. Setting the resource handle, or
 * loading a string with AfxLoadString, also installs LoadResourceString as the string layer's
 * loader. The AfxFormatString functions load their pattern by id and leave the replacing to
 * AfxFormatStrings.
 */
#include "platform/resources/ResourceStrings.h"

#include "platform/resources/ResourceModules.h"

#include "platform/core/strings/CodePage.h"
#include "platform/gdi/qt/QtBridge.h"

#include <algorithm>
#include <cstring>

namespace {

// The result is the found flag and not the text, so a string that exists but is empty still counts
// as loaded.
bool LoadResourceString(UINT id, CString& out) {
    bool found = false;
    out = AfxLoadString(id, &found);
    return found;
}

using ResourceModules::IdOf;

} // namespace

HINSTANCE LoadLibrary(LPCTSTR name) {
    return ResourceModules::Load(name);
}

BOOL FreeLibrary(HINSTANCE module) {
    return ResourceModules::Free(module) ? TRUE : FALSE;
}

HINSTANCE AfxGetInstanceHandle() {
    return ResourceModules::Program();
}

HINSTANCE AfxGetResourceHandle() {
    return ResourceModules::Current();
}

void AfxSetResourceHandle(HINSTANCE module) {
    ResourceModules::SetCurrent(module);
    SetStringResourceLoader(&LoadResourceString);
    // CBitmap::LoadBitmap reads the libraries from here on, headless programs too.
    SetBitmapResourceLoader([](UINT id, const char* name) {
        if (name)
            return ResourceModules::NamedBitmap(name);
        return ResourceModules::Picture(ResourceModules::PictureKind::Bitmap, id);
    });
}

HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR) {
    const UINT id = IdOf(name);
    for (ResourceModules::Module* m : ResourceModules::SearchOrder(nullptr)) {
        const Res::Library& l = m->library;
        // A match is answered by a handle, so the module is compared with those behind the current
        // and the program's handles; when it is neither, the search goes on.
        if (l.dialogs.count(id) || l.menus.count(id) || l.icons.count(id) || l.bitmaps.count(id) ||
            l.cursors.count(id) || l.accelerators.count(id) || l.strings.count(id))
            for (HINSTANCE h : {ResourceModules::Current(), ResourceModules::Program()})
                if (ResourceModules::Find(h) == m)
                    return h;
    }
    return AfxGetResourceHandle();
}

CString AfxLoadString(UINT id, bool* found) {
    SetStringResourceLoader(&LoadResourceString);
    const std::string* text = ResourceModules::String(id);
    if (found)
        *found = text != nullptr;
    if (!text)
        return CString();
    return CString(CodePage::FromUtf16Lossy(CodePage::ToUtf16Lossy(*text, 65001)));
}

int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int maxCount) {
    const std::string* text = ResourceModules::String(id, module);
    if (!text || !buffer || maxCount <= 0)
        return 0;
    const std::string bytes = CodePage::FromUtf16Lossy(CodePage::ToUtf16Lossy(*text, 65001));
    // One byte is kept for the closing zero: with maxCount 4, "Hello" gives n = 3 and the buffer
    // holds "Hel".
    const int n = std::min(maxCount - 1, int(bytes.size()));
    std::memcpy(buffer, bytes.data(), size_t(n));
    buffer[n] = '\0';
    return n;
}

void AfxFormatStrings(CString& out, LPCTSTR format, LPCTSTR const* args, int count) {
    // Emptied before the pattern is read, so neither format nor an argument may point into out.
    out.Empty();
    if (!format)
        return;
    for (const char* p = format; *p; ++p) {
        // A marker without an argument is dropped: with the one argument "x", "%1 of %2" gives "x
        // of ". Other percent signs are copied, as in "50%".
        if (*p == '%' && p[1] >= '1' && p[1] <= '9') {
            const int index = p[1] - '1';
            if (index < count && args[index])
                out += args[index];
            ++p;
        } else {
            out += *p;
        }
    }
}

void AfxFormatString1(CString& out, UINT id, LPCTSTR arg1) {
    const CString format = AfxLoadString(id);
    AfxFormatStrings(out, format, &arg1, 1);
}

void AfxFormatString2(CString& out, UINT id, LPCTSTR arg1, LPCTSTR arg2) {
    const CString format = AfxLoadString(id);
    LPCTSTR args[] = {arg1, arg2};
    AfxFormatStrings(out, format, args, 2);
}
