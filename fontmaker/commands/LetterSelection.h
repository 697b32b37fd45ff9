// The letter view's selection without windows: the selected figures in the letter's order, the
// point-edit target with its selected edit points (sorted, each once) and the keyboard range of
// edit points that Shift+arrow grows and shrinks.
#pragma once

#include "fontmaker/commands/EditCmds.h"

#include "platform/core/collections/TypedArrays.h"

#include <vector>

class CLetterSelection {
public:
    const std::vector<CFntObj*>& Figures() const { return m_Figures; }
    bool IsEmpty() const { return m_Figures.empty(); }
    bool Contains(const CFntObj* figure) const;

    // Nothing for null or a figure already selected; otherwise it goes before the first selected
    // figure that follows it in the letter, or at the end (a figure not in the letter, a copy,
    // goes at the end). With makeTarget a figure of the punched kind becomes the point-edit target.
    void Add(const FigureList* letter, CFntObj* figure, bool makeTarget);
    void Remove(const CFntObj* figure);
    // Figures, target, points and range cursor all cleared.
    void Clear();
    // The figures alone emptied (the caller keeps the target rules).
    void ClearFigures() { m_Figures.clear(); }

    CFntPunch* Target() const { return m_pTarget; }
    void SetTarget(CFntPunch* target);
    // Target and points dropped, figures kept.
    void DropTarget();

    const CDWordArray& Points() const { return m_Points; }
    bool HasPoints() const { return m_pTarget && m_Points.GetSize() > 0; }
    // Only with a target; an index already selected is not added again.
    void SelectPoint(int index, bool resetCursor);
    void SelectPoints(const CDWordArray& indices);
    bool IsPointSelected(int index) const;
    // The lower bound of the index in the sorted points; TRUE when it is there.
    bool FindSelectedPoint(int index, int& position) const;
    void ClearPoints();
    void DeselectPoint(int index);

    // Ctrl+arrow over n points: the single point one step on, or the end of a selection of
    // several; FALSE when nothing changes.
    bool StepPoint(bool forward, int n);
    // Shift+arrow over n points: the range grows from its anchor or shrinks back toward it.
    // The indices added or removed go into changed; FALSE when nothing changes.
    bool ExtendRange(bool forward, int n, std::vector<int>& changed);
    int RangeCursor() const { return m_nCursor; }

private:
    std::vector<CFntObj*> m_Figures;
    CFntPunch* m_pTarget = nullptr;
    CDWordArray m_Points;
    int m_nCursor = -1;
    std::vector<BYTE> m_RangeStates; // 0 none, 1 selected before, 2 anchor, 3 right, 4 left
};
