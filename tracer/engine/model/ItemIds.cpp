/*
 * Hands out the lowest free id: allocation scans up from a hint and freeing lowers that hint, so
 * gaps are filled before the table grows.
 */
#include "tracer/engine/model/ItemIds.h"

int COidm::AllocItemId(int kind) {
    while (m_firstFree < m_slots.size() && m_slots[m_firstFree] != 0)
        ++m_firstFree;
    if (m_firstFree == m_slots.size())
        m_slots.resize(m_slots.size() + kGrowStep, 0);
    m_slots[m_firstFree] = kind;
    return int(m_firstFree++) + 1;
}

void COidm::FreeItemId(int id) {
    if (id < 1 || id > GetLength())
        return;
    m_slots[std::size_t(id - 1)] = 0;
    if (std::size_t(id - 1) < m_firstFree)
        m_firstFree = std::size_t(id - 1);
}
