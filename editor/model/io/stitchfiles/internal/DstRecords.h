// The 3-byte records of DST files.
#pragma once

#include "platform/core/base/Types.h"

enum class DstKind { Stitch, Jump, Sequin, ColorChange, End };

struct DstRecord {
    DstKind kind = DstKind::End;
    int dx = 0; // program orientation: y grows downwards
    int dy = 0;
};

// The largest displacement one record holds on each axis.
constexpr int kDstMaxStep = 121;

// FALSE for a record whose kind bits name no kind or that sets both bits of one digit. The end
// record's displacement is not looked at.
bool DecodeDstRecord(const BYTE record[3], DstRecord& out);
// A stitch, jump or colour change (|dx|, |dy| <= 121), or the end record 00 00 F3, into the
// three bytes at `out`.
void PutDstRecord(BYTE* out, DstKind kind, int dx, int dy);
