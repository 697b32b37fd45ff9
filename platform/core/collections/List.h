// CList<TYPE, ARG_TYPE>: the framework's doubly linked list, walked by POSITION values. A null
// position, or an operation on the head or tail of an empty list, raises the invalid-argument
// exception.
#pragma once

#include "platform/core/collections/Array.h"

#include <utility>

// An empty base that nodes derive from, so callers hold a typed pointer while the node's layout
// stays private to the list.
struct __POSITION {};
using POSITION = __POSITION*;

// Each element lives in a heap node of its own and a position is that node's address, so it stays
// valid while other elements come and go and dies with its own node. Single insertions end in
// InsertNode and removals in Unlink, which keep both ends and the count in step: the ends are null
// exactly when the count is zero.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    struct Node : __POSITION {
        Node* next = nullptr;
        Node* prev = nullptr;
        TYPE data{};
    };

public:
    CList() = default;
    CList(const CList& other) : CObject(other) { AddTail(&other); }
    CList& operator=(const CList& other) {
        // Without this test, assigning a list to itself would empty it before the copy.
        if (&other != this) {
            RemoveAll();
            AddTail(&other);
        }
        return *this;
    }
    // Moving takes the nodes over and leaves the source empty.
    CList(CList&& other) noexcept : CObject(other) { Take(other); }
    CList& operator=(CList&& other) noexcept {
        if (&other != this) {
            // Take overwrites both ends without freeing anything, so the old nodes must go first.
            RemoveAll();
            Take(other);
        }
        return *this;
    }
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return Checked(m_head)->data; }
    const TYPE& GetHead() const { return Checked(m_head)->data; }
    TYPE& GetTail() { return Checked(m_tail)->data; }
    const TYPE& GetTail() const { return Checked(m_tail)->data; }

    TYPE RemoveHead() {
        Node* n = Checked(m_head);
        // The value has to leave the node before Unlink deletes it.
        TYPE value = std::move(n->data);
        Unlink(n);
        return value;
    }
    TYPE RemoveTail() {
        Node* n = Checked(m_tail);
        TYPE value = std::move(n->data);
        Unlink(n);
        return value;
    }

    POSITION AddHead(ARG_TYPE element) { return InsertNode(nullptr, m_head, element); }
    POSITION AddTail(ARG_TYPE element) { return InsertNode(m_tail, nullptr, element); }
    void AddHead(const CList* other) {
        if (!other)
            AfxThrowInvalidArgException();
        // Walking a copy lets a list be prepended to itself; walking the list itself would keep
        // meeting the new heads and never end. Going from tail to head keeps the order: [1, 2] put
        // before [3] adds 2, then 1, giving [1, 2, 3].
        CList copy(*other);
        for (Node* n = copy.m_tail; n; n = n->prev)
            AddHead(n->data);
    }
    void AddTail(const CList* other) {
        if (!other)
            AfxThrowInvalidArgException();
        // Count first, so appending a list to itself ends.
        INT_PTR count = other->m_count;
        Node* n = other->m_head;
        for (INT_PTR i = 0; i < count; ++i, n = n->next)
            AddTail(n->data);
    }
    void RemoveAll() {
        while (m_head)
            Unlink(m_head);
    }

    POSITION GetHeadPosition() const { return m_head; }
    POSITION GetTailPosition() const { return m_tail; }
    TYPE& GetNext(POSITION& pos) {
        Node* n = Checked(pos);
        // The position moves on before the element is returned, so a loop may remove that element
        // through a saved copy of its old position. After the last element it becomes null, which
        // ends the walk.
        pos = n->next;
        return n->data;
    }
    const TYPE& GetNext(POSITION& pos) const {
        Node* n = Checked(pos);
        pos = n->next;
        return n->data;
    }
    TYPE& GetPrev(POSITION& pos) {
        Node* n = Checked(pos);
        pos = n->prev;
        return n->data;
    }
    const TYPE& GetPrev(POSITION& pos) const {
        Node* n = Checked(pos);
        pos = n->prev;
        return n->data;
    }
    TYPE& GetAt(POSITION pos) { return Checked(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return Checked(pos)->data; }
    void SetAt(POSITION pos, ARG_TYPE element) { Checked(pos)->data = element; }
    // The position is dead afterwards; step past it before removing.
    void RemoveAt(POSITION pos) { Unlink(Checked(pos)); }
    POSITION InsertBefore(POSITION pos, ARG_TYPE element) {
        // A null position is accepted here and means the head; in InsertAfter it means the tail.
        if (!pos)
            return AddHead(element);
        Node* n = Checked(pos);
        return InsertNode(n->prev, n, element);
    }
    POSITION InsertAfter(POSITION pos, ARG_TYPE element) {
        if (!pos)
            return AddTail(element);
        Node* n = Checked(pos);
        return InsertNode(n, n->next, element);
    }

    // The first position after startAfter (or from the head) whose element equals value.
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
        // Passing the last match back in finds the next one, since the search starts behind it.
        Node* n = startAfter ? Checked(startAfter)->next : m_head;
        for (; n; n = n->next)
            if (n->data == value)
                return n;
        return nullptr;
    }
    // The position of the index-th element, nullptr when out of range.
    POSITION FindIndex(INT_PTR index) const {
        if (index < 0 || index >= m_count)
            return nullptr;
        // Walks from the head, so the cost grows with the index: in a list of three, index 2 takes
        // two steps.
        Node* n = m_head;
        while (index-- > 0)
            n = n->next;
        return n;
    }

    // Pointer elements have no archive form of their own (the object collections override this).
    void Serialize(CArchive& ar) override {
        // Decided at compile time, so SerializeElements is never instantiated here for a pointer
        // type.
        if constexpr (std::is_pointer_v<TYPE>) {
            AfxThrowNotSupportedException();
        } else {
            SerializeValues(ar);
        }
    }

private:
    void SerializeValues(CArchive& ar) {
        if (ar.IsStoring()) {
            ar.WriteCount(DWORD_PTR(m_count));
            for (Node* n = m_head; n; n = n->next)
                SerializeElements<TYPE>(ar, &n->data, 1);
            return;
        }
        const DWORD_PTR count = ar.ReadCount();
        // Loaded elements are appended; what the list already held stays in front of them.
        for (DWORD_PTR i = 0; i < count; ++i) {
            TYPE element{};
            SerializeElements<TYPE>(ar, &element, 1);
            AddTail(element);
        }
    }

    // Expects this list to be empty.
    void Take(CList& other) noexcept {
        m_head = std::exchange(other.m_head, nullptr);
        m_tail = std::exchange(other.m_tail, nullptr);
        m_count = std::exchange(other.m_count, 0);
    }
    // Only null is caught; the position must belong to a live node of this list.
    static Node* Checked(POSITION pos) {
        if (!pos)
            AfxThrowInvalidArgException();
        return static_cast<Node*>(pos);
    }
    // A null prev makes the node the new head, a null next the new tail; in an empty list both are
    // null and it becomes both.
    POSITION InsertNode(Node* prev, Node* next, ARG_TYPE element) {
        Node* n = new Node;
        n->data = element;
        n->prev = prev;
        n->next = next;
        (prev ? prev->next : m_head) = n;
        (next ? next->prev : m_tail) = n;
        ++m_count;
        return n;
    }
    void Unlink(Node* n) {
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        delete n;
        --m_count;
    }

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};
