#include "platform/core/files/SystemPath.h"

#include "platform/core/strings/CodePage.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>

std::string ToSystemPath(const char* name) {
    auto utf8 = CodePage::ToUtf8(name ? name : "");
    if (!utf8)
        AfxThrowFileException(CFileException::badPath, -1, CString(name));
    // After conversion a 0x5C byte can only be a backslash, never the trail byte of a character.
    std::replace(utf8->begin(), utf8->end(), '\\', '/');
    return *utf8;
}

CString FromSystemPath(const std::string& path) {
    auto bytes = CodePage::FromUtf8(path);
    if (!bytes)
        AfxThrowFileException(CFileException::badPath, -1, CString("(a name the code page cannot hold)"));
    return CString(std::move(*bytes));
}
