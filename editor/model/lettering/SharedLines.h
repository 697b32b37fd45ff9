// A letter's list of outline polylines, shared by the copies of it until one of them changes it:
// the letters of one shape in a design have the same outlines, and a read or a copy of a text
// would otherwise duplicate every polyline of every letter. Reads go through the const list;
// every change goes through the members below, which first give this list storage of its own.
#pragma once

#include "platform/core/collections/CopyOnWrite.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <class Line> class CSharedLines {
public:
    using List = std::vector<Line>;
    using value_type = Line;
    using const_iterator = typename List::const_iterator;

    CSharedLines() = default;
    CSharedLines(const List& lines) { Assign(List(lines)); }
    CSharedLines(List&& lines) { Assign(std::move(lines)); }
    CSharedLines& operator=(const List& lines) {
        Assign(List(lines));
        return *this;
    }
    CSharedLines& operator=(List&& lines) {
        Assign(std::move(lines));
        return *this;
    }

    const List& Get() const { return m_rep->lines; }
    operator const List&() const { return m_rep->lines; }
    size_t size() const { return Get().size(); }
    bool empty() const { return Get().empty(); }
    const Line& operator[](size_t i) const { return Get()[i]; }
    const_iterator begin() const { return Get().begin(); }
    const_iterator end() const { return Get().end(); }

    void clear() { m_rep.Reset(nullptr); }
    void push_back(const Line& line) { m_rep.Write()->lines.push_back(line); }
    void push_back(Line&& line) { m_rep.Write()->lines.push_back(std::move(line)); }

private:
    struct Rep : CSharedCount {
        List lines;
    };

    void Assign(List&& lines) {
        if (lines.empty()) {
            m_rep.Reset(nullptr);
            return;
        }
        auto rep = std::make_unique<Rep>();
        rep->lines = std::move(lines);
        m_rep.Reset(std::move(rep));
    }

    CCopyOnWrite<Rep> m_rep{deferRep};
};
