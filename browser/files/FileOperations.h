// The browser's own file operations on design files: copy and move into a folder, delete into the
// user's trash or for good, and rename. No file is ever left half written: a copy goes to a
// temporary name in the target folder and takes its name when complete, so a file the user agreed
// to replace stays as it was until its replacement is whole. A move within one file system renames;
// across file systems it copies, then removes the source. Sources must be regular files.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <functional>
#include <vector>

namespace VaultFiles {

enum class Transfer { Copy, Move };
enum class CollisionAnswer { Replace, Skip, Cancel };

struct Hooks {
    // A target that exists already (not for a copy into its source's own folder, which takes a
    // numbered name); none given: skip.
    std::function<CollisionAnswer(const CString& target)> askCollision;
    // Before each file: the number done, the total and the file; FALSE aborts.
    std::function<bool(int done, int total, const CString& path)> progress;
};

struct Result {
    bool aborted = false;
    std::vector<CString> written; // the targets made, in the sources' order
    int failed = 0;
    CString firstError;           // the first failure, for the user
};

// The folder part of a path with its trailing "/", and the name part.
CString FolderOf(const CString& path);
CString NameOf(const CString& path);

// "name (2).ext", "name (3).ext" ...: the first name not taken in folder (folder ends with "/").
CString NumberedCopyName(const CString& folder, const CString& name);

// Copies or moves the sources into destFolder (ending with "/").
Result TransferFiles(const std::vector<CString>& sources, const CString& destFolder, Transfer kind, const Hooks& hooks);

// Whether two paths lie on one file system (the device of each, or of its nearest existing
// parent); FALSE when either cannot be looked at.
BOOL SameFileSystem(const CString& first, const CString& second);

// The user's home trash: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
CString HomeTrashFolder();
// Moves the file into the trash of the freedesktop.org rules: the home trash when the file lies
// on its file system, else the volume's ".Trash-<uid>" at the volume's top; a ".trashinfo" file
// in info/ names where it came from and when. FALSE with the reason when it cannot.
BOOL MoveToTrash(const CString& path, const CString& homeTrash, CString& error);
// Deletes the files into the trash or for good.
Result DeleteFiles(const std::vector<CString>& paths, BOOL forGood, const CString& homeTrash, const Hooks& hooks);

// Renames without ever replacing: 0, or the error number (EEXIST when the new name is taken).
int RenameNoReplace(const CString& from, const CString& to);

// The checks of a design's new name typed in the list (the type text, e.g. "PES", and the folder
// ending with "/"): 0 to rename to newName; NoChange when nothing is to be done; else the message
// to show, editing going on: 638 an empty name, 649 too long a path, 639 another extension,
// InvalidFileName a name with \ / : , ; * " < > |.
constexpr UINT NoChange = 1;
constexpr UINT InvalidFileName = 61703;
UINT CheckDesignRename(const CString& folder, const CString& oldName, const CString& typeText, const CString& text);

} // namespace VaultFiles
