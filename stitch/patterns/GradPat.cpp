/*
 * Keeps a density curve as a list of percents and turns it into line positions. For the first
 * colour the curve is stretched over the distance in unit steps, scaled so that its weights add up
 * to a whole number, and summed step by step, with a line where the running sum passes the next
 * whole number. The second colour runs the same calculation on the complement, but uses only how
 * many of its lines fall between two first-colour lines. Setters keep percents within 0-100;
 * archived values are taken as read.
 */
#include "stitch/patterns/GradPat.h"

#include "geometry/EMath.h"
#include "stitch/model/internal/StoreForms.h"

#include "platform/core/archive/Archive.h"

#include <algorithm>
#include <array>
#include <vector>

IMPLEMENT_SERIAL(CGradPat, CObject, 0)

namespace {

// At 50 the complement is 50 too, so a new pattern gives both colours the same curve.
constexpr int defaultPercent = 50;

using Preset = std::array<UINT, CGradPat::TypicalNodeCount>;
// Patterns 1 and 2, 3 and 4, 5 and 6 are mirror images of each other; 7 peaks in the middle and 8
// dips there.
constexpr std::array<Preset, 8> typicalPatterns = {{
    {53, 47, 41, 35, 29, 23, 17, 11, 5},
    {5, 11, 17, 23, 29, 35, 41, 47, 53},
    {53, 42, 32, 24, 17, 12, 8, 6, 5},
    {5, 6, 8, 12, 17, 24, 32, 42, 53},
    {53, 52, 50, 46, 41, 34, 26, 16, 5},
    {5, 16, 26, 34, 41, 46, 50, 52, 53},
    {5, 26, 41, 50, 53, 50, 41, 26, 5},
    {53, 32, 17, 8, 5, 8, 17, 32, 53},
}};

} // namespace

CGradPat::CGradPat() {
    m_Percents.SetSize(TypicalNodeCount);
    std::fill(m_Percents.begin(), m_Percents.end(), UINT(defaultPercent));
}

int CGradPat::operator==(const CGradPat& other) const {
    if (this == &other)
        return 1;
    return m_Percents.GetSize() == other.m_Percents.GetSize() &&
           std::equal(m_Percents.begin(), m_Percents.end(), other.m_Percents.begin());
}

void CGradPat::SetParameterNum(int n) {
    if (n < 0)
        return;
    m_Percents.SetSize(n);
    std::fill(m_Percents.begin(), m_Percents.end(), 100u);
}

void CGradPat::SetPercentAt(int i, int percent) {
    if (i >= 0 && i < GetParameterNum())
        m_Percents[i] = UINT(std::clamp(percent, 0, 100));
}

void CGradPat::SetTypicalPattern(int preset) {
    m_Percents.SetSize(TypicalNodeCount);
    if (preset >= 1 && preset <= int(typicalPatterns.size()))
        std::copy(typicalPatterns[size_t(preset - 1)].begin(), typicalPatterns[size_t(preset - 1)].end(),
                  m_Percents.begin());
}

void CGradPat::CalculateDivPositionColor1(float density, float end, float start,
                                          CArray<float, float>* positions) const {
    positions->RemoveAll();
    const int n = CEMath::cell(end - start); // unit steps
    const int nodes = GetParameterNum();
    if (n <= 0 || nodes == 0) {
        positions->Add(start);
        positions->Add(end);
        return;
    }
    std::vector<float> p(m_Percents.begin(), m_Percents.end());
    // A second, equal node makes one interval, so m is 1 and step does not divide by zero.
    if (nodes == 1)
        p.push_back(p.front());
    const int m = int(p.size()) - 1;
    const float step = float(n) / float(m); // unit steps per node interval

    // Half weight at both ends, the curve interpolated linearly in between.
    std::vector<float> w(size_t(n) + 1);
    w[0] = p[0] * 0.5f / 100 * density / 100;
    w[size_t(n)] = p[size_t(m)] * 0.5f / 100 * density / 100;
    for (int i = 1; i < n; ++i) {
        // With 9 nodes and n = 16, step is 2 and i = 3 lies in interval 1; between nodes of 47 and
        // 41 that gives q = 47 - 3 = 44. The min keeps k + 1 a valid node should float rounding
        // lift the quotient to m.
        const int k = std::min(int(float(i) / step), m - 1);
        const float q = p[size_t(k)] + (p[size_t(k) + 1] - p[size_t(k)]) / step * (float(i) - float(k) * step);
        w[size_t(i)] = q / 100 * density / 100;
    }
    float sum = 0;
    for (float v : w)
        sum += v;
    // A sum of 4.6 is stretched to 5; one of 0.3 rounds to 0, which leaves only start and end. A
    // sum of 0 cannot be divided by.
    if (sum > 0) {
        const float scale = float(CEMath::round(sum)) / sum; // a whole number of divisions
        for (float& v : w)
            v *= scale;
    }

    positions->Add(start);
    float area = 0;
    int whole = 0;
    for (int i = 0; i < n; ++i) {
        // Nodes of 50 at density 100 over n = 10 give weights of 0.5, and 0.25 at the ends. The
        // area is 0.375 after step 0 and 1.375 after step 2, so lines fall at start + 2, 4, 6 and
        // 8. A step adds at most one line, however much area it brings.
        area += (w[size_t(i)] + w[size_t(i) + 1]) * 0.5f;
        if (area - float(whole) >= 1.0f) {
            whole = int(area);
            positions->Add(start + float(i));
        }
    }
    if (positions->GetAt(positions->GetSize() - 1) != end)
        positions->Add(end);
}

void CGradPat::CalculateDivPositionColor2(float density, float end, float start,
                                          CArray<float, float>* positions) const {
    positions->RemoveAll();
    CArray<float, float> first, second;
    CalculateDivPositionColor1(density, end, start, &first);
    CGradPat complement(*this);
    // A percent above 100, possible after reading an archive, turns negative here and is clamped
    // to 0.
    for (int i = 0; i < GetParameterNum(); ++i)
        complement.SetPercentAt(i, 100 - GetPercentAt(i));
    complement.CalculateDivPositionColor1(density, end, start, &second);
    if (second.GetSize() >= 2) {
        second.RemoveAt(second.GetSize() - 1);
        second.RemoveAt(0);
    }
    INT_PTR next = 0;
    for (INT_PTR i = 1; i < first.GetSize(); ++i) {
        const float from = first[i - 1], to = first[i];
        int count = 0;
        while (next < second.GetSize() && second[next] < to) {
            ++count;
            ++next;
        }
        for (int t = 1; t <= count; ++t)
            positions->Add(from + (to - from) * float(t) / float(count + 1));
    }
}

void CGradPat::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << StoreForms::Unsigned16(GetParameterNum(), "gradation node count");
        for (UINT percent : m_Percents)
            ar << WORD(percent); // never above 100 unless read so from a WORD
        return;
    }
    WORD count = 0;
    ar >> count;
    ar.EnsureAvailable(ULONGLONG(count) * sizeof(WORD));
    m_Percents.SetSize(count);
    for (UINT& percent : m_Percents) {
        WORD value = 0;
        ar >> value;
        percent = value;
    }
}
