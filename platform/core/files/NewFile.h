// A new file put beside others without ever replacing one: the contents are made complete under a
// temporary name in the target folder, then take the first free name by a rename that refuses an
// existing target (renameat2's no-replace, else a hard link and an unlink), the next name on each
// refusal, so a file that another program put there meanwhile under the same name stays as it
// is. Every write of a new design to a machine's drive goes this way; an overwrite the user chose
// stays an ordinary replacing save.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Renames from to to unless something is at to: 0, or the error number (EEXIST when taken).
int RenameNoReplace(const std::string& from, const std::string& to);

// The names to try in turn, as plain names of the folder (attempt 0 first); an empty name ends
// the tries. A chooser that looks at the folder each time (the first free name now) fits.
using NewFileNames = std::function<std::string(int attempt)>;

// Moves the complete temporary into folder (ending with "/") under the first name free at the
// moment of the rename; placed gets that name. 0, or the error number: EEXIST when every name
// tried was taken. The temporary is left where it was on failure (the caller removes it).
int PlaceNoReplace(const std::string& temporary, const std::string& folder, const NewFileNames& names,
                   std::string& placed);

// Writes the bytes as a new file of folder (ending with "/"): to disk under a temporary name, then
// placed as PlaceNoReplace does, the folder to disk. 0 or the error number; nothing of ours stays
// in the folder on failure.
int WriteNewFile(const std::string& folder, const void* bytes, std::size_t count, const NewFileNames& names,
                 std::string& placed);

// The same for a writer that writes by path, to a file whose name it may put inside it: save
// writes the file named (the name tried) into a private folder made in folder, and returns 0 or
// the error number; the file then takes that name in folder, or, when it was taken meanwhile, the
// next name is saved and tried.
int SaveNewFile(const std::string& folder, const std::function<int(const std::string& path)>& save,
                const NewFileNames& names, std::string& placed);
