// Archive forms as bytes, for the tests of every library: building expected bytes (single bytes,
// 16-bit words, class records), and running a store or a load through an archive over a memory
// file or a file on disk (the forms that tell the two apart need both).
#pragma once

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/core/files/MemFile.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testsupport {

using ByteVector = std::vector<BYTE>;

// The low byte of each value.
inline ByteVector ByteList(std::initializer_list<int> values) {
    ByteVector bytes;
    for (int v : values)
        bytes.push_back(BYTE(v));
    return bytes;
}

inline void Append(ByteVector& bytes, const ByteVector& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

inline void AppendText(ByteVector& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

inline void PutWord(ByteVector& bytes, int v) {
    bytes.push_back(BYTE(v & 0xFF));
    bytes.push_back(BYTE((v >> 8) & 0xFF));
}

// Each value as a little-endian 16-bit word.
inline ByteVector Words(std::initializer_list<int> values) {
    ByteVector bytes;
    for (int v : values)
        PutWord(bytes, v);
    return bytes;
}

inline ByteVector operator+(ByteVector a, const ByteVector& b) {
    Append(a, b);
    return a;
}

// The record of a class's first object in an archive: the new-class tag, the schema and the name.
inline ByteVector NewClassTag(std::string_view name, int schema = 0) {
    ByteVector bytes = Words({0xFFFF, schema, int(name.size())});
    AppendText(bytes, name);
    return bytes;
}

// Everything a memory file holds; its position is kept.
inline ByteVector FileBytes(CMemFile& file) {
    const ULONGLONG position = file.GetPosition();
    ByteVector bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), UINT(bytes.size()));
    file.Seek(LONGLONG(position), CFile::begin);
    return bytes;
}

// A memory file holding the bytes, positioned at the start.
inline void Fill(CMemFile& file, const ByteVector& bytes) {
    if (!bytes.empty())
        file.Write(bytes.data(), UINT(bytes.size()));
    file.SeekToBegin();
}

// What write(ar) stores into an archive over a memory file.
template <class Write> ByteVector Stored(Write&& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return FileBytes(file);
}

// Runs read(ar) over the bytes in a memory file; the number of bytes it left unread.
template <class Read> size_t Loaded(const ByteVector& bytes, Read&& read) {
    CMemFile file;
    Fill(file, bytes);
    CArchive ar(&file, CArchive::load);
    read(ar);
    return size_t(ar.GetRemaining());
}

// An object's own archive form, in a memory file, and back.
template <class T> ByteVector StoreBytes(T& object) {
    return Stored([&](CArchive& ar) { object.Serialize(ar); });
}
template <class T> void LoadBytes(T& object, const ByteVector& bytes) {
    Loaded(bytes, [&](CArchive& ar) { object.Serialize(ar); });
}

// The two kinds of file an archive can stand on.
enum class Medium { Memory, Disk };

inline std::ostream& operator<<(std::ostream& out, Medium medium) {
    return out << (medium == Medium::Memory ? "Memory" : "Disk");
}

class ArchiveBytes {
public:
    // prepare, when given, sets up every archive made before it is used (its serialisation
    // context, as a host does).
    explicit ArchiveBytes(Medium medium, std::function<void(CArchive&)> prepare = {})
        : m_medium(medium), m_prepare(std::move(prepare)) {}

    ByteVector Store(const std::function<void(CArchive&)>& write) const {
        if (m_medium == Medium::Memory)
            return Stored([&](CArchive& ar) {
                Prepare(ar);
                write(ar);
            });
        const std::string path = Path();
        {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            Prepare(ar);
            write(ar);
            ar.Close();
            file.Close();
        }
        std::ifstream in(path, std::ios::binary);
        ByteVector bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::filesystem::remove(path);
        return bytes;
    }

    void Load(const ByteVector& bytes, const std::function<void(CArchive&)>& read) const {
        if (m_medium == Medium::Memory) {
            Loaded(bytes, [&](CArchive& ar) {
                Prepare(ar);
                read(ar);
            });
            return;
        }
        const std::string path = Path();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Removed however the read ends.
        struct Remove {
            std::string path;
            ~Remove() { std::filesystem::remove(path); }
        } remove{path};
        CFile file(path.c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        Prepare(ar);
        read(ar);
        ar.Close();
        file.Close();
    }

    template <class T> ByteVector StoreObject(T& object) const {
        return Store([&](CArchive& ar) { object.Serialize(ar); });
    }
    template <class T> void LoadObject(T& object, const ByteVector& bytes) const {
        Load(bytes, [&](CArchive& ar) { object.Serialize(ar); });
    }
    // Stored and loaded into a fresh object.
    template <class T> T RoundTrip(T& object) const {
        T loaded;
        LoadObject(loaded, StoreObject(object));
        return loaded;
    }

private:
    // A file of this process's own, new for every use, so tests running side by side never meet.
    static std::string Path() {
        static std::atomic<int> counter{0};
        return (std::filesystem::temp_directory_path() /
                ("suite-archive-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".bin"))
            .string();
    }

    void Prepare(CArchive& ar) const {
        if (m_prepare)
            m_prepare(ar);
    }

    Medium m_medium;
    std::function<void(CArchive&)> m_prepare;
};

} // namespace testsupport
