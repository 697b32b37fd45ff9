// The user's attribute-set file ("sastu.txt") as a whole: read completely, checked, changed in
// memory and written back through a new file that replaces the old only once it is complete. A
// store or delete therefore never leaves a half-written file, and a file whose structure is
// damaged is not rewritten at all.
//
// Layout: a count line N, N index lines "number,name" numbering the sets 1 to N in order, then
// the sets, each a section line "<number>" with its lines. Lines between the index lines and the
// first section, and sections the index lines do not name, are kept as they are.
#pragma once

#include "platform/core/strings/String.h"

#include <string>
#include <vector>

class CUserSetFile {
public:
    enum class EReadResult { Read, Missing, Damaged, Unreadable };

    // Reads the file; a missing file is an empty one (and still Missing). Damaged: the count line
    // is not a number of 0 or more, an index line is missing, lacks its comma or does not carry
    // its place as its number; the model is then empty.
    EReadResult Read(const char* path);

    int Count() const { return int(m_Entries.size()); }
    // The name of set n (1 to Count()).
    const CString& Name(int number) const { return m_Entries[size_t(number - 1)]; }
    // The number of the first set of the name, compared without regard to case; 0 when none.
    int FindNoCase(const CString& name) const;
    // The number of the first set of the name, compared exactly; 0 when none.
    int FindExact(const CString& name) const;

    // The set's lines (without their section line) stored under the name: over the set of that
    // name in any case, which keeps its number and takes the spelling given, or else as set
    // Count() + 1. The set's number.
    int Store(const CString& name, std::vector<std::string> lines);
    // The lines of the first section of the number (without its section line); null when none.
    const std::vector<std::string>* SectionLines(int number) const;
    // Removes set number (1 to Count()); the later sets move one number down, in their index
    // lines and their section lines. FALSE for a number outside the sets.
    BOOL Delete(int number);

    // The file's text, lines ended by "\n".
    std::string Text() const;
    // Writes the file through a new file beside it that replaces it when complete; the file
    // exception on failure, with the previous file as it was.
    void Write(const char* path) const;

private:
    struct Section {
        std::string header;
        std::vector<std::string> lines;
    };
    // A section line's number: its text without "<" and ">", as atoi reads it.
    static int SectionNumber(const std::string& header);

    std::vector<CString> m_Entries;
    std::vector<std::string> m_Lead;
    std::vector<Section> m_Sections;
};

namespace SetNames {

// Whether every byte of the name may stand in a set name (an empty name may): blanks, digits and
// the Latin letters; in the Japanese edition also the half-width katakana and every well-formed
// double-byte character; otherwise the letters of code page 1252.
bool IsValidSetName(const CString& name, bool japanese);

enum class ECheck {
    Ok,
    Empty,       // nothing but blanks
    Invalid,     // a character names may not hold
    DefaultName, // the default set's name, in any case
    Exists,      // the name of a user set, in any case: stored over it after the user agrees
};
// The typed name trimmed into *name and checked against the default set's name and the sets of
// the file; *existing the number of the set it names (Exists).
ECheck CheckNewName(CString* name, const CString& defaultName, const CUserSetFile& file, bool japanese,
                    int* existing);

} // namespace SetNames
