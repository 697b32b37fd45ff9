// A temporary folder of this process for targets whose readers open files by name (removed at
// exit).
#pragma once

#include "platform/core/base/Types.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzzfolder {

// On a memory file system where there is one, as saving a file syncs it to the disk. The
// folder is named after the process, with a random part (mkdtemp): the memory file system is the
// machine's, shared by every test run on it. Folders of processes that are gone (a fuzzer stopped
// by a finding exits without cleaning up) are removed when the next one starts.
class CTempFolder {
public:
    CTempFolder() {
        namespace fs = std::filesystem;
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(base, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(kPrefix)) {
                const long pid = std::atol(name.c_str() + kPrefix.size());
                if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                    fs::remove_all(entry.path(), ignored);
            }
        }
        m_path = (base / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (!::mkdtemp(m_path.data()))
            std::abort();
    }
    ~CTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    static constexpr std::string_view kPrefix = "suite-fuzz-";
    std::string m_path;
};

inline const std::string& Path() {
    static const CTempFolder folder;
    return folder.Path();
}

inline void Write(std::string_view name, std::span<const BYTE> bytes) {
    std::ofstream out(Path() + "/" + std::string(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        std::abort();
}

// The file's bytes; empty when it cannot be read.
inline std::string Read(std::string_view name) {
    std::ifstream in(Path() + "/" + std::string(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Remove(std::string_view name) { std::filesystem::remove(Path() + "/" + std::string(name)); }

} // namespace fuzzfolder
