// What the stitch tests share: point lists and segments from brace lists, the two archive forms
// (a memory file, and a file on disk, which the colour and pattern forms tell apart) as bytes,
// and a thread colour database with the installed system chart.
#pragma once

#include "charts/ColData.h"
#include "geometry/Points.h"
#include "shared/EmbThreadColArray.h"
#include "stitch/SewSeg.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MemFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using Bytes = std::vector<BYTE>;

inline CPoints Pts(std::initializer_list<CPoint> points) {
    CPoints list;
    for (const CPoint& p : points)
        list.Add(p);
    return list;
}

inline std::vector<CPoint> AsVector(const CPoints& list) {
    std::vector<CPoint> out(size_t(list.GetSize()));
    for (int i = 0; i < list.GetSize(); ++i)
        list.GetAt(i, &out[size_t(i)]);
    return out;
}

inline CSewSeg Seg(SewSegType type, UINT color, std::initializer_list<CPoint> points, int cut = 1) {
    return CSewSeg(type, color, Pts(points), cut);
}

// Points first to first + count - 1 of one long needle path whose point k is (k % 30000,
// k / 30000), so that every point of a long list is told apart.
inline CPoints Line(int count, int first = 0) {
    CPoints list;
    list.SetSize(count);
    for (int i = 0; i < count; ++i)
        list.SetAt(i, (first + i) % 30000, (first + i) / 30000);
    return list;
}

// The two archives the stitch forms tell apart.
enum class Medium { Memory, Disk };

class ArchiveBytes {
public:
    explicit ArchiveBytes(Medium medium) : m_medium(medium) {}

    Bytes Store(const std::function<void(CArchive&)>& write) const {
        if (m_medium == Medium::Memory) {
            CMemFile file;
            {
                CArchive ar(&file, CArchive::store);
                write(ar);
                ar.Close();
            }
            Bytes bytes(size_t(file.GetLength()));
            file.SeekToBegin();
            file.Read(bytes.data(), UINT(bytes.size()));
            return bytes;
        }
        {
            CFile file(Path().c_str(), CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            write(ar);
            ar.Close();
            file.Close();
        }
        std::ifstream in(Path(), std::ios::binary);
        Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::filesystem::remove(Path());
        return bytes;
    }

    void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read) const {
        if (m_medium == Medium::Memory) {
            CMemFile file;
            file.Write(bytes.data(), UINT(bytes.size()));
            file.SeekToBegin();
            CArchive ar(&file, CArchive::load);
            read(ar);
            return;
        }
        std::ofstream(Path(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        CFile file(Path().c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        read(ar);
        ar.Close();
        file.Close();
        std::filesystem::remove(Path());
    }

    template <class T> Bytes StoreObject(T& object) const {
        return Store([&](CArchive& ar) { object.Serialize(ar); });
    }
    template <class T> void LoadObject(T& object, const Bytes& bytes) const {
        Load(bytes, [&](CArchive& ar) { object.Serialize(ar); });
    }
    // Stored and loaded into a fresh object.
    template <class T> T RoundTrip(T& object) const {
        T loaded;
        LoadObject(loaded, StoreObject(object));
        return loaded;
    }

private:
    static std::string Path() {
        return (std::filesystem::temp_directory_path() / ("seamcore-" + std::to_string(::getpid()) + ".bin")).string();
    }

    Medium m_medium;
};

inline void PutWord(Bytes& bytes, int v) {
    bytes.push_back(BYTE(v & 0xFF));
    bytes.push_back(BYTE((v >> 8) & 0xFF));
}

inline Bytes Words(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values)
        PutWord(bytes, v);
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The record of a class's first object in an archive: the new-class tag, the schema and the name.
inline Bytes NewClassTag(const std::string& name) {
    Bytes bytes = Words({0xFFFF, 0, int(name.size())});
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

// A design thread list of the given colour ids, in order.
inline CEmbThreadColArray ThreadList(std::initializer_list<UINT> ids) {
    CEmbThreadColArray list;
    for (UINT id : ids) {
        CEmbThreadCol thread("", 0, "", 1, "", "", id);
        list.Add(thread);
    }
    return list;
}

// Sets the static archive settings of a class for one test and puts the defaults back after.
template <class Version, class Threads> class StaticsGuard {
public:
    StaticsGuard(Version& version, CColData*& colData, Threads*& threads)
        : m_version(version), m_colData(colData), m_threads(threads), m_savedVersion(version),
          m_savedColData(colData), m_savedThreads(threads) {}
    ~StaticsGuard() {
        m_version = m_savedVersion;
        m_colData = m_savedColData;
        m_threads = m_savedThreads;
    }

private:
    Version& m_version;
    CColData*& m_colData;
    Threads*& m_threads;
    Version m_savedVersion;
    CColData* m_savedColData;
    Threads* m_savedThreads;
};

// The installed system chart loaded: basic colour n of the first set is id 104 + n, of the
// second set (66 to 94) id 100 + n.
class InstalledColors {
public:
    InstalledColors() {
        m_dir = std::filesystem::temp_directory_path() / ("seamcore-colors-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        std::filesystem::copy_file(std::filesystem::path(SHAREDBASE_COLOR_DIR) / "chart1.qch", m_dir / "chart1.qch");
        int error = 0;
        m_loaded = m_db.InitColorDB(CString(m_dir.string().c_str()), error);
        m_db.SetDefaultColorNames();
    }
    ~InstalledColors() { std::filesystem::remove_all(m_dir); }
    CColData* Get() { return &m_db; }
    bool Loaded() const { return m_loaded != 0; }

private:
    std::filesystem::path m_dir;
    CColData m_db;
    int m_loaded = 0;
};
