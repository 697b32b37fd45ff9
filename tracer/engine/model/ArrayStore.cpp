/*
 * Keeps heap arrays in two directories and runs both through the same three templates, so the
 * public methods merely choose the directory. Lookups scan from the front, and failed memory is
 * turned into 0 or null instead of an exception.
 */
#include "tracer/engine/model/ArrayStore.h"

#include <algorithm>
#include <new>

CAmem::CAmem() {
    m_dir8.reserve(kDirectoryStep);
    m_dir12.reserve(kDirectoryStep);
}

template <class T>
int CAmem::Add(std::vector<Entry<T>>& dir, int count, int key) {
    if (count <= 0)
        return 0;
    try {
        // Grows in fixed steps, 64 then 128 entries. Only the owners move, so array pointers
        // handed out earlier stay valid.
        if (dir.size() == dir.capacity())
            dir.reserve(dir.capacity() + kDirectoryStep);
        Entry<T> entry;
        entry.data.reset(new T[size_t(count)]);
        entry.bytes = size_t(count) * sizeof(T);
        entry.key = key;
        dir.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

template <class T>
T* CAmem::Find(std::vector<Entry<T>>& dir, int key, int& count) {
    for (Entry<T>& entry : dir)
        if (entry.key == key) {
            count = int(entry.bytes / sizeof(T));
            return entry.data.get();
        }
    return nullptr;
}

template <class T>
T* CAmem::Resize(std::vector<Entry<T>>& dir, int key, int count) {
    if (count < 0)
        return nullptr;
    for (Entry<T>& entry : dir) {
        if (entry.key != key)
            continue;
        const size_t bytes = size_t(count) * sizeof(T);
        // An unchanged size returns the same pointer; any other success frees the old block, so
        // pointers found before must be looked up again.
        if (bytes == entry.bytes)
            return entry.data.get();
        try {
            std::unique_ptr<T[]> grown(new T[size_t(count)]);
            std::copy_n(entry.data.get(), std::min(bytes, entry.bytes) / sizeof(T), grown.get());
            entry.data = std::move(grown);
            entry.bytes = bytes;
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        return entry.data.get();
    }
    return nullptr;
}

int CAmem::AddArray8(int count, int key) { return Add(m_dir8, count, key); }
int CAmem::AddArray12(int count, int key) { return Add(m_dir12, count, key); }
CPoint* CAmem::FindArray8(int key, int& count) { return Find(m_dir8, key, count); }
OutlineRecord* CAmem::FindArray12(int key, int& count) { return Find(m_dir12, key, count); }
CPoint* CAmem::ResizeArray8(int key, int count) { return Resize(m_dir8, key, count); }
OutlineRecord* CAmem::ResizeArray12(int key, int count) { return Resize(m_dir12, key, count); }

void CAmem::Clear() {
    // Swapping with an empty vector also gives back the capacity, which clear() would keep.
    std::vector<Entry<CPoint>>().swap(m_dir8);
    std::vector<Entry<OutlineRecord>>().swap(m_dir12);
}
