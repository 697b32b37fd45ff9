// The versions of the native design file ("#PES" and four digits) and what every reader of the
// file's header needs alike: the version numbers the programs keep ("0001" is 10, every other
// version its own number), and the hoop sizes that older versions store turned by 90 degrees.
#pragma once

#include <array>
#include <cstring>

namespace NativeFile {

constexpr char kMagic[4] = {'#', 'P', 'E', 'S'};

struct Version {
    char text[5];
    int number;
};

inline constexpr std::array<Version, 16> kVersions{{
    {"0001", 10},
    {"0020", 20},
    {"0025", 25},
    {"0030", 30},
    {"0040", 40},
    {"0050", 50},
    {"0055", 55},
    {"0056", 56},
    {"0060", 60},
    {"0070", 70},
    {"0071", 71},
    {"0080", 80},
    {"0090", 90},
    {"0091", 91},
    {"0092", 92},
    {"0093", 93},
}};

// The number of a version's four characters; 0 for any text not in the table.
inline int VersionNumber(const char text[4]) {
    for (const Version& v : kVersions)
        if (std::memcmp(v.text, text, 4) == 0)
            return v.number;
    return 0;
}

// The four characters of a version number; null for a number not in the table.
inline const char* VersionText(int number) {
    for (const Version& v : kVersions)
        if (v.number == number)
            return v.text;
    return nullptr;
}

// Hoop sizes (width, height in mm) that the versions without a rotate flag ("0001" to "0071")
// store for a page turned by 90 degrees. (200, 300) stands here, not (300, 200), as the files
// were written.
struct HoopSize {
    int width;
    int height;
};
inline constexpr std::array<HoopSize, 7> kTurnedHoopSizes{
    {{180, 130}, {260, 160}, {300, 180}, {200, 300}, {180, 100}, {172, 100}, {300, 130}}};

inline bool IsTurnedHoopSize(int width, int height) {
    for (const HoopSize& s : kTurnedHoopSizes)
        if (s.width == width && s.height == height)
            return true;
    return false;
}

} // namespace NativeFile
