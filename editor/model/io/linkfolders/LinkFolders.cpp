/*
 * Keeps a folder's list of file names, which several processes may change, and finds design files
 * and free names in folders. An append takes the folder's lock, reads the present list, adds the
 * names and puts a whole new file in the old one's place; readers therefore need no lock. Names
 * are checked both before writing and when a list is parsed, so a foreign line does not reach
 * callers. Whoever reads, edits and rewrites a list must hold one CFileListLock over all three
 * steps and use the overloads that take it.
 */
#include "editor/model/io/linkfolders/LinkFolders.h"

#include "editor/model/io/linkfolders/internal/FileListFile.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/AtomicFile.h"
#include "platform/core/files/SystemPath.h"
#include "platform/core/strings/CodePage.h"
#include "platform/os/folders/UserDataFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The edition's folders below the user's data folder, as key paths.
const char* LinkEditionKey(BOOL partnerBrand) {
    return partnerBrand ? "tandrel\\lumesta9" : "Morvane\\Veldora9";
}

std::optional<std::string> LinkSystemPath(const CString& path) {
    try {
        return ToSystemPath(path);
    } catch (const CFileException&) {
        return std::nullopt;
    }
}

// An empty text stands for a path that cannot be written as a program path; callers test for it.
CString LinkProgramPath(const std::string& path) {
    try {
        return FromSystemPath(path);
    } catch (const CFileException&) {
        return CString();
    }
}

// The folder with exactly one trailing "/".
std::string LinkFolderSlash(std::string folder) {
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder + '/';
}

// The list of folder, read bounded; nothing when it cannot be opened or read.
std::optional<std::string> ReadListBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        // The loop ends as soon as the limit is reached, so bytes is never longer than the limit
        // and this cannot wrap below zero.
        const std::size_t room = FileListReadLimit - bytes.size();
        bytes.append(buffer, std::min<std::size_t>(std::size_t(got), room));
        if (bytes.size() >= FileListReadLimit)
            break;
    }
    ::close(fd);
    return bytes;
}

// Writes lines as the folder's list; the new list takes the old one's place only once it is whole
// on disk.
// 0 or the system's error number.
int WriteListLines(const CString& folder, const CStringArray& lines) {
    // Neither the names nor the lock are checked here; the callers do both first. Every line ends
    // with CR LF, the last one too, and no lines at all make an empty file.
    const std::optional<std::string> dir = LinkSystemPath(folder);
    if (!dir)
        return EINVAL;
    std::string bytes;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        bytes += lines[i].Std();
        bytes += "\r\n";
    }
    return WriteFileAtomically(LinkFolderSlash(*dir) + FileListName, bytes.data(), bytes.size());
}

int AppendUnderLock(const CString& folder, const CStringArray& names) {
    // All names are checked before the list is touched, so one bad name refuses the whole call and
    // nothing is half added.
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (!IsPlainFileListName(names[i]))
            return EINVAL;
    CStringArray lines;
    // A folder that has no list yet leaves lines empty, and the append starts a new one.
    ReadFileList(folder, lines);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        lines.Add(names[i]);
    // A name already listed is written a second time, and the next parse keeps only its last
    // place: "a", "b" plus "a" reads back as "b", "a".
    return WriteListLines(folder, lines);
}

// The case-folded names of folder's entries (ASCII letters only: the machines fold no others).
std::unordered_set<std::string> FoldedEntries(const std::string& folder) {
    std::unordered_set<std::string> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return entries;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        for (char& c : name)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        entries.insert(std::move(name));
    }
    ::closedir(dir);
    return entries;
}

} // namespace

void CreateLinkFolders(BOOL partnerBrand) {
    const CString key = LinkEditionKey(partnerBrand);
    // Each call makes the missing folders of its path with mode 0700.
    UserDataFolder((key + "\\Link\\Distributor").Std());
    UserDataFolder((key + "\\Link\\Clip").Std());
}

CString GetLinkFolder(BOOL partnerBrand) {
    const std::optional<std::string> folder = UserDataFolder((CString(LinkEditionKey(partnerBrand)) + "\\Link").Std());
    if (!folder)
        return CString();
    const CString path = LinkProgramPath(*folder);
    // Only a real path gets the slash; a failure stays empty and does not turn into "/".
    return path.IsEmpty() ? path : path + "/";
}

// An empty function means waiting for the lock without end.
CFileListLock::CFileListLock(const CString& folder) : CFileListLock(folder, {}) {}

