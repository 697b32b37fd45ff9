// The scale and the bounds of the one adapter to the polygon library, without the library itself,
// for headers whose users never see it.
#pragma once

namespace polyclip {

// Design units become the polygon library's integers at 100 per unit: a hundredth of a design unit
// survives the trip, far below anything a needle or a screen can show.
inline constexpr double kScale = 100.0;

// Design coordinates are 16-bit values; anything beyond this is a broken record, not a shape.
inline constexpr double kCoordinateLimit = 1e7;

} // namespace polyclip
