// The two media the suite's archives stand on: a design file (a CFile, here over an in-memory
// descriptor so that nothing touches the disk) and the memory file of the clipboard, the undo
// copies and the hand-off between programs (CMemFile). Several records have different forms on
// the two, so every target reads both.
//
// The archive, file and argument exceptions are how readers refuse damaged data. Anything else
// that escapes a reader (a standard exception, a crash) is a finding.
#pragma once

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "platform/core/files/MemFile.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

enum class Medium : BYTE { DesignFile = 0, Memory = 1 };
constexpr int kMediumCount = 2;

namespace fuzzmedia {

// A CFile over a fresh in-memory descriptor holding the bytes, positioned at the start: the
// readers see a plain file, not a memory file.
class CDescriptorFile : public CFile {
public:
    explicit CDescriptorFile(std::span<const BYTE> bytes = {}) {
        m_hFile = ::memfd_create("suite-fuzz", MFD_CLOEXEC);
        if (m_hFile < 0)
            std::abort();
        if (!bytes.empty() && ::write(m_hFile, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
            std::abort();
        ::lseek(m_hFile, 0, SEEK_SET);
    }
    std::vector<BYTE> Contents() const {
        std::vector<BYTE> bytes(static_cast<size_t>(GetLength()));
        if (!bytes.empty() && ::pread(m_hFile, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
            std::abort();
        return bytes;
    }
};

// What every archive made here is given before it is used: its serialisation context, as a
// program sets it on the archives of a design (stitchsettings::Apply). The targets run one input
// at a time on one thread.
inline std::function<void(CArchive&)>& ArchiveSetup() {
    static std::function<void(CArchive&)> setup;
    return setup;
}

inline void SetUp(CArchive& ar) {
    if (const auto& setup = ArchiveSetup())
        setup(ar);
}

} // namespace fuzzmedia

// Runs read(ar) over the bytes on the medium. FALSE when the reader refused them.
template <class Read> bool LoadFrom(Medium medium, std::span<const BYTE> bytes, Read&& read) {
    try {
        if (medium == Medium::Memory) {
            // A copy of exactly the input's size, so that reading past it is caught.
            std::vector<BYTE> copy(bytes.begin(), bytes.end());
            CMemFile file(copy.data(), UINT(copy.size()));
            CArchive ar(&file, CArchive::load);
            fuzzmedia::SetUp(ar);
            read(ar);
            ar.Close();
        } else {
            fuzzmedia::CDescriptorFile file(bytes);
            CArchive ar(&file, CArchive::load);
            fuzzmedia::SetUp(ar);
            read(ar);
            ar.Close();
        }
        return true;
    } catch (const CException&) {
        return false;
    }
}

// What write(ar) stores on the medium; nothing when the writer refuses the data.
template <class Write> std::optional<std::vector<BYTE>> StoreOn(Medium medium, Write&& write) {
    try {
        if (medium == Medium::Memory) {
            CMemFile file;
            {
                CArchive ar(&file, CArchive::store);
                fuzzmedia::SetUp(ar);
                write(ar);
                ar.Close();
            }
            std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
            file.SeekToBegin();
            if (!bytes.empty())
                file.Read(bytes.data(), UINT(bytes.size()));
            return bytes;
        }
        fuzzmedia::CDescriptorFile file;
        {
            CArchive ar(&file, CArchive::store);
            fuzzmedia::SetUp(ar);
            write(ar);
            ar.Close();
        }
        return file.Contents();
    } catch (const CException&) {
        return std::nullopt;
    }
}
