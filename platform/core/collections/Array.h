// CArray<TYPE, ARG_TYPE>: the framework's growable array. Every index is checked: a bad one raises
// the invalid-argument exception. New elements from SetSize and InsertAt are value-initialised
// (zero for plain types), as the framework zero-fills them.
#pragma once

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/base/Object.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

// Writes or reads count elements. Plain types go bit for bit, as the framework does by default;
// others through their archive operators. A type may provide its own overload.
template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* elements, INT_PTR count) {
    if constexpr (std::is_trivially_copyable_v<TYPE> && !std::is_pointer_v<TYPE>) {
        if (ar.IsStoring())
            ar.Write(elements, UINT(size_t(count) * sizeof(TYPE)));
        else
            ar.ReadExactly(elements, size_t(count) * sizeof(TYPE));
    } else {
        for (INT_PTR i = 0; i < count; ++i) {
            if (ar.IsStoring())
                ar << elements[i];
            else
                ar >> elements[i];
        }
    }
}

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray&) = default;
    CArray& operator=(const CArray&) = default;
    // Moving takes the elements over and leaves the source empty.
    CArray(CArray&& other) noexcept
        : CObject(other), m_data(std::exchange(other.m_data, {})), m_growBy(other.m_growBy) {}
    CArray& operator=(CArray&& other) noexcept {
        if (&other != this) {
            m_data = std::exchange(other.m_data, {});
            m_growBy = other.m_growBy;
        }
        return *this;
    }

    INT_PTR GetSize() const { return INT_PTR(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // growBy only tunes how memory grows; -1 keeps the current setting.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
        if (newSize < 0)
            AfxThrowInvalidArgException();
        if (growBy >= 0)
            m_growBy = growBy;
        // At least growBy more, and half as many again as held, so growing one by one stays linear.
        if (size_t(newSize) > m_data.capacity())
            m_data.reserve(std::max({size_t(newSize), m_data.capacity() + size_t(std::max<INT_PTR>(m_growBy, 0)),
                                     m_data.capacity() + m_data.capacity() / 2}));
        m_data.resize(size_t(newSize));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& GetAt(INT_PTR i) { return m_data[Check(i)]; }
    void SetAt(INT_PTR i, ARG_TYPE element) { m_data[Check(i)] = element; }
    TYPE& ElementAt(INT_PTR i) { return m_data[Check(i)]; }
    const TYPE& ElementAt(INT_PTR i) const { return m_data[Check(i)]; }
    TYPE& operator[](INT_PTR i) { return m_data[Check(i)]; }
    const TYPE& operator[](INT_PTR i) const { return m_data[Check(i)]; }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    void SetAtGrow(INT_PTR i, ARG_TYPE element) {
        if (i < 0)
            AfxThrowInvalidArgException();
        if (i >= GetSize()) {
            TYPE copy(element); // element may live in this array
            SetSize(i + 1);
            m_data[size_t(i)] = std::move(copy);
        } else {
            m_data[size_t(i)] = element;
        }
    }
    INT_PTR Add(ARG_TYPE element) {
        m_data.push_back(element);
        return GetSize() - 1;
    }
    INT_PTR Append(const CArray& other) {
        INT_PTR first = GetSize();
        if (&other == this) {
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        }
        return first;
    }
    void Copy(const CArray& other) {
        if (&other != this)
            m_data = other.m_data;
    }

    // Inserting at or past the end grows the array to index + count first.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
        if (index < 0 || count < 0)
            AfxThrowInvalidArgException();
        if (count == 0)
            return;
        TYPE copy(element);
        if (index >= GetSize())
            SetSize(index);
        m_data.insert(m_data.begin() + index, size_t(count), copy);
    }
    void InsertAt(INT_PTR start, const CArray* other) {
        if (!other || start < 0)
            AfxThrowInvalidArgException();
        std::vector<TYPE> copy(other->m_data);
        if (start > GetSize())
            SetSize(start);
        m_data.insert(m_data.begin() + start, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || count < 0 || index > GetSize() || count > GetSize() - index)
            AfxThrowInvalidArgException();
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

    // Pointer elements have no archive form of their own (the object collections override this).
    void Serialize(CArchive& ar) override {
        if constexpr (std::is_pointer_v<TYPE>) {
            AfxThrowNotSupportedException();
        } else {
            SerializeValues(ar);
        }
    }

private:
    void SerializeValues(CArchive& ar) {
        if (ar.IsStoring()) {
            ar.WriteCount(DWORD_PTR(GetSize()));
            SerializeElements<TYPE>(ar, m_data.data(), GetSize());
            return;
        }
        const DWORD_PTR count = ar.ReadCount();
        if constexpr (std::is_trivially_copyable_v<TYPE> && !std::is_pointer_v<TYPE>) {
            ar.EnsureAvailable(ULONGLONG(count) * sizeof(TYPE));
            SetSize(INT_PTR(count));
            SerializeElements<TYPE>(ar, m_data.data(), GetSize());
        } else {
            // One element at a time: a false count ends at the end of the archive, not in a huge
            // allocation.
            RemoveAll();
            for (DWORD_PTR i = 0; i < count; ++i) {
                TYPE element{};
                SerializeElements<TYPE>(ar, &element, 1);
                m_data.push_back(std::move(element));
            }
        }
    }

    size_t Check(INT_PTR i) const {
        if (i < 0 || i >= GetSize())
            AfxThrowInvalidArgException();
        return size_t(i);
    }

    std::vector<TYPE> m_data;
    INT_PTR m_growBy = 0;
};
