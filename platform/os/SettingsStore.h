// The settings store that stands in for the registry's per-user keys: sections of named integer
// and text values, kept as an INI file in the user's configuration folder. A store is named by a
// registry key path ("Maker\Product\9.0", backslashes between the parts) and an application
// name; each pair has a file of its own, <folder>/<key parts>/<application>.ini. Sections nest
// with backslashes as registry keys do ("Hoopdesk\BasePane-1930").
//
// Texts are UTF-8 here; callers convert from and to their code page. Every write reaches the
// file before the call returns (but while writes are held, below), and a file is always replaced
// whole, never left half written.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class SettingsStore {
public:
    // A key part that is empty, "." or "..", or holds a slash, cannot name a folder: such a part
    // is dropped, so no name can reach outside the settings folder.
    SettingsStore(std::string_view keyPath, std::string_view application);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A value that is missing, or (for GetInt) not a whole number, gives nothing.
    std::optional<int> GetInt(std::string_view section, std::string_view entry) const;
    std::optional<std::string> GetString(std::string_view section, std::string_view entry) const;
    // false when the file could not be written.
    bool WriteInt(std::string_view section, std::string_view entry, int value);
    bool WriteString(std::string_view section, std::string_view entry, std::string_view value);
    bool DeleteEntry(std::string_view section, std::string_view entry);
    // Removes the section with its values and every section below it.
    bool DeleteSection(std::string_view section);

    // The writes from now until the matching release are kept and reach the file together, in one
    // replacement of it: a program that ends writes dozens of values, each of which would replace
    // and flush the whole file. The calls nest; the store's end writes what is still held.
    void HoldWrites();
    // false when the file could not be written.
    bool ReleaseWrites();

    const std::string& FilePath() const;

    // The folder of every store: the user's configuration folder unless set (tests set their
    // own). Stores made before a change keep their file.
    static void SetFolder(std::string folder);
    static std::string Folder();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
