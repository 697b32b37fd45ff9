// The link table of the outline file reader.
#include "tracer/engine/file/text/Platbl.h"

#include <new>

namespace {
// Both halves pass through uint32_t so that a negative own number cannot sign-extend over the
// tree's half; tree 2, own 5 gives 0x200000005.
int64_t LinkKey(int tree, int own) { return (int64_t(uint32_t(tree)) << 32) | int64_t(uint32_t(own)); }
} // namespace

void AppendObjectRecord(CPlatbl& table, TraceItem* item, int kind, int tree, int own, int next, int prev,
                        int child, int parent, int extra) {
    if (table.GetCount() >= CPlatbl::kMaxEntries)
        return;
    try {
        // Capacity rises in steps of 64 (64, 128, 192) in place of the vector's own growth. A
        // reallocation moves the entries, so the index holds positions and not addresses.
        if (table.m_entries.size() == table.m_entries.capacity())
            table.m_entries.reserve(table.m_entries.size() + CPlatbl::kGrowBy);
        const int index = table.GetCount();
        table.m_entries.push_back(LinkTableEntry{item, kind, tree, own, next, prev, child, parent, extra});
        // A later entry of the same key is never answered: emplace keeps the first.
        table.m_index.emplace(LinkKey(tree, own), index);
    } catch (const std::bad_alloc&) {
    }
}

TraceItem* FindObjectRecord(const CPlatbl& table, int tree, int own) {
    // A negative own number can be appended and indexed, but it is never answered here.
    if (own < 0)
        return nullptr;
    const auto it = table.m_index.find(LinkKey(tree, own));
    return it == table.m_index.end() ? nullptr : table.m_entries[size_t(it->second)].item;
}

void FreeObjectRecords(CPlatbl& table) {
    table.m_entries.clear();
    table.m_entries.shrink_to_fit();
    table.m_index.clear();
    table.m_nCursor = 0;
}
