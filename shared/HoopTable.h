// The hoop table: the sewing fields of the machines' hoops, the two hoop families, and the octagon
// outlines of the tubular hoops. Every program that lays out or reads designs by hoop compiles this
// one table. Sizes are whole millimetres; an entry's id equals its index.
#pragma once

#include <array>
#include <cstdint>

struct HoopRecord {
    int32_t width;  // mm
    int32_t height; // mm
    int32_t id;
};

namespace HoopTable {

constexpr int kCount = 28;
// Sheet ids outside the table: the user hoops of family A and of family B. No lookup in the table
// matches them.
constexpr int kUserHoopA = 254;
constexpr int kUserHoopB = 255;

inline constexpr std::array<HoopRecord, kCount> Hoops{{
    {100, 100, 0},  {130, 180, 1},  {160, 260, 2},  {160, 260, 3},  {180, 300, 4},  {200, 200, 5},
    {200, 300, 6},  {300, 200, 7},  {130, 50, 8},   {130, 60, 9},   {90, 80, 10},   {100, 180, 11},
    {100, 172, 12}, {130, 300, 13}, {60, 40, 14},   {100, 100, 15}, {180, 130, 16}, {200, 200, 17},
    {360, 200, 18}, {350, 350, 19}, {360, 60, 20},  {300, 100, 21}, {100, 100, 22}, {130, 130, 23},
    {160, 160, 24}, {100, 300, 25}, {150, 150, 26}, {45, 24, 27},
}};

// The families, in the order the design page dialog lists them (the user hoops come after).
inline constexpr std::array<int32_t, 12> FamilyA{0, 1, 26, 2, 3, 4, 5, 6, 11, 25, 12, 13};
inline constexpr std::array<int32_t, 7> FamilyAPartial{0, 1, 2, 3, 4, 5, 6};
inline constexpr std::array<int32_t, 5> FamilyBPartial{15, 16, 17, 7, 18};
inline constexpr std::array<int32_t, 16> FamilyB{27, 14, 15, 16, 17, 7, 18, 19, 8, 9, 20, 10, 21, 22, 23, 24};

constexpr int kDefaultHoopA = 0;
constexpr int kDefaultPartialA = 0;
constexpr int kDefaultHoopB = 15;
constexpr int kDefaultPartialB = 7;

// Hoops that are never turned by 90 degrees (square ones, the tubular ones, the two-position hoop
// and the user hoops).
inline constexpr std::array<int32_t, 15> NoRotation{0, 5, 8, 9, 10, 15, 17, 19, 20, 22, 23, 24, 26, 254, 255};

// Octagon outlines of the tubular hoops 22, 23 and 24: each hoop's square with its corners cut.
struct OctagonPoint {
    int32_t x;
    int32_t y;
};
using Octagon = std::array<OctagonPoint, 8>;
// clang-format off
inline constexpr std::array<Octagon, 3> Octagons{{
    {{{790, 500}, {500, 790}, {500, 1210}, {790, 1500}, {1210, 1500}, {1500, 1210}, {1500, 790}, {1210, 500}}},
    {{{730, 350}, {350, 730}, {350, 1270}, {730, 1650}, {1270, 1650}, {1650, 1270}, {1650, 730}, {1270, 350}}},
    {{{660, 200}, {200, 660}, {200, 1340}, {660, 1800}, {1340, 1800}, {1800, 1340}, {1800, 660}, {1340, 200}}},
}};
// clang-format on

template <class List> constexpr bool Contains(const List& list, int id) {
    for (int32_t v : list)
        if (v == id)
            return true;
    return false;
}

// The record of a sheet id, or nullptr for an id outside the table (the user hoops included).
constexpr const HoopRecord* Find(int id) {
    return id >= 0 && id < kCount ? &Hoops[size_t(id)] : nullptr;
}

// The index of the record that carries the id; 0 when none does.
constexpr int FindIndex(int id) {
    for (int i = 0; i < kCount; ++i)
        if (Hoops[size_t(i)].id == id)
            return i;
    return 0;
}

// The hoop of a size among the indexes 0 to 13, the older hoops that older designs name by size:
// 160 x 260 is hoop 3 when the flag asks for it, else hoop 2; 0 when no hoop has the size.
constexpr int FindBySize(int width, int height, int flag) {
    if (width == 160 && height == 260)
        return FindIndex(flag ? 3 : 2);
    for (int i = 0; i <= 13; ++i)
        if (Hoops[size_t(i)].width == width && Hoops[size_t(i)].height == height)
            return i;
    return 0;
}

constexpr bool CanRotate(int id) {
    return !Contains(NoRotation, id);
}

// The octagon of hoop 22 or 23, and of hoop 24 for every other id.
constexpr const Octagon& OctagonOf(int id) {
    return Octagons[id == 22 ? 0 : id == 23 ? 1 : 2];
}

} // namespace HoopTable