CFileListLock::CFileListLock(const CString& folder, const std::function<bool()>& keepWaiting) : m_folder(folder) {
    const std::optional<std::string> dir = LinkSystemPath(folder);
    if (!dir) {
        m_error = EINVAL;
        return;
    }
    const std::string path = LinkFolderSlash(*dir) + FileListLockName;
    // The lock sits on a file of its own because the list itself is replaced at each write, and a
    // lock on the old file would not hold off those who open the new one. O_CLOEXEC keeps a
    // started program from inheriting the descriptor and with it the lock.
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    // With keepWaiting the lock is only tried, and the function is asked after each refusal, about
    // every 10 ms. Without it flock blocks, so EWOULDBLOCK does not arise and the empty function
    // is not called.
    const int how = keepWaiting ? LOCK_EX | LOCK_NB : LOCK_EX;
    while (::flock(m_fd, how) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EWOULDBLOCK && keepWaiting()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        m_error = errno;
        ::close(m_fd);
        // The object then counts as not holding the lock, and the destructor does not close the
        // descriptor again.
        m_fd = -1;
        return;
    }
}

CFileListLock::~CFileListLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing lets go of the lock
}

// Walks the name character by character in the program's code page. A backslash standing alone is
// refused, but the byte 0x5C behind a lead byte is part of a character and passes.
BOOL IsPlainFileListName(const CString& name) {
    if (name.IsEmpty() || name == "." || name == "..")
        return FALSE;
    const std::string& bytes = name.Std();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const BYTE b = BYTE(bytes[i]);
        if (b < 0x20 || b == 0x7F || b == '/')
            return FALSE;
        if (b == '\\')
            return FALSE;
        // A trail byte of a double-byte character is no separator; a lead byte at the very end
        // is a broken character.
        if (CodePage::IsLeadByte(b)) {
            if (i + 1 >= bytes.size())
                return FALSE;
            const BYTE trail = BYTE(bytes[i + 1]);
            if (trail < 0x20 || trail == 0x7F || trail == '/')
                return FALSE;
            // Steps over the trail byte so that it is not tested as a character of its own.
            ++i;
        }
    }
    return TRUE;
}

// The text "a", "b", "a" on three lines gives "b", "a": of equal lines the last one counts. Lines
// may end with LF or CR LF, and a last line without an end is taken too. Empty lines drop out
// because they are no plain names.
void ParseFileList(const char* text, std::size_t size, CStringArray& names) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < size) {
        std::size_t end = start;
        while (end < size && text[end] != '\n')
            ++end;
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.emplace_back(text + start, stop - start);
        start = end + 1;
    }
    // Holds the last index of each line. Lines are compared byte by byte, so "A" and "a" are two
    // names.
    std::unordered_map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < lines.size(); ++i)
        last[lines[i]] = i;
    names.RemoveAll();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CString name(lines[i]);
        if (last[lines[i]] == i && IsPlainFileListName(name))
            names.Add(name);
    }
}

// names is changed only on success; a missing list gives FALSE and leaves it alone.
BOOL ReadFileList(const CString& folder, CStringArray& names) {
    const std::optional<std::string> dir = LinkSystemPath(folder);
    if (!dir)
        return FALSE;
    const std::optional<std::string> bytes = ReadListBytes(LinkFolderSlash(*dir) + FileListName);
    if (!bytes)
        return FALSE;
    ParseFileList(bytes->data(), bytes->size(), names);
    return TRUE;
}

BOOL AppendToFileList(const CString& folder, const CStringArray& names) {
    // An flock belongs to the open file, not the process. A caller that already holds a
    // CFileListLock on this folder would wait here for itself; it has to use the overload below.
    const CFileListLock lock(folder);
    if (!lock.IsHeld())
        return FALSE;
    return AppendUnderLock(folder, names) == 0;
}

// held must be the lock of this same folder. error receives 0 on success, the lock's own error
// when it was not obtained, or the error of the append.
BOOL AppendToFileList(const CString& folder, const CStringArray& names, const CFileListLock& held, int* error) {
    const int written = held.IsHeld() ? AppendUnderLock(folder, names) : (held.Error() ? held.Error() : EINVAL);
    if (error)
        *error = written;
    return written == 0;
}

// The list becomes exactly names, and entries missing from it are gone. To keep what others added,
// read the list under the same lock first.
BOOL WriteFileList(const CString& folder, const CStringArray& names, const CFileListLock& held) {
    if (!held.IsHeld())
        return FALSE;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (!IsPlainFileListName(names[i]))
            return FALSE;
    return WriteListLines(folder, names) == 0;
}

void ListDesignFiles(const CString& folder, const CString& pattern, CStringArray& names) {
    names.RemoveAll();
    std::vector<std::vector<ListedDesignFile>> found;
    ListDesignFiles(folder, std::vector<CString>{pattern}, found);
    // There is one entry for the one pattern even when the folder cannot be read, so front() is
    // valid.
    for (const ListedDesignFile& file : found.front())
        names.Add(file.name);
}

