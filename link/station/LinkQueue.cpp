/*
 * Builds the queue of a folder from two sources, the names in its list and the design files found
 * in the directory, and puts both through the same look at the disk. Look stats a file without
 * following a link and reads its first bytes, so an entry tells how the file stood at that moment
 * and may be out of date right after. Nothing is kept between calls, and this code takes no lock
 * of its own.
 */
#include "link/station/LinkQueue.h"

#include "editor/model/io/linkfolders/LinkFolders.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include <cstring>

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A path that cannot be converted gives nullopt instead of an exception, so one bad name drops out
// without ending the whole read.
std::optional<std::string> QueueSystemPath(const CString& path) {
    try {
        return ToSystemPath(path);
    } catch (const CFileException&) {
        return std::nullopt;
    }
}

bool IsDesignName(const CString& name) {
    const std::optional<std::string> system = QueueSystemPath(name);
    // FNM_CASEFOLD lets "rose.pes" match, while FNM_PERIOD keeps the star from matching a leading
    // dot, so ".a.PES" is left out.
    return system && ::fnmatch(QueuedDesignPattern, system->c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

// The design when folder + name exists (without following a link); nothing when it is gone.
std::optional<CQueuedDesign> Look(const CString& folder, const CString& name, BOOL listed) {
    const std::optional<std::string> path = QueueSystemPath(folder + name);
    struct stat info {};
    if (!path || ::lstat(path->c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return std::nullopt;
    CQueuedDesign design;
    design.folder = folder;
    design.name = name;
    design.listed = listed;
    // A link stays in the queue with regular FALSE, so that it can be shown as refused rather than
    // vanish.
    design.regular = S_ISREG(info.st_mode) ? TRUE : FALSE;
    design.size = design.regular ? ULONGLONG(info.st_size) : 0;
    if (design.regular) {
        // Non-blocking and not through a link, as the send opens it.
        const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        // A file that cannot be opened counts as no design, the same as one with a wrong
        // beginning.
        design.design = fd >= 0 && BeginsAsItsKind(fd, name) ? TRUE : FALSE;
        if (fd >= 0)
            ::close(fd);
    }
    return design;
}

} // namespace

BOOL BeginsAsItsKind(int fd, const CString& name) {
    const int dot = name.ReverseFind('.');
    const CString kind = dot < 0 ? CString() : name.Mid(dot);
    const char* head = kind.CompareNoCase(".PES") == 0 ? "#PES" : kind.CompareNoCase(".PEC") == 0 ? "#PEC" : nullptr;
    if (!head)
        return TRUE;
    char bytes[4] = {};
    // A file shorter than four bytes gives a short read and so FALSE.
    return ::pread(fd, bytes, sizeof bytes, 0) == ssize_t(sizeof bytes) && std::memcmp(bytes, head, sizeof bytes) == 0
               ? TRUE
               : FALSE;
}

std::vector<CQueuedDesign> ReadQueue(const CString& folder) {
    std::vector<CQueuedDesign> queue;
    CStringArray lines;
    ReadFileList(folder, lines);
    std::set<std::string> named;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        // Only design files travel: a line naming the list, its lock or anything else is ignored.
        if (!IsDesignName(lines[i]))
            continue;
        // Noted even when the file turns out to be gone, so the second pass skips each name the
        // list already had.
        named.insert(lines[i].Std());
        if (std::optional<CQueuedDesign> design = Look(folder, lines[i], TRUE))
            queue.push_back(*design);
    }
    CStringArray files;
    ListDesignFiles(folder, QueuedDesignPattern, files);
    std::vector<std::string> unlisted;
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        if (IsPlainFileListName(files[i]) && !named.contains(files[i].Std()))
            unlisted.push_back(files[i].Std());
    // Byte order, so "B.PES" comes before "a.PES".
    std::sort(unlisted.begin(), unlisted.end());
    for (const std::string& name : unlisted)
        if (std::optional<CQueuedDesign> design = Look(folder, CString(name), FALSE))
            queue.push_back(*design);
    return queue;
}
