// CRotateLine: lifetime, the usable colours and their order, the working image and progress.
#include "photolines/lines/RotateLine.h"

#include "photolines/bitmap/QSort.h"
#include "photolines/lines/internal/LineMath.h"

#include <algorithm>

using namespace toneplot;

// Keeps the state that the generator's stages share: borrowed pictures and colour table, and owned
// images, strokes and results. A rectangle chosen on the source is resampled into the working
// image, while the colour table yields a use order, a list of table indices sorted by a luminosity
// key. Colour lookups and a run's colour list work through that order. The source must be set
// before its rectangle, and the colour table before lookups or run lists.
CRotateLine::CRotateLine() = default;

// The source picture, mask, colour table and progress sink are borrowed pointers and stay with the
// caller.
CRotateLine::~CRotateLine() {
    m_bmpLAP.FreeBMP();
    m_bmpRLINE.FreeBMP();
    m_bmpRSP.FreeBMP();
    m_bmpRSPMASK.FreeBMP();
    ClearUseColor();
    ClearRotateLines();
}

// Resets the rectangle to the whole picture, so a rectangle set earlier is lost.
void CRotateLine::SetBMPOrg(CBitmapEx* picture) {
    m_pBMPOrg = picture;
    m_rcOrg = RECT{0, 0, picture ? picture->GetWidth() : 0, picture ? picture->GetHeight() : 0};
}

// Turns top-down rows into stored rows, which swaps the roles of top and bottom: in a picture 100
// high, top 10 and bottom 30 become stored rows 70 to 90. A rectangle outside the picture ends up
// empty or inverted, which MakeRSP refuses.
void CRotateLine::SetBMPOrgRect(CRect r) {
    const int width = m_pBMPOrg ? m_pBMPOrg->GetWidth() : 0;
    const int height = m_pBMPOrg ? m_pBMPOrg->GetHeight() : 0;
    m_rcOrg.left = std::max(0, r.left);
    m_rcOrg.top = std::max(0, height - r.bottom);
    m_rcOrg.right = std::min(width, r.right);
    m_rcOrg.bottom = std::min(height, height - r.top);
    m_bmpRSP.FreeBMP();
}

void CRotateLine::SetBMPMask(CBitmapEx* mask) {
    m_pBMPMask = mask;
}

void CRotateLine::SetMainFrame(CProgressSink* sink) {
    m_pMainFrame = sink;
}

void CRotateLine::SetThreadCount(int threads) {
    m_nThreads = std::max(0, threads);
    for (CBitmapEx* image : {&m_bmpLAP, &m_bmpRLINE, &m_bmpRSP, &m_bmpRSPMASK, &m_bmpTool})
        image->SetThreadCount(m_nThreads);
}

void CRotateLine::SetUsableColor(int tableSize, int count, int backIndex, int blankIndex, RGBQUAD* table) {
    // A table that cannot hold what it is said to hold is taken as empty.
    if (!table || tableSize < 0 || count < 0 || count > tableSize)
        tableSize = count = 0;
    // Only the pointer is kept, so the caller's table must outlive every later colour lookup.
    m_pColorTable = table;
    m_nTableSize = tableSize;
    ClearUseColor();
    m_nUseColor = count;
    m_nBackIndex = backIndex;
    m_colorBlank = table && blankIndex >= 0 && blankIndex < tableSize ? table[blankIndex] : RGBQUAD{255, 255, 255, 0};
    m_pUseIndex.assign(size_t(count), 0);
    SortUsableColor();
    if (count > 0)
        m_pLinePoints = std::make_unique<CFLPointArray[]>(size_t(count));
}

void CRotateLine::FreeMembers(int all) {
    m_bmpRSP.FreeBMP();
    m_bmpRSPMASK.FreeBMP();
    m_bmpRLINE.FreeBMP();
    ClearRotateLines();
    if (all) {
        m_bmpLAP.FreeBMP();
        m_pDegree.reset();
        m_pFeature.reset();
        m_nFeatureWidth = m_nFeatureHeight = 0;
    }
}

void CRotateLine::FreeRSPMASK() {
    m_bmpRSPMASK.FreeBMP();
}

void CRotateLine::MakeRSP(int width, int height, double scale, CBitmapEx* picture) {
    if (!picture)
        picture = m_pBMPOrg;
    const int w = m_rcOrg.right - m_rcOrg.left, h = m_rcOrg.bottom - m_rcOrg.top;
    // Returning here leaves the working image as it was.
    if (!picture || w <= 0 || h <= 0)
        return;
    int newWidth, newHeight;
    // The side with the smaller ratio limits the size and the other follows the rectangle's
    // proportions. A 200 x 100 rectangle for 100 x 100 units at scale 2 compares 1 with 0.5, so
    // the width becomes 200 and the height 100.
    if (double(height) / h > double(width) / w) {
        newWidth = RoundInt(width * scale);
        newHeight = RoundInt(double(h) * newWidth / w);
    } else {
        newHeight = RoundInt(height * scale);
        newWidth = RoundInt(double(w) * newHeight / h);
    }
    m_bmpRSP.SetThreadCount(m_nThreads);
    m_bmpRSP.ResamplingImage24(*picture, newWidth, newHeight, GetOrgRect(), nullptr, nullptr);
}

void CRotateLine::ShowProgress() {
    if (m_pMainFrame)
        m_pMainFrame->SetPos(m_nProgress, m_nProgressKind);
}