// Reads the folder once for all patterns. found[i] belongs to patterns[i], and a file that matches
// two patterns stands in both. The names come in directory order, unsorted.
void ListDesignFiles(const CString& folder, const std::vector<CString>& patterns,
                     std::vector<std::vector<ListedDesignFile>>& found) {
    found.assign(patterns.size(), {});
    const std::optional<std::string> dir = LinkSystemPath(folder);
    if (!dir)
        return;
    std::vector<std::optional<std::string>> globs;
    for (const CString& pattern : patterns) {
        std::optional<std::string> glob = LinkSystemPath(pattern);
        // "*.*" takes names without a period too, as it always has.
        if (glob && *glob == "*.*")
            glob = "*";
        // A pattern that cannot be converted keeps its place as an empty entry, so the indexes
        // still agree; it matches nothing.
        globs.push_back(std::move(glob));
    }
    DIR* stream = ::opendir(dir->c_str());
    if (!stream)
        return;
    const int dirFd = ::dirfd(stream);
    while (const dirent* entry = ::readdir(stream)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // These are filled at the first pattern that matches and reused for the others, so a name
        // is examined at most once, and not at all when nothing matches.
        bool statted = false, folderEntry = false;
        long long modified = -1;
        CString programName;
        for (size_t i = 0; i < globs.size(); ++i) {
            // Letter case does not matter. FNM_PERIOD makes a leading period match only a written
            // one, so "*" leaves hidden files out.
            if (!globs[i] || ::fnmatch(globs[i]->c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0)
                continue;
            if (!statted) {
                statted = true;
                struct stat info {};
                // Links are followed, so a link to a folder is left out like the folder. An entry
                // that cannot be examined is still listed, with the time -1.
                if (::fstatat(dirFd, name.c_str(), &info, 0) == 0) {
                    folderEntry = S_ISDIR(info.st_mode);
                    // Milliseconds: 5 s and 250000000 ns give 5250.
                    modified = (long long)info.st_mtim.tv_sec * 1000 + info.st_mtim.tv_nsec / 1000000;
                }
                if (!folderEntry)
                    programName = LinkProgramPath(name);
            }
            if (!folderEntry && !programName.IsEmpty())
                found[i].push_back({programName, modified});
        }
    }
    ::closedir(stream);
}

// Tries "a.xxx", then "a(2).xxx", "a(3).xxx" and so on. The name is only found, not reserved, so
// another program can still take it before the caller makes the file.
CString MakeUniqueFileName(const CString& path, const CString& folder) {
    const CString name = FileNameOf(path);
    // SplitNameAndExtension leaves its outputs alone when there is no period, so the whole name
    // stays the title and "README" leads to "README(2)".
    CString title = name;
    CString extension;
    SplitNameAndExtension(name, title, extension);
    const std::optional<std::string> dir = LinkSystemPath(folder);
    if (!dir || name.IsEmpty())
        return CString();
    const std::unordered_set<std::string> taken = FoldedEntries(*dir);
    for (int n = 1; n <= MaxUniqueFileNumber; ++n) {
        CString candidate;
        if (n == 1)
            candidate = title + extension;
        else
            candidate.Format("%s(%d)%s", title.GetString(), n, extension.GetString());
        const std::optional<std::string> system = LinkSystemPath(candidate);
        if (!system)
            return CString();
        // Folded in the same way as the entries of taken; the two must stay alike or the lookup
        // misses.
        std::string folded = *system;
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        // The set finds names that differ only in letter case. The second test asks the file
        // system itself and so sees a file that came after the folder was read.
        if (!taken.contains(folded) && !FileExists(CString(LinkProgramPath(LinkFolderSlash(*dir))) + candidate))
            return candidate;
    }
    return CString();
}

BOOL FileExistsInFolder(const CString& path, const CString& folder) {
    return FileExists(folder + "/" + FileNameOf(path));
}

BOOL FileExists(const CString& path) {
    const std::optional<std::string> system = LinkSystemPath(path);
    struct stat info {};
    // lstat looks at the entry itself, so a link whose target is gone still counts as existing and
    // its name as taken.
    return system && ::lstat(system->c_str(), &info) == 0;
}

// A path that ends with a separator gives an empty name.
CString FileNameOf(const CString& path) {
    const std::string& bytes = path.Std();
    // Walked forward so that a trail byte 0x5C of a double-byte character is no separator.
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const BYTE b = BYTE(bytes[i]);
        if (b == '/' || b == '\\')
            start = i + 1;
        else if (CodePage::IsLeadByte(b) && i + 1 < bytes.size())
            ++i;
    }
    return CString(bytes.substr(start));
}

// Splits at the last period, which stays with the extension, so title + extension is the name
// again: "a.b.xxx" gives "a.b" and ".xxx".
BOOL SplitNameAndExtension(const CString& name, CString& title, CString& extension) {
    const int dot = name.ReverseFind('.');
    if (dot < 0)
        return FALSE;
    title = name.Left(dot);
    extension = name.Mid(dot);
    return TRUE;
}
