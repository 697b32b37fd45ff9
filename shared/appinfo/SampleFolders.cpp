#include "shared/appinfo/SampleFolders.h"

#include "platform/os/SettingsStore.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Copies the folder's files and sub-folders into target (made when missing), leaving every file
// that exists there already. Links are not followed. false when the source is no folder or a
// copy fails.
bool MergeFolder(const fs::path& source, const fs::path& target) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(source, error)))
        return false;
    fs::create_directories(target, error);
    if (error)
        return false;
    bool ok = true;
    for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error)
            return false;
        const fs::path to = target / it->path().filename();
        if (fs::is_directory(status)) {
            ok = MergeFolder(it->path(), to) && ok;
        } else if (fs::is_regular_file(status)) {
            if (fs::exists(fs::symlink_status(to, error)))
                continue;
            fs::copy_file(it->path(), to, fs::copy_options::none, error);
            if (error)
                return false;
        }
    }
    return ok && !error;
}

struct CSetFolders {
    std::string whole;                   // the set's folder below the samples root
    std::vector<std::string> subFolders; // copied into an existing destination one by one
};

CSetFolders FoldersOf(SampleFolders::Set set, const CEdition& edition) {
    const std::string name = edition.folderName;
    switch (set) {
    case SampleFolders::Set::Main:
        return {name, {}};
    case SampleFolders::Set::Cutwork:
        return {name + " CW", {"Sample", "Tutorial"}};
    case SampleFolders::Set::Jumbo:
        break;
    }
    return {"Kasumi NEXT Jumbo", {"\xE3\x82\xB5\xE3\x83\xB3\xE3\x83\x97\xE3\x83\xAB",
                                  "\xE4\xBD\xBF\xE3\x81\xA3\xE3\x81\xA6\xE3\x81\xBF\xE3\x81\xBE\xE3\x81\x97"
                                  "\xE3\x82\x87\xE3\x81\x86"}};
}

} // namespace

namespace SampleFolders {

const char* ValueName(Set set) {
    switch (set) {
    case Set::Main:
        return "InitMyDoc";
    case Set::Cutwork:
        return "InitMyDocCW2";
    case Set::Jumbo:
        break;
    }
    return "InitMyDocJumbo";
}

BOOL CopySet(Set set, const CEdition& edition, const std::string& samplesRoot, const std::string& documents,
             SettingsStore& userKey) {
    const DWORD value = DWORD(userKey.GetInt("", ValueName(set)).value_or(0));
    if (value & edition.sampleBit)
        return TRUE;
    if (documents.empty() || samplesRoot.empty())
        return FALSE;
    const fs::path destination = fs::path(documents) / edition.folderName;
    const CSetFolders folders = FoldersOf(set, edition);
    const fs::path source = fs::path(samplesRoot) / folders.whole;
    std::error_code error;
    bool copied = true;
    if (folders.subFolders.empty() || !fs::exists(destination, error)) {
        copied = MergeFolder(source, destination);
    } else {
        for (const std::string& sub : folders.subFolders) {
            copied = MergeFolder(source / sub, destination / sub);
            if (!copied)
                break;
        }
    }
    if (!copied)
        return FALSE;
    return userKey.WriteInt("", ValueName(set), int(value | edition.sampleBit)) ? TRUE : FALSE;
}

} // namespace SampleFolders
