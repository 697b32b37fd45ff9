// A private folder for the writers that write by path, removed with everything in it. A file is
// named there after the design's target, since some formats keep the file's name inside (DST's
// label, PES's machine label, SHV's design name).
#pragma once

#include "platform/core/strings/String.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class CScratchFolder {
public:
    explicit CScratchFolder(const char* prefix) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~CScratchFolder() {
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    bool Made() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }
    // title.extension in the folder; "design" stands in for an empty title.
    std::string File(const CString& title, const char* extension) const {
        return m_path + "/" + (title.IsEmpty() ? std::string("design") : title.Std()) + "." + extension;
    }

private:
    std::string m_path;
};

// The name of the file at path without its folder and its last extension, as a file's title.
inline CString FileTitleOf(const CString& path) {
    CString name = path.Mid(path.ReverseFind('/') + 1);
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}
