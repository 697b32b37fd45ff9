/*
 * Shares finished letter outlines between threads under one mutex; Find copies an entry out while
 * holding the lock, so a caller's result survives Keep emptying the full map.
 */
#include "editor/model/lettering/LetterOutlineCache.h"

size_t CLetterOutlineCache::KeyHash::operator()(const Key& key) const noexcept {
    // FNV-1a over the words.
    std::uint64_t h = 14695981039346656037ull;
    for (const DWORD word : key) {
        h ^= word;
        h *= 1099511628211ull;
    }
    // Folds high bits into the low ones.
    return size_t(h ^ (h >> 29));
}

bool CLetterOutlineCache::Find(const Key& key, Outlines& out) const {
    const std::lock_guard lock(m_Mutex);
    const auto found = m_Kept.find(key);
    if (found == m_Kept.end())
        return false;
    out = found->second;
    return true;
}

void CLetterOutlineCache::Keep(const Key& key, const Outlines& outlines) {
    const std::lock_guard lock(m_Mutex);
    if (m_Kept.size() >= kMostShapes)
        m_Kept.clear();
    m_Kept.insert_or_assign(key, outlines);
}
