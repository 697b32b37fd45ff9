// COidm: the engine's table of item ids. Slot i holds the kind of the item whose id is i + 1 while
// it lives and 0 when free; the outline design file stores these ids.
#pragma once

#include <cstddef>
#include <vector>

class COidm {
public:
    static constexpr int kGrowStep = 64;

    COidm() : m_slots(kGrowStep, 0) {}
    virtual ~COidm() = default;
    COidm(const COidm&) = delete;
    COidm& operator=(const COidm&) = delete;

    // Stores kind in the first free slot and returns its id; a full table grows by 64 slots
    // first. The table is never shrunk.
    int AllocItemId(int kind);
    // Frees the slot of id; an id outside the table is ignored.
    void FreeItemId(int id);

    int GetLength() const { return int(m_slots.size()); }
    // The kind held by id's slot, 0 when it is free or outside the table.
    int KindOf(int id) const { return id >= 1 && id <= GetLength() ? m_slots[std::size_t(id - 1)] : 0; }

private:
    std::vector<int> m_slots;
    // No slot below this one is free: the search for the first free slot starts here.
    std::size_t m_firstFree = 0;
};
