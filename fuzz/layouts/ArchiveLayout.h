// The archive target's input: a medium byte, then an archive of steps, each a step byte (taken
// modulo the count) and the record it names.
#pragma once

#include "platform/core/base/Types.h"

namespace ArchiveLayout {

enum class Step : BYTE {
    Object,        // any object record
    ObArrayRecord, // an object record that must be an object array
    ObList,        // an object list's own form, read in place
    String,        // a string of either form into a byte string
    WideString,    // a string of either form into a wide string
    Count,
    Class,      // a class record or an object reference
    ByteArray,  // value collections
    DWordArray,
    StringArray,
    StitchList // a stitch list's own form, read in place, as a stitch-data object reads its stitches
};
constexpr int kStepCount = 11;

} // namespace ArchiveLayout