// The colour count and use order stay, so TotalPointSize tests the array pointer as well as the
// count.
void CRotateLine::ClearUseColor() {
    m_pLinePoints.reset();
    m_blockSizes.clear();
    m_hasBlockSizes = false;
}

// m_RLines holds bare pointers into the two vectors, so it is reset with them; group and polyline
// pointers a caller took from it end here.
void CRotateLine::ClearRotateLines() {
    m_groupLines.clear();
    m_groups.clear();
    m_RLines = RotateLines{};
}

int CRotateLine::TotalPointSize() {
    int total = 0;
    for (int i = 0; i < m_nUseColor && m_pLinePoints; ++i)
        total += m_pLinePoints[size_t(i)].GetSize();
    return total;
}

void CRotateLine::QSort(int low, int high, int* keys, int* values) {
    toneplot::QSort(low, high, keys, values);
}

// Indices and keys are both filled from the last table entry back; this starting order matters
// because QSort is not stable and equal keys end where its partition leaves them.
void CRotateLine::SortUsableColor() {
    const int count = m_nUseColor;
    std::vector<int> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_pUseIndex[size_t(i)] = count - 1 - i;
        const RGBQUAD c = m_pColorTable[count - 1 - i];
        const int largest = std::max({c.rgbRed, c.rgbGreen, c.rgbBlue});
        const int smallest = std::min({c.rgbRed, c.rgbGreen, c.rgbBlue});
        keys[size_t(i)] = m_bmpTool.GetLuminosity(c);
        // Light greys and white come first: later colours cover earlier ones.
        if (largest - smallest < 10 && smallest > 96)
            keys[size_t(i)] *= 255;
    }
    QSort(0, count - 1, keys.data(), m_pUseIndex.data());
}

void CRotateLine::SortTmpUseColor(int n, int* out, int* in) {
    n = std::max(n, 0);
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = in[n - 1 - i];
    // The i-th match with the use order gives key i (n + i for its first entry) to position i;
    // positions nothing matches keep the key -1.
    std::vector<int> keys(static_cast<size_t>(n), -1);
    // Stops a position from being matched twice. A background index outside the usable colours is
    // not in the use order, so it finds no match.
    std::vector<char> matched(static_cast<size_t>(n), 0);
    int matches = 0;
    for (int j = 0; j < m_nUseColor && matches < n; ++j)
        for (int k = 0; k < n; ++k)
            if (!matched[size_t(k)] && order[size_t(k)] == m_pUseIndex[size_t(j)]) {
                matched[size_t(k)] = 1;
                keys[size_t(matches)] = j == 0 ? n + matches : matches;
                ++matches;
                break;
            }
    // With in {5, 2, 7} and use order {2, 9, 7, 5}, order starts as {7, 2, 5}, the keys are {3, 1,
    // 2}, and the result is {7, 5, 2}.
    QSort(0, n - 1, keys.data(), order.data());
    std::copy(order.begin(), order.end(), out);
    m_pTmpUseIndex = std::move(order);
    m_nTmpUseColor = n;
}

int CRotateLine::GetLumIndex(RGBQUAD colour) {
    for (int i = 0; i < m_nUseColor; ++i)
        if (m_bmpTool.CompRGB(m_pColorTable[m_pUseIndex[size_t(i)]], colour))
            return i;
    return -1;
}

// The list holds table indices, and the result is a position in it; among entries of equal colour
// the first wins.
int CRotateLine::GetTmpLumIndex(RGBQUAD colour, int n, int* list) {
    for (int i = 0; i < n; ++i) {
        const RGBQUAD c = m_pColorTable[list[i]];
        if (c.rgbRed == colour.rgbRed && c.rgbGreen == colour.rgbGreen && c.rgbBlue == colour.rgbBlue)
            return i;
    }
    return -1;
}

void CRotateLine::MakeRunList(RotateLineParam* param, bool fromLast, std::vector<RGBQUAD>& colours,
                              std::vector<int>& indices) {
    colours.clear();
    indices.clear();
    const bool haveBack = m_nBackIndex >= 0 && m_nBackIndex < m_nTableSize;
    // Without a background entry white stands in, so near-white colours are still dropped below
    // when useBackground is 0.
    const RGBQUAD back = haveBack ? m_pColorTable[m_nBackIndex] : RGBQUAD{255, 255, 255, 0};
    for (int n = 0; n < m_nUseColor; ++n) {
        const int i = m_pUseIndex[size_t(fromLast ? m_nUseColor - 1 - n : n)];
        if (!param->useFlags || !param->useFlags[i] || i == m_nBackIndex)
            continue;
        // Colours that look like the background are left out unless it is a thread colour too.
        if (!param->useBackground && m_bmpTool.ColorDistance2(back, m_pColorTable[i]) < 0.01171875)
            continue;
        // Both vectors grow together, so one position names the same colour in each.
        colours.push_back(m_pColorTable[i]);
        indices.push_back(i);
    }
    // The loop skipped the background, so it appears once, at the end, whatever its use flag says.
    if (haveBack) {
        colours.push_back(back);
        indices.push_back(m_nBackIndex);
    }
    // The list itself keeps its given order; the temporary use order is made from it.
    std::vector<int> sorted(indices.size());
    SortTmpUseColor(int(indices.size()), sorted.data(), indices.data());
}
