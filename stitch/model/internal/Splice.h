// Edits of a list at many places in one pass: each element kept moves once, so a clean-up that
// touches every other segment of a long list costs as much as one walk over it, where an insert
// or erase per place would move the rest of the list each time.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Splice {

// Puts items[k] before the element that stood at at[k] (at the end for the list's length), for
// every k; at ascends and has as many entries as items. The room is taken before anything moves, so a failed allocation leaves the
// list as it was.
template <class T> void InsertBefore(std::vector<T>& list, const std::vector<size_t>& at, std::vector<T>&& items) {
    if (items.empty())
        return;
    std::vector<T> out;
    out.reserve(list.size() + items.size());
    size_t k = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        while (k < at.size() && at[k] == i)
            out.push_back(std::move(items[k++]));
        out.push_back(std::move(list[i]));
    }
    while (k < at.size())
        out.push_back(std::move(items[k++]));
    list.swap(out);
    items.clear();
}

// Removes the elements at the ascending indexes at.
template <class T> void RemoveAt(std::vector<T>& list, const std::vector<size_t>& at) {
    if (at.empty())
        return;
    size_t kept = 0, k = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (k < at.size() && at[k] == i) {
            ++k;
            continue;
        }
        if (kept != i)
            list[kept] = std::move(list[i]);
        ++kept;
    }
    list.erase(list.begin() + std::ptrdiff_t(kept), list.end());
}

} // namespace Splice
