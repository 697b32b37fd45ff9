// The standard headers most of the suite's sources include, compiled once per build into the
// precompiled header that every library and test program uses (cmake/SuitePch.cmake).
#pragma once
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>
// The suite's own base headers, which nearly every source includes (strings, rectangles,
// archives); they include no Qt.
#include "platform/core/base/Exceptions.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"
#include "platform/core/archive/Archive.h"
