/*
 * Writes design paths into one block of bytes and reads such a block back. Reading goes in two
 * passes: the first walks the bytes and puts each path through PathIsAcceptable, the second asks
 * isRegular about the paths. A malformed block is thus refused before the disk is touched. The
 * content is filled after both passes, so a refused block leaves it empty.
 */
#include "browser/files/DesignListBlock.h"

#include "platform/core/files/SystemPath.h"

#include <sys/stat.h>

// A cut of "/a" and "/b" for the clipboard gives 1, "/a", 0, "/b", 0, 0: eight bytes. An empty
// path would read back as the end of the list.
std::vector<std::uint8_t> MakeDesignListBlock(const std::vector<CString>& paths, DesignListForm form, BOOL cut) {
    std::vector<std::uint8_t> block;
    if (form == DesignListForm::Clipboard)
        block.push_back(cut ? 1 : 0);
    for (const CString& path : paths) {
        block.insert(block.end(), path.Std().begin(), path.Std().end());
        block.push_back(0);
    }
    block.push_back(0);
    return block;
}

bool IsRegularFilePath(const CString& path) {
    struct stat info {};
    return ::stat(ToSystemPath(path.GetString()).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

bool PathIsAcceptable(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.size() >= std::size_t(DesignPathLimit))
        return false;
    // No ".." part anywhere: a block never walks out of the folders it names.
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        // Parts are compared whole, so "/a/../b" is refused while "/a..b" passes.
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return path.back() != '/';
}

} // namespace

BOOL ReadDesignListBlock(const std::uint8_t* data, std::size_t size, DesignListForm form, DesignListContent& content,
                         const RegularFileTest& isRegular) {
    content = DesignListContent{};
    if (!data)
        return FALSE;
    std::size_t at = 0;
    BOOL cut = FALSE;
    if (form == DesignListForm::Clipboard) {
        if (size < 1)
            return FALSE;
        if (data[0] > 1)
            return FALSE;
        cut = data[0] == 1;
        at = 1;
    }
    std::vector<CString> paths;
    for (;;) {
        if (at >= size)
            return FALSE; // no double NUL inside the block
        // Bytes after this NUL are ignored.
        if (data[at] == 0)
            break; // the list's closing NUL
        std::size_t end = at;
        while (end < size && data[end] != 0)
            ++end;
        if (end >= size)
            return FALSE;
        const std::string path(reinterpret_cast<const char*>(data + at), end - at);
        if (!PathIsAcceptable(path))
            return FALSE;
        paths.emplace_back(path.c_str());
        at = end + 1;
    }
    if (paths.empty())
        return FALSE;
    // A null test function refuses the block as well.
    for (const CString& path : paths)
        if (!isRegular || !isRegular(path))
            return FALSE;
    content.cut = cut;
    content.paths = std::move(paths);
    return TRUE;
}
