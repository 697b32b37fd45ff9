// Handles as numbers that resolve to shared data, for drawing objects and device contexts. A
// handle that has ended resolves to nothing, so a stale handle fails instead of reaching freed
// memory. Internal to the drawing layer.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

template <class Data, class Handle> class HandleTable {
public:
    explicit HandleTable(std::uintptr_t first) : m_next(first) {}

    Handle Register(const std::shared_ptr<Data>& data) {
        std::lock_guard<std::mutex> guard(m_lock);
        const std::uintptr_t id = m_next;
        m_next += 4;
        m_entries.emplace(id, data);
        return reinterpret_cast<Handle>(id);
    }

    std::shared_ptr<Data> Find(Handle handle) {
        if (!handle)
            return nullptr;
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_entries.find(reinterpret_cast<std::uintptr_t>(handle));
        return it == m_entries.end() ? nullptr : it->second;
    }

    // Ends the handle and gives back its data (null when unknown), released by the caller outside
    // the lock.
    std::shared_ptr<Data> Take(Handle handle) {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_entries.find(reinterpret_cast<std::uintptr_t>(handle));
        if (it == m_entries.end())
            return nullptr;
        std::shared_ptr<Data> data = std::move(it->second);
        m_entries.erase(it);
        return data;
    }

private:
    std::mutex m_lock;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Data>> m_entries;
    std::uintptr_t m_next;
};
