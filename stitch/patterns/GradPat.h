// CGradPat: the density curve of a gradation fill, in percent at evenly spaced nodes, and the
// division lines of its first and second colour that follow from it.
#pragma once

#include "platform/core/collections/Array.h"
#include "platform/core/collections/TypedArrays.h"

class CGradPat : public CObject {
    DECLARE_SERIAL(CGradPat)
public:
    // The typical patterns offered by number, 1 to 8.
    static constexpr int TypicalNodeCount = 9;

    CGradPat();
    CGradPat(const CGradPat& other) = default;
    CGradPat& operator=(const CGradPat& other) = default;

    int operator==(const CGradPat& other) const;
    int operator!=(const CGradPat& other) const { return !(*this == other); }

    int GetParameterNum() const { return int(m_Percents.GetSize()); }
    // n nodes of 100; a negative n changes nothing.
    void SetParameterNum(int n);
    // A bad index raises the invalid-argument exception.
    int GetPercentAt(int i) const { return int(m_Percents.GetAt(i)); }
    // Clamped to 0-100; an index outside the nodes changes nothing.
    void SetPercentAt(int i, int percent);
    // Nine nodes (the values of the first nine kept, new ones 0), then typical pattern 1-8.
    void SetTypicalPattern(int preset);

    // Division positions from start to end (both included) at a density in percent of one
    // division per unit. A pattern of one node is flat; one without nodes divides nowhere.
    void CalculateDivPositionColor1(float density, float end, float start, CArray<float, float>* positions) const;
    // The second colour's lines: between each pair of first-colour lines, as many as the
    // complementary curve puts there, spread evenly.
    void CalculateDivPositionColor2(float density, float end, float start, CArray<float, float>* positions) const;

    void Serialize(CArchive& ar) override;

private:
    CUIntArray m_Percents;
};
