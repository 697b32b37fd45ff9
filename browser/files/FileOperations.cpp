/*
 * Copies, moves, trashes, deletes and renames design files, and checks a new name before a rename.
 * TransferFiles and DeleteFiles work through a list and go on after a failure, counting it in the
 * Result with the first error's text; a stop from the hooks ends the list, and what was done stays
 * done. Copies run on threads, while decisions, renames and hook calls stay on the calling thread.
 * Trashing picks a folder on the file's own file system, because TrashInto moves by rename.
 * Folders are passed with their closing "/", since names are appended directly.
 */
#include "browser/files/FileOperations.h"

#include "platform/core/files/AtomicFile.h"
#include "platform/core/files/NewFile.h"
#include "platform/core/files/SystemPath.h"
#include "platform/core/threads/Parallel.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <set>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace VaultFiles {

namespace {

std::string Sys(const CString& path) {
    return ToSystemPath(path.GetString());
}

bool Exists(const CString& path) {
    struct stat info {};
    // lstat, so a link whose target is gone still counts as a name in use.
    return ::lstat(Sys(path).c_str(), &info) == 0;
}

bool IsRegular(const CString& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file passes.
    return ::stat(Sys(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

CString ErrorText(const CString& path, int error) {
    return path + ": " + std::strerror(error);
}

// Copies the file's bytes to target through a temporary that takes the target's name only when
// complete; the old target, if any, stays until then.
int CopyFileAtomically(const CString& source, const CString& target) {
    const int in = ::open(Sys(source).c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    CAtomicFile out;
    int error = out.Open(Sys(target));
    if (error != 0) {
        ::close(in);
        return error;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Saved at once, because the close below may change errno.
            error = errno;
            break;
        }
        if (n == 0)
            break;
        if ((error = WriteAllTo(out.Descriptor(), buffer, std::size_t(n))) != 0)
            break;
    }
    ::close(in);
    if (error != 0) {
        out.Discard();
        return error;
    }
    return out.Commit();
}

// The nearest existing folder of a path, for its device.
bool DeviceOf(const CString& path, dev_t& device) {
    // The path need not exist yet: for /home/u/.local/share/Trash with just /home/u present, three
    // steps up find the device. A relative path with no existing part fails once no slash is left.
    std::string sys = Sys(path);
    for (;;) {
        struct stat info {};
        if (::stat(sys.c_str(), &info) == 0) {
            device = info.st_dev;
            return true;
        }
        const std::size_t slash = sys.find_last_of('/');
        if (slash == std::string::npos || sys.empty())
            return false;
        sys = slash == 0 ? std::string("/") : sys.substr(0, slash);
        if (sys == "/") {
            if (::stat("/", &info) != 0)
                return false;
            device = info.st_dev;
            return true;
        }
    }
}

// The top of the volume a path lies on: the highest folder of the same device.
std::string VolumeTop(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::string();
    const dev_t device = info.st_dev;
    std::string top = path;
    for (;;) {
        const std::size_t slash = top.find_last_of('/');
        if (slash == std::string::npos)
            return top;
        const std::string parent = slash == 0 ? std::string("/") : top.substr(0, slash);
        struct stat up {};
        // A parent on another device marks the mount point: from /media/stick/designs the climb
        // stops at /media/stick when /media lies on another device.
        if (::stat(parent.c_str(), &up) != 0 || up.st_dev != device)
            return top;
        if (parent == "/")
            return parent;
        top = parent;
    }
}

std::string EncodePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 give a valid index into hex and a valid argument for isalnum. A
    // space becomes %20, and a two-byte UTF-8 letter becomes two such groups.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            out += char(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool MakeFolders(const std::string& folder, mode_t mode) {
    std::string built;
    std::size_t start = 0;
    while (start < folder.size()) {
        // Searching from start + 1 steps over the slash at start: "/a/b" makes "/a", then "/a/b".
        std::size_t end = folder.find('/', start + 1);
        if (end == std::string::npos)
            end = folder.size();
        built = folder.substr(0, end);
        if (!built.empty() && ::mkdir(built.c_str(), mode) != 0 && errno != EEXIST)
            return false;
        start = end;
    }
    struct stat info {};
    // EEXIST above is also what a plain file in the way gives, so the end result is checked to be
    // a folder.
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Into one trash folder (with files/ and info/): the info file first, then the file renamed in.
int TrashInto(const std::string& trash, const std::string& path, const std::string& originalPath) {
    const std::string files = trash + "/files";
    const std::string info = trash + "/info";
    if (!MakeFolders(files, 0700) || !MakeFolders(info, 0700))
        return errno ? errno : EACCES;
    const std::size_t slash = path.find_last_of('/');
    const std::string name = path.substr(slash + 1);
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string text =
        "[Trash Info]\nPath=" + EncodePath(originalPath) + "\nDeletionDate=" + date + "\n";
    // A taken name gets a number at its end: rose.pes, then rose.pes.2, rose.pes.3. EEXIST is
    // returned when all 9999 are taken.
    for (int n = 1; n < 10000; ++n) {
        const std::string entry = n == 1 ? name : name + "." + std::to_string(n);
        const std::string infoPath = info + "/" + entry + ".trashinfo";
        // O_EXCL makes creating the info file the claim on the name, so two programs trashing at
        // once cannot both get it. Each later failure removes the file again, to leave no entry
        // without its design.
        const int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        const int written = WriteAllTo(fd, text.data(), text.size());
        ::close(fd);
        if (written != 0) {
            ::unlink(infoPath.c_str());
            return written;
        }
        const std::string target = files + "/" + entry;
        // A file may lie here without an info file, and rename would replace it silently.
        if (::access(target.c_str(), F_OK) == 0) {
            ::unlink(infoPath.c_str());
            continue;
        }
        if (::rename(path.c_str(), target.c_str()) != 0) {
            const int error = errno;
            ::unlink(infoPath.c_str());
            return error;
        }
        return 0;
    }
    return EEXIST;
}

} // namespace

CString FolderOf(const CString& path) {
    // Without a slash ReverseFind gives -1, so the folder is empty and NameOf returns the whole
    // text.
    return path.Left(path.ReverseFind('/') + 1);
}

CString NameOf(const CString& path) {
    return path.Mid(path.ReverseFind('/') + 1);
}

CString NumberedCopyName(const CString& folder, const CString& name) {
    const int dot = name.ReverseFind('.');
    // A dot in first place starts no extension. "rose.pes" gives "rose (2).pes", then "rose
    // (3).pes"; the result is empty when every number up to 99999 is taken.
    const CString base = dot > 0 ? name.Left(dot) : name;
    const CString ext = dot > 0 ? name.Mid(dot) : CString();
    for (int n = 2; n < 100000; ++n) {
        CString candidate;
        candidate.Format("%s (%d)%s", base.GetString(), n, ext.GetString());
        if (!Exists(folder + candidate))
            return candidate;
    }
    return CString();
}

Result TransferFiles(const std::vector<CString>& sources, const CString& destFolder, Transfer kind, const Hooks& hooks) {
    // Each copy waits on the disk twice (the file, then its folder), so copies run side by side
    // while this thread decides the next one. What a decision looks at (a target that exists, the
    // next numbered name) waits for the copies that could change it. A copy that gets no thread
    // of its own is made here, at once.
    constexpr std::size_t kCopiesAtOnce = 8;
    struct Outcome {
        CString target; // written when not empty
        int error = 0;  // a failure, counted even where the target was written
    };
    const int total = int(sources.size());
    // Sized once and never resized, because the running copies hold references to its elements.
    std::vector<Outcome> outcomes(sources.size());
    std::deque<std::unique_ptr<Parallel::CTaskThread>> copying;
    std::set<std::string> targetsCopying;
    const auto finishAll = [&] {
        copying.clear(); // each joined as it goes
        targetsCopying.clear();
    };
    const auto results = [&](bool aborted) {
        // The threads write to outcomes, so they must all be joined before it is read, also after
        // an abort: copies already started are completed and reported. The written list follows
        // the order of the sources, not the order in which copies ended.
        finishAll();
        Result result;
        result.aborted = aborted;
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            if (!outcomes[i].target.IsEmpty())
                result.written.push_back(outcomes[i].target);
            if (outcomes[i].error != 0) {
                ++result.failed;
                if (result.firstError.IsEmpty())
                    result.firstError = ErrorText(sources[i], outcomes[i].error);
            }
        }
        return result;
    };
    for (int i = 0; i < total; ++i) {
        const CString& source = sources[std::size_t(i)];
        Outcome& outcome = outcomes[std::size_t(i)];
        // Asked before each source; false starts nothing more.
        if (hooks.progress && !hooks.progress(i, total, source))
            return results(true);
        if (!IsRegular(source)) {
            outcome.error = EINVAL;
            continue;
        }
        const bool ownFolder = FolderOf(source) == destFolder;
        if (ownFolder && kind == Transfer::Move)
            continue; // already there
        CString target = destFolder + NameOf(source);
        if (ownFolder) {
            // The free number is looked up on disk, where a running copy may not have its name
            // yet; without the wait two copies could choose the same one.
            finishAll();
            target = destFolder + NumberedCopyName(destFolder, NameOf(source));
        } else {
            // Two sources from different folders can share a name. Waiting lets Exists see the
            // first one's file, so the second goes through the collision question.
            if (targetsCopying.count(Sys(target)) != 0)
                finishAll();
            if (Exists(target)) {
                // With no hook to ask, an existing file is skipped, not replaced.
                const CollisionAnswer answer =
                    hooks.askCollision ? hooks.askCollision(target) : CollisionAnswer::Skip;
                if (answer == CollisionAnswer::Cancel)
                    return results(true);
                if (answer == CollisionAnswer::Skip)
                    continue;
            }
        }
        if (kind == Transfer::Move && SameFileSystem(source, destFolder)) {
            // rename replaces an existing target in one step, so a move within a file system needs
            // no copy and no thread.
            if (::rename(Sys(source).c_str(), Sys(target).c_str()) != 0)
                outcome.error = errno;
            else
                outcome.target = target;
            continue;
        }
        if (copying.size() == kCopiesAtOnce)
            copying.pop_front();
        targetsCopying.insert(Sys(target));
        copying.push_back(std::make_unique<Parallel::CTaskThread>([&outcome, source, target, kind] {
            if (const int error = CopyFileAtomically(source, target); error != 0) {
                outcome.error = error;
                return;
            }
            // The source is removed after the copy has been committed. If that fails, the file is
            // both written and counted as failed.
            if (kind == Transfer::Move && ::unlink(Sys(source).c_str()) != 0)
                outcome.error = errno; // the copy stays: nothing is lost
            outcome.target = target;
        }));
    }
    // Joined before the last progress call, so total of total is reported when no copy is running.
    // That call's answer is not used.
    Result result = results(false);
    if (hooks.progress)
        hooks.progress(total, total, CString());
    return result;
}

BOOL SameFileSystem(const CString& first, const CString& second) {
    dev_t a{}, b{};
    // FALSE also when a device cannot be found; a move is then done by copying.
    return DeviceOf(first, a) && DeviceOf(second, b) && a == b;
}

CString HomeTrashFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // An empty or relative value is passed over in favour of HOME.
    if (data && *data == '/')
        return CString(data) + "/Trash";
    const char* home = std::getenv("HOME");
    return CString(home ? home : "") + "/.local/share/Trash";
}

BOOL MoveToTrash(const CString& path, const CString& homeTrash, CString& error) {
    const std::string sys = Sys(path);
    if (!IsRegular(path)) {
        error = ErrorText(path, EINVAL);
        return FALSE;
    }
    int result = 0;
    // The home trash need not exist yet, as DeviceOf climbs to an existing folder and TrashInto
    // makes the rest.
    if (SameFileSystem(path, homeTrash)) {
        result = TrashInto(Sys(homeTrash), sys, sys);
    } else {
        // The volume's own trash, at its top, named by the user's id; its Path is relative there.
        const std::string top = VolumeTop(sys.substr(0, sys.find_last_of('/')));
        if (top.empty()) {
            error = ErrorText(path, ENOENT);
            return FALSE;
        }
        // For user 1000 and /media/stick this is /media/stick/.Trash-1000. A top of "/" is emptied
        // first, to avoid a double slash.
        const std::string trash = (top == "/" ? std::string() : top) + "/.Trash-" + std::to_string(::getuid());
        // Drops the top and its slash: /media/stick/designs/rose.pes is recorded as
        // designs/rose.pes. The home trash records the full path instead.
        const std::string relative = sys.substr(top == "/" ? 1 : top.size() + 1);
        result = TrashInto(trash, sys, relative);
    }
    if (result != 0) {
        error = ErrorText(path, result);
        return FALSE;
    }
    return TRUE;
}

Result DeleteFiles(const std::vector<CString>& paths, BOOL forGood, const CString& homeTrash, const Hooks& hooks) {
    Result result;
    const int total = int(paths.size());
    for (int i = 0; i < total; ++i) {
        const CString& path = paths[std::size_t(i)];
        if (hooks.progress && !hooks.progress(i, total, path)) {
            result.aborted = true;
            return result;
        }
        CString error;
        bool done = false;
        if (!IsRegular(path)) {
            error = ErrorText(path, EINVAL);
        } else if (forGood) {
            // For a link that passed IsRegular, unlink removes the link and leaves the file it
            // names.
            done = ::unlink(Sys(path).c_str()) == 0;
            if (!done)
                error = ErrorText(path, errno);
        } else {
            done = MoveToTrash(path, homeTrash, error);
        }
        if (done) {
            // Here written lists the paths that were removed.
            result.written.push_back(path);
        } else {
            ++result.failed;
            if (result.firstError.IsEmpty())
                result.firstError = error;
        }
    }
    if (hooks.progress)
        hooks.progress(total, total, CString());
    return result;
}

int RenameNoReplace(const CString& from, const CString& to) {
    // The leading :: reaches the global function of the same name, which this one hides inside the
    // namespace.
    return ::RenameNoReplace(Sys(from), Sys(to));
}

// Returns 0 when the name may be used, else NoChange, InvalidFileName or one of the numbers below.
// The first rule that fails decides.
UINT CheckDesignRename(const CString& folder, const CString& oldName, const CString& typeText, const CString& text) {
    if (text.IsEmpty())
        return 638;
    if (text == oldName)
        return NoChange;
    // The folder counts with its slash: 250 characters and a name of 9 pass, a name of 10 does
    // not. The design list block sets the same limit on its paths.
    if (folder.GetLength() + text.GetLength() >= 260)
        return 649;
    // The last dot splits the name, so "rose.v2.pes" has the extension ".pes".
    const int dot = text.ReverseFind('.');
    const CString base = dot < 0 ? text : text.Left(dot);
    const CString ext = dot < 0 ? CString() : text.Mid(dot);
    // ".pes" alone is treated like an empty text.
    if (base.IsEmpty())
        return 638;
    // typeText comes without its dot. Case is ignored, so "rose.PES" passes for "pes", while
    // "rose" with no extension is refused.
    if (ext.CompareNoCase(("." + typeText).GetString()) != 0)
        return 639;
    // "/" can never be part of a name here; the others are kept out as the other systems do.
    if (text.FindOneOf("\\/:,;*\"<>|") >= 0)
        return InvalidFileName;
    return 0;
}

} // namespace VaultFiles
