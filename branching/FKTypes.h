// The small value types of Forkpath's interface: link graphs, underlay bits, connection choice.
#pragma once

#include "platform/core/base/Types.h"

// The three link graphs a column belongs to.
enum FKLinkKind : int {
    FKLINK_INPUT = 0, // the links InputSew made
    FKLINK_TOP = 1,   // the top-stitch (return) pass
    FKLINK_UNDER = 2, // the underlay (outbound) pass
};

// Underlay bits, passed by value.
using FKUnderlayKind = DWORD;
inline constexpr FKUnderlayKind FKUNDER_CONTOUR = 0x1; // contour run around the inset column
inline constexpr FKUnderlayKind FKUNDER_INSET = 0x2;   // inset underlay block along the column
inline constexpr FKUnderlayKind FKUNDER_PASSES = 0x4;  // lengthwise passes across the width
inline constexpr FKUnderlayKind FKUNDER_KINDS = 0x7;
inline constexpr FKUnderlayKind FKUNDER_DENSITY = 0x18; // of the passes: 0 dense, 1 medium, 2-3 sparse
inline constexpr int FKUNDER_DENSITY_SHIFT = 3;

// How the exit of one letter and the entry of the next are placed; any other value acts as
// FKCONNECT_DEFAULT. It also picks how Convert joins columns that do not touch.
enum FKConnectType : int {
    FKCONNECT_CLOSEST = 0,  // closest pair; columns are re-attached at their closest points
    FKCONNECT_FURTHEST = 1, // furthest point; the input's own connecting runs are kept
    FKCONNECT_DEFAULT = 2,  // the input's own entry and exit
};
