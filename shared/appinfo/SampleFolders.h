// The first-run sample folders: the installation's sample sets ("Samples/<edition folder>" beside
// the programs, read only) are copied once per user and edition into the user's documents folder
// ("<documents>/<edition folder>"); a value per set in the settings store under the edition's key
// remembers the copy ("InitMyDoc", "InitMyDocCW2", "InitMyDocJumbo"; the edition's bit of it).
// Only files that do not exist yet are copied: the user's own files of the same name stay.
#pragma once

#include "shared/appinfo/Editions.h"

#include <string>

class SettingsStore;

namespace SampleFolders {

enum class Set { Main, Cutwork, Jumbo };

// The value that marks the set as copied.
const char* ValueName(Set set);
// Copies the set unless the edition's bit marks it copied; sets the bit when every copy of the
// set succeeded. samplesRoot is the installation's "Samples" folder, documents the user's
// documents folder (UTF-8 paths). TRUE when the set is (now or before) copied.
BOOL CopySet(Set set, const CEdition& edition, const std::string& samplesRoot, const std::string& documents,
             SettingsStore& userKey);

} // namespace SampleFolders
