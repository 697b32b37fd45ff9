// CAmem: a store of growable arrays looked up by an int key, one directory for arrays of 8-byte
// elements (integer points) and one for arrays of 12-byte outline records. Keys are not checked
// for duplicates: a lookup finds the first entry with the key.
#pragma once

#include "platform/core/base/Point.h"

#include <cstddef>
#include <memory>
#include <vector>

// A point of a closed outline as the orientation and scan-line routines read it: a tag the
// routines leave in place, then the coordinates.
struct OutlineRecord {
    int tag = 0;
    float x = 0.0f;
    float y = 0.0f;
};
static_assert(sizeof(CPoint) == 8 && sizeof(OutlineRecord) == 12);

class CAmem {
public:
    static constexpr int kDirectoryStep = 64;

    CAmem();
    virtual ~CAmem() = default;
    CAmem(const CAmem&) = delete;
    CAmem& operator=(const CAmem&) = delete;

    // A new array of count elements under key: 1, or 0 for a count of 0 or failed memory.
    int AddArray8(int count, int key);
    int AddArray12(int count, int key);
    // The array of the first entry with key and its element count; null when there is none.
    CPoint* FindArray8(int key, int& count);
    OutlineRecord* FindArray12(int key, int& count);
    // The first entry with key gets exactly count elements, keeping the old ones up to the smaller
    // size; null when the key is missing or memory fails (the old array then stays).
    CPoint* ResizeArray8(int key, int count);
    OutlineRecord* ResizeArray12(int key, int count);
    // Frees every array and both directories.
    void Clear();

    int GetCount8() const { return int(m_dir8.size()); }
    int GetCount12() const { return int(m_dir12.size()); }

private:
    template <class T>
    struct Entry {
        std::unique_ptr<T[]> data;
        size_t bytes = 0;
        int key = 0;
    };
    template <class T>
    static int Add(std::vector<Entry<T>>& dir, int count, int key);
    template <class T>
    static T* Find(std::vector<Entry<T>>& dir, int key, int& count);
    template <class T>
    static T* Resize(std::vector<Entry<T>>& dir, int key, int count);

    std::vector<Entry<CPoint>> m_dir8;
    std::vector<Entry<OutlineRecord>> m_dir12;
};
