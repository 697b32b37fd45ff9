// How far a list is read.
#pragma once

#include <cstddef>

// A list longer than this is read only this far (the lists hold a few hundred names).
constexpr std::size_t FileListReadLimit = std::size_t(8) << 20;
