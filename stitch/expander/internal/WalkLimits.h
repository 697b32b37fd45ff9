// Bounds on the values that set how finely the stitch walks step. They come from attribute sets
// and design files, where a pitch of 0 or a wild density would otherwise make a walk endless or
// its allocation unbounded; the programs' own values lie far inside them.
#pragma once

namespace WalkLimits {

// No needle step is shorter than one unit (0.1 mm): a pitch below it, 0 or negative counts as it.
inline constexpr float MinPitch = 1.0f;
inline float Pitch(float pitch) {
    return pitch >= MinPitch ? pitch : MinPitch; // NaN too
}

// No fill lays more than 100 rows per millimetre.
inline constexpr int MaxDensity = 1000;
inline int Density(int density) {
    return density <= MaxDensity ? density : MaxDensity;
}

// A line is sewn at most this many times over (more would only pile thread up).
inline constexpr int MaxPasses = 100;

// The most tiles a programmable fill lays (millimetre tiles over half a metre square); a grid
// beyond it is refused as out of memory.
inline constexpr long long MaxTiles = 250000;

} // namespace WalkLimits
