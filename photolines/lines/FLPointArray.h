// CFLPointArray: a growable list of float points, the photo lines' strokes (two points a stroke)
// and polylines. Reading past the end gives (-1, -1); writing past it does nothing.
#pragma once

#include "photolines/lines/FLPoint.h"

#include "platform/core/base/Object.h"

#include <vector>

class CFLPointArray : public CObject {
public:
    // Empty; room comes in blocks of 512 points.
    CFLPointArray();
    ~CFLPointArray() override;
    CFLPointArray(const CFLPointArray&) = delete;
    CFLPointArray& operator=(const CFLPointArray&) = delete;

    // Stores p at the end, after emptying the list first when append is 0; the stored point.
    CFLPoint* Add(CFLPoint p, int append);
    // Only for index <= GetSize() - 1: the points from index move up by one.
    void InsertAt(int index, CFLPoint p);
    void SetAt(int index, CFLPoint p);
    void RemoveAt(int index);
    CFLPoint GetAt(int index) const;
    int GetSize() const { return int(m_points.size()); }
    // Frees the points' storage.
    void RemoveAll();

    // Our own: the points in one block, for the stages that walk them.
    const CFLPoint* GetData() const { return m_points.data(); }

private:
    std::vector<CFLPoint> m_points;
};

// A point of the given coordinates.
inline CFLPoint FLPoint(float x, float y) {
    CFLPoint p;
    p.x = x;
    p.y = y;
    return p;
}
