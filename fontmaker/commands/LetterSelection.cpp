#include "fontmaker/commands/LetterSelection.h"

#include <algorithm>

bool CLetterSelection::Contains(const CFntObj* figure) const {
    return std::find(m_Figures.begin(), m_Figures.end(), figure) != m_Figures.end();
}

void CLetterSelection::Add(const FigureList* letter, CFntObj* figure, bool makeTarget) {
    if (!figure || Contains(figure))
        return;
    auto at = m_Figures.end();
    if (letter) {
        const auto own = std::find_if(letter->begin(), letter->end(), [&](const auto& f) { return f.get() == figure; });
        if (own != letter->end())
            for (auto later = std::next(own); later != letter->end() && at == m_Figures.end(); ++later)
                at = std::find(m_Figures.begin(), m_Figures.end(), later->get());
    }
    m_Figures.insert(at, figure);
    if (makeTarget)
        SetTarget(dynamic_cast<CFntPunch*>(figure));
}

void CLetterSelection::Remove(const CFntObj* figure) {
    const auto at = std::find(m_Figures.begin(), m_Figures.end(), figure);
    if (at != m_Figures.end())
        m_Figures.erase(at);
}

void CLetterSelection::Clear() {
    m_Figures.clear();
    DropTarget();
}

void CLetterSelection::SetTarget(CFntPunch* target) {
    if (target != m_pTarget) {
        m_Points.RemoveAll();
        m_nCursor = -1;
    }
    m_pTarget = target;
}

void CLetterSelection::DropTarget() {
    m_Points.RemoveAll();
    m_nCursor = -1;
    m_pTarget = nullptr;
}

bool CLetterSelection::FindSelectedPoint(int index, int& position) const {
    const DWORD* begin = m_Points.GetData();
    const DWORD* end = begin + m_Points.GetSize();
    const DWORD* at = std::lower_bound(begin, end, DWORD(index));
    position = int(at - begin);
    return index >= 0 && at != end && *at == DWORD(index);
}

bool CLetterSelection::IsPointSelected(int index) const {
    int position = 0;
    return FindSelectedPoint(index, position);
}

void CLetterSelection::SelectPoint(int index, bool resetCursor) {
    if (resetCursor)
        m_nCursor = -1;
    if (!m_pTarget || index < 0)
        return;
    int position = 0;
    if (!FindSelectedPoint(index, position))
        m_Points.InsertAt(position, DWORD(index));
}

void CLetterSelection::SelectPoints(const CDWordArray& indices) {
    if (!m_pTarget)
        return;
    m_nCursor = -1;
    for (INT_PTR i = 0; i < indices.GetSize(); ++i)
        SelectPoint(int(indices[i]), true);
}

void CLetterSelection::DeselectPoint(int index) {
    int position = 0;
    if (FindSelectedPoint(index, position))
        m_Points.RemoveAt(position);
}

void CLetterSelection::ClearPoints() {
    if (!m_pTarget)
        return;
    m_Points.RemoveAll();
    m_nCursor = -1;
}

bool CLetterSelection::StepPoint(bool forward, int n) {
    if (!HasPoints())
        return false;
    const INT_PTR count = m_Points.GetSize();
    int p = 0;
    if (!forward) {
        p = int(m_Points[0]);
        if (p > 0)
            --p;
        else if (count < 2)
            return false;
    } else {
        p = int(m_Points[count - 1]);
        if (p < n - 1)
            ++p;
        else if (count < 2)
            return false;
    }
    m_Points.RemoveAll();
    SelectPoint(p, true);
    return true;
}

bool CLetterSelection::ExtendRange(bool forward, int n, std::vector<int>& changed) {
    if (!HasPoints() || n <= 0)
        return false;
    if (m_nCursor < 0 || m_RangeStates.size() != size_t(n)) {
        m_nCursor = -1;
        m_RangeStates.assign(size_t(n), 0);
        for (INT_PTR i = 0; i < m_Points.GetSize(); ++i)
            if (m_Points[i] < DWORD(n))
                m_RangeStates[m_Points[i]] = 1;
    }
    auto state = [this](int i) -> BYTE& { return m_RangeStates[size_t(i)]; };
    auto grow = [&](int to, BYTE s) {
        m_nCursor = to;
        state(to) = s;
        SelectPoint(to, false);
        changed.push_back(to);
    };
    if (!forward) {
        if (m_nCursor < 0) {
            const int p = int(m_Points[0]);
            if (p < 1 || p >= n)
                return false;
            state(p) = 2;
            grow(p - 1, 4);
        } else if (state(m_nCursor) != 3) {
            if (m_nCursor < 1 || state(m_nCursor - 1) == 2)
                return false;
            grow(m_nCursor - 1, 4);
        } else {
            state(m_nCursor) = 0;
            DeselectPoint(m_nCursor);
            changed.push_back(m_nCursor);
            if (m_nCursor > 0)
                --m_nCursor;
        }
    } else {
        if (m_nCursor < 0) {
            const int p = int(m_Points[m_Points.GetSize() - 1]);
            if (p >= n - 1)
                return false;
            state(p) = 2;
            grow(p + 1, 3);
        } else if (state(m_nCursor) == 4) {
            state(m_nCursor) = 0;
            DeselectPoint(m_nCursor);
            changed.push_back(m_nCursor);
            if (m_nCursor < n - 1)
                ++m_nCursor;
        } else {
            if (m_nCursor >= n - 1 || state(m_nCursor + 1) == 2)
                return false;
            grow(m_nCursor + 1, 3);
        }
    }
    return true;
}
