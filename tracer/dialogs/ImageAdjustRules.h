// The image adjustment dialog's rules without windows: the dominant colours of a 5 x 5 block and
// their merge with the colours offered before, and the zoom slider's set-up.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace ImageAdjustRules {

constexpr int kFields = 5;

// A line conversion's parameters: the colours (-1 after the last), the borders flag and the
// dialog's two settings.
struct Conversion {
    std::array<int, kFields> colours{-1, -1, -1, -1, -1};
    int flag = 0;
    int colourStep = 0;
    int filterLevel = 0;
    // Whether a conversion with these parameters makes what this one made: the same first n
    // colours and no further one, both flags off or both on, the same settings.
    bool Same(int n, const int* picked, int otherFlag, int otherStep, int otherLevel) const {
        if (!made || n < 0 || n > kFields)
            return false;
        for (int i = 0; i < n; ++i)
            if (colours[size_t(i)] != picked[i])
                return false;
        if (n < kFields && colours[size_t(n)] != -1)
            return false;
        return (flag != 0) == (otherFlag != 0) && colourStep == otherStep && filterLevel == otherLevel;
    }
    void Take(int n, const int* picked, int otherFlag, int otherStep, int otherLevel) {
        colours.fill(-1);
        for (int i = 0; i < std::clamp(n, 0, kFields); ++i)
            colours[size_t(i)] = picked[i];
        flag = otherFlag;
        colourStep = otherStep;
        filterLevel = otherLevel;
        made = true;
    }
    // The next preview converts whatever it is given.
    void Forget() {
        colours[0] = -1;
        made = false;
    }
    bool made = false;
};

struct Candidates {
    std::array<int, kFields> index{-1, -1, -1, -1, -1};
    std::array<bool, kFields> checked{};
    int count = 0;
};

// Every palette index that covers at least 5 of the 25 pixels, by count (higher first), equal
// counts by ascending index.
inline std::vector<int> DominantColours(const unsigned char (&block)[25]) {
    int counts[256] = {};
    for (unsigned char b : block)
        ++counts[b];
    std::vector<std::pair<int, int>> found;
    for (int i = 0; i < 256; ++i)
        if (counts[i] >= 5)
            found.push_back({-counts[i], i});
    std::sort(found.begin(), found.end());
    std::vector<int> out;
    for (const auto& f : found)
        out.push_back(f.second);
    return out;
}

// The new colours first, then the checked ones offered before, then the unchecked ones, each
// once, at most five; the new and the checked ones stay checked. Nothing changes without a new
// colour.
inline Candidates Merge(const Candidates& before, const std::vector<int>& picked) {
    if (picked.empty())
        return before;
    Candidates after;
    std::vector<int> list(picked.begin(), picked.end());
    if (list.size() > size_t(kFields))
        list.resize(size_t(kFields));
    auto append = [&](bool wantChecked) {
        for (int i = 0; i < before.count && list.size() < size_t(kFields); ++i)
            if (before.checked[size_t(i)] == wantChecked && std::find(list.begin(), list.end(), before.index[size_t(i)]) == list.end())
                list.push_back(before.index[size_t(i)]);
    };
    append(true);
    const size_t checkedCount = list.size();
    append(false);
    after.count = int(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        after.index[i] = list[i];
        after.checked[i] = i < checkedCount;
    }
    return after;
}

// The zoom slider: the fitted zoom, the factor between two positions, and whether it is enabled.
struct ZoomSetup {
    int fitZoom = 1000;
    double step = 1.0;
    bool enabled = false;
};
inline ZoomSetup SetUpZoom(int frameW, int frameH, int imageW, int imageH) {
    ZoomSetup z;
    if (imageW <= 0 || imageH <= 0)
        return z;
    z.fitZoom = frameW * 1000 / imageW;
    if (frameH < z.fitZoom * imageH / 1000)
        z.fitZoom = frameH * 1000 / imageH;
    z.fitZoom = std::max(z.fitZoom, 1);
    z.enabled = z.fitZoom < 2000;
    if (z.enabled)
        z.step = std::pow(2000.0 / z.fitZoom, 0.05);
    return z;
}
// The zoom of slider position p (0 the largest, 20 the fitted).
inline int ZoomOfPosition(const ZoomSetup& z, int p) {
    if (p <= 0)
        return 2000;
    if (p >= 20)
        return z.fitZoom;
    return int(z.fitZoom * std::pow(z.step, 20 - p));
}

} // namespace ImageAdjustRules
