// The packed words of a point list, the first few held in the list's own representation: most
// stitch segments (feeds, short runs, fasten stitches) hold a handful of points, and a heap block
// for each of them made the allocator the largest cost of a generation with thousands of pieces.
// Longer lists move to the heap as a vector would. Only the operations CPoints uses.
#pragma once

#include "platform/core/base/Types.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

class CPointWords {
public:
    // Room in the representation itself: a cross stitch's pass with its fasten stitches.
    static constexpr std::uint32_t inlineWords = 14;

    CPointWords() noexcept = default;
    CPointWords(const CPointWords& other) { Assign(other.m_data, other.m_size); }
    CPointWords& operator=(const CPointWords& other) {
        if (this != &other)
            Assign(other.m_data, other.m_size);
        return *this;
    }
    ~CPointWords() { Free(); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }
    DWORD* data() { return m_data; }
    const DWORD* data() const { return m_data; }
    DWORD* begin() { return m_data; }
    DWORD* end() { return m_data + m_size; }
    const DWORD* begin() const { return m_data; }
    const DWORD* end() const { return m_data + m_size; }
    DWORD& operator[](size_t i) { return m_data[i]; }
    const DWORD& operator[](size_t i) const { return m_data[i]; }

    bool operator==(const CPointWords& other) const {
        return m_size == other.m_size && std::equal(begin(), end(), other.begin());
    }

    void reserve(size_t n) {
        if (n > m_capacity)
            Move(n);
    }
    void push_back(DWORD word) {
        if (m_size == m_capacity)
            Move(Grown(size_t(m_size) + 1));
        m_data[m_size++] = word;
    }
    // New words are `value`.
    void resize(size_t n, DWORD value = 0) {
        if (n > m_capacity)
            Move(Grown(n));
        if (n > m_size)
            std::fill(m_data + m_size, m_data + n, value);
        m_size = std::uint32_t(n);
    }
    // New words are left as they are, for a maker that writes every one of them next.
    void resize_for_overwrite(size_t n) {
        if (n > m_capacity)
            Move(Grown(n));
        m_size = std::uint32_t(n);
    }
    DWORD* insert(DWORD* at, DWORD word) { return insert(at, &word, &word + 1); }
    // [first, last) may lie in this list.
    DWORD* insert(DWORD* at, const DWORD* first, const DWORD* last) {
        const size_t index = size_t(at - m_data), count = size_t(last - first);
        if (count == 0)
            return m_data + index;
        const size_t n = size_t(m_size) + count;
        if (n > m_capacity || (first < end() && last > m_data)) {
            // Into new storage, read from the old one before it is let go of.
            Storage fresh = Allocate(n > m_capacity ? Grown(n) : m_capacity);
            std::copy(m_data, m_data + index, fresh.words);
            std::copy(first, last, fresh.words + index);
            std::copy(m_data + index, m_data + m_size, fresh.words + index + count);
            Take(fresh);
        } else {
            std::copy_backward(m_data + index, m_data + m_size, m_data + n);
            std::copy(first, last, m_data + index);
        }
        m_size = std::uint32_t(n);
        return m_data + index;
    }
    DWORD* erase(DWORD* at) {
        std::copy(at + 1, end(), at);
        --m_size;
        return at;
    }
    // Empties the list and gives back its heap storage.
    void release() {
        Free();
        m_data = m_inline;
        m_size = 0;
        m_capacity = inlineWords;
    }

private:
    struct Storage {
        DWORD* words;
        size_t capacity;
    };
    // Heap storage for n words.
    static Storage Allocate(size_t n) {
        if (n > std::numeric_limits<std::uint32_t>::max())
            throw std::bad_alloc();
        return {new DWORD[n], n};
    }
    // The capacity for at least n words: half as many again as now, as the point lists grow.
    size_t Grown(size_t n) const { return std::max(n, size_t(m_capacity) + m_capacity / 2); }
    void Move(size_t n) {
        Storage fresh = Allocate(n);
        std::copy(m_data, m_data + m_size, fresh.words);
        Take(fresh);
    }
    // Takes heap storage in place of the current one.
    void Take(const Storage& fresh) {
        Free();
        m_data = fresh.words;
        m_capacity = std::uint32_t(fresh.capacity);
    }
    void Assign(const DWORD* words, std::uint32_t n) {
        if (n > m_capacity) {
            Storage fresh = Allocate(n);
            std::copy(words, words + n, fresh.words);
            Take(fresh);
        } else {
            std::copy(words, words + n, m_data);
        }
        m_size = n;
    }
    void Free() {
        if (m_data != m_inline)
            delete[] m_data;
    }

    DWORD* m_data = m_inline;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = inlineWords;
    DWORD m_inline[inlineWords];
};
