// CPlatbl: the link table of an outline file being read. Each record read appends the item it
// made with the numbers the file gave it (its tree, its own number, the numbers of its next,
// previous, child and parent links); links are resolved by looking numbers up here. The lookup
// is indexed by (tree, own number) and answers the first entry appended with them, as a scan
// from the start would.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

struct TraceItem;

struct LinkTableEntry {
    TraceItem* item = nullptr;
    int kind = 0; // 4 area, 16 line
    int tree = 0; // 0 for items of AREA, BRANCH and the old line records; the tree's id for BNODE lines
    int own = -1;
    int next = -1, prev = -1, child = -1, parent = -1;
    int extra = 0;
};

class CPlatbl {
public:
    static constexpr int kGrowBy = 64;
    static constexpr int kMaxEntries = 53687090;

    CPlatbl() { m_entries.reserve(kGrowBy); }
    virtual ~CPlatbl() = default;

    int GetCount() const { return int(m_entries.size()); }
    const LinkTableEntry& Entry(int i) const { return m_entries[size_t(i)]; }
    LinkTableEntry& Entry(int i) { return m_entries[size_t(i)]; }

    std::vector<LinkTableEntry> m_entries;
    std::unordered_map<int64_t, int> m_index; // (tree, own) -> the first entry with them
    int m_nCursor = 0;
};

// Appends an entry; nothing past kMaxEntries or when memory fails.
void AppendObjectRecord(CPlatbl& table, TraceItem* item, int kind, int tree, int own, int next, int prev,
                        int child, int parent, int extra);
// The item of the first entry with that tree and own number; null when none or own < 0.
TraceItem* FindObjectRecord(const CPlatbl& table, int tree, int own);
void FreeObjectRecords(CPlatbl& table);
