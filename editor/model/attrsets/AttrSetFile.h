// The attribute-set files as text: the user's sets ("sastu.txt": a count line, that many index
// lines "number,name", then the sets) and the installed default set ("sastd.txt", set 0). A set
// is a line "<number>" followed by its lines up to the next line that begins with "<": key lines
// "key=value", comments (a first character "/") and empty lines. Lines may be of any length.
#pragma once

#include "platform/core/strings/String.h"

#include <functional>
#include <string>
#include <string_view>

class CAttrSetFile {
public:
    // The files' names below their folders: the user's data folder and the installation's.
    static constexpr const char* kUserSetFile = "Settings/sastu.txt";
    static constexpr const char* kDefaultSetFile = "Settings/sastd.txt";
    // The file of a set: the default set's (0) in the installation folder, the others in the
    // user's data folder; empty when that folder is.
    static std::string SetFilePath(int index, const CString& installFolder, const CString& userDataFolder);

    // The number of the set named name (compared exactly) among the first count index lines of
    // the user set file; 0 for an empty name, the default set's own name, a file that cannot be
    // read, a count below 1 and a name no index line holds.
    static int FindSetIndex(const char* userSetFile, const CString& name, const CString& defaultSetName);

    // Hands every line of set index that is neither empty nor a comment to onLine, in file
    // order. FALSE when the file cannot be opened or holds no line "<index>".
    static BOOL ReadSet(const char* path, int index,
                        const std::function<void(std::string_view line)>& onLine);

    // A line's key (the text before its first "=") and value (after it); FALSE without "=".
    static BOOL SplitLine(std::string_view line, std::string_view& key, std::string_view& value);
};
