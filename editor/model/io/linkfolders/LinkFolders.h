// The link folders through which the editor and the design browser hand designs to the link
// program, and their "FileList.txt". The folders are the user's own (below the user's data folder,
// mode 0700), one set per edition. Folder texts end with "/".
//
// The list is shared with the other programs: every rewrite happens under an advisory lock on the
// file "FileList.lock" beside it, through a temporary file renamed over the list, so a reader sees
// the old list or the new one and never a part. A program that picks a unique name and then
// lists it holds a CFileListLock from MakeUniqueFileName until AppendToFileList has written the
// line, so that no other program takes the same name in between.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/String.h"

#include <cstddef>
#include <functional>
#include <vector>

constexpr const char* FileListName = "FileList.txt";
constexpr const char* FileListLockName = "FileList.lock";
// The last candidate MakeUniqueFileName tries: title(999).
constexpr int MaxUniqueFileNumber = 999;

// Makes the edition's folders (maker, product, Link, Link/Distributor, Link/Clip) with mode 0700;
// existing folders are no error.
void CreateLinkFolders(BOOL partnerBrand);
// The edition's link folder with its trailing "/"; empty when the user has no data folder.
CString GetLinkFolder(BOOL partnerBrand);

// Holds the advisory lock of folder's list while it lives (blocking until the other programs let
// go). IsHeld is FALSE when the lock file cannot be made.
class CFileListLock {
public:
    explicit CFileListLock(const CString& folder);
    // Waits only while keepWaiting answers TRUE (asked every 10 ms while another program holds
    // the lock), so that a worker can give up when its program closes.
    CFileListLock(const CString& folder, const std::function<bool()>& keepWaiting);
    ~CFileListLock();
    CFileListLock(const CFileListLock&) = delete;
    CFileListLock& operator=(const CFileListLock&) = delete;
    BOOL IsHeld() const { return m_fd >= 0; }
    // Why the lock is not held: the system's error number (0 while it is held).
    int Error() const { return m_error; }
    const CString& Folder() const { return m_folder; }

private:
    CString m_folder;
    int m_fd = -1;
    int m_error = 0;
};

// A name that a list may hold: a plain base name (no "/", no "\", not "." or "..", no control
// characters, not empty).
BOOL IsPlainFileListName(const CString& name);
// Reads folder + "FileList.txt": each name once, at the place of its last occurrence; lines that
// are no plain base name are dropped. FALSE, with names unchanged, when the file cannot be read.
BOOL ReadFileList(const CString& folder, CStringArray& names);
// The names of a list's text, as ReadFileList keeps them.
void ParseFileList(const char* text, std::size_t size, CStringArray& names);
// Rewrites the list with the names already in it and then the new names (not checked against the
// old ones). FALSE, writing nothing, when a new name is no plain base name or the list cannot be
// written. The first form takes the lock itself, the second relies on the caller's.
BOOL AppendToFileList(const CString& folder, const CStringArray& names);
// error, when given, receives the system's error number of a failed write (EINVAL for a name that
// is no plain base name, 0 on success).
BOOL AppendToFileList(const CString& folder, const CStringArray& names, const CFileListLock& held,
                      int* error = nullptr);
// Rewrites the list as exactly these names, under the caller's lock (the link program drops the
// line of a design it has sent). FALSE, writing nothing, when a name is no plain base name or the
// list cannot be written.
BOOL WriteFileList(const CString& folder, const CStringArray& names, const CFileListLock& held);
// The names of the files (not folders, no dot entries) in folder matching the wildcard pattern
// ("*.pes"; letters match either case), in the order the file system gives them; names is emptied
// first.
void ListDesignFiles(const CString& folder, const CString& pattern, CStringArray& names);
// The same for several patterns in one pass over the folder: found[i] holds what pattern i gives,
// each name with its file's modification time in milliseconds since 1970 (-1 where it cannot be
// read).
struct ListedDesignFile {
    CString name;
    long long modifiedMs = -1;
};
void ListDesignFiles(const CString& folder, const std::vector<CString>& patterns,
                     std::vector<std::vector<ListedDesignFile>>& found);
// A name from path's name part that no entry of folder holds, ignoring the case of ASCII letters
// (the machines' file systems do): title + extension, else title(2) ... title(999) + extension;
// empty when all are taken. A name without an extension is a title alone.
CString MakeUniqueFileName(const CString& path, const CString& folder);
// Whether folder + "/" + the name part of path exists (folder without its trailing "/").
BOOL FileExistsInFolder(const CString& path, const CString& folder);
// Whether the file system reports a status for path (a dangling link counts).
BOOL FileExists(const CString& path);
// The part after the last "/" or "\", or the whole path.
CString FileNameOf(const CString& path);
// Splits at the last period; the extension keeps its period. FALSE, with title and extension
// unchanged, when name has no period.
BOOL SplitNameAndExtension(const CString& name, CString& title, CString& extension);
