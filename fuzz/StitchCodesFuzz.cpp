// Machine stitch codes: a header and the codes up to the end code, read from any bytes. Every
// header and code read writes back in its own form and reads back the same; a stitch or move
// may come back split, but into steps of its kind that add up to it. The batch decoder reads the
// same codes, byte positions and stop as the per-code reader, and the batch writer writes the
// same bytes as the per-code writer.
#include "fuzz/support/FuzzCheck.h"

#include "charts/StitchCodes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

StitchHeaderForm FormOf(BYTE first) {
    if (first == 0xF0)
        return StitchHeaderForm::Words2;
    if (first == 0xF1)
        return StitchHeaderForm::Words6;
    return first & 0x80 ? StitchHeaderForm::Bytes6 : StitchHeaderForm::Bytes2;
}

bool SameHeader(const StitchHeader& a, const StitchHeader& b) {
    return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top && a.right == b.right &&
           a.bottom == b.bottom;
}

void CheckCodeWritesBack(const StitchCode& code) {
    CStitchCodeBuffer out;
    WriteStitchCode(out, code);
    const CStitchCodeView view(out.Bytes());
    int pos = 0;
    StitchCode back;
    int sumA = 0, sumB = 0;
    while (pos < view.GetSize()) {
        FUZZ_CHECK(ReadStitchCode(view, pos, back));
        FUZZ_CHECK(back.kind == code.kind && back.trim == code.trim);
        sumA += back.a;
        sumB += back.b;
    }
    FUZZ_CHECK(sumA == code.a && sumB == code.b);
}

bool SameCode(const StitchCode& a, const StitchCode& b) {
    return a.kind == b.kind && a.a == b.a && a.b == b.b && a.trim == b.trim;
}

void CheckBatchReadsTheSame(const CStitchCodeView& view, int start, const std::vector<StitchCode>& codes,
                            const std::vector<int>& ends, int stop, bool ended) {
    StitchCodeBlock block;
    int pos = start;
    FUZZ_CHECK((DecodeStitchCodes(view, pos, block, StitchEnds::Keep) != FALSE) == ended);
    FUZZ_CHECK(pos == stop && block.CodeCount() == codes.size() && block.stitchEnds.size() == block.stitches.size());
    size_t i = 0;
    ForEachStitchCode(block, [&](const StitchCode& c, int end) {
        FUZZ_CHECK(SameCode(c, codes[i]) && end == ends[i]);
        ++i;
        return true;
    });
    FUZZ_CHECK(i == codes.size());
    // From the first byte too, where the header is read as codes.
    StitchCodeBlock fromStart;
    int at = 0;
    const BOOL endedFromStart = DecodeStitchCodes(view, at, fromStart);
    int perCode = 0;
    size_t count = 0;
    StitchCode code;
    bool endSeen = false;
    while (!endSeen && ReadStitchCode(view, perCode, code)) {
        ++count;
        endSeen = code.kind == StitchCodeKind::End;
    }
    FUZZ_CHECK(at == perCode && fromStart.CodeCount() == count && (endedFromStart != FALSE) == endSeen);
}

void CheckBatchWritesTheSame(const std::vector<StitchCode>& codes) {
    CStitchCodeBuffer each, batch;
    for (const StitchCode& c : codes)
        WriteStitchCode(each, c);
    WriteStitchCodes(batch, codes);
    FUZZ_CHECK(each.Bytes() == batch.Bytes());
}

} // namespace

int FuzzStitchCodes(const uint8_t* data, size_t size) {
    if (size > size_t(1) << 20)
        return 0;
    const CStitchCodeView view(data, int(size));
    int pos = 0;
    StitchHeader header;
    if (ReadStitchHeader(view, pos, header)) {
        CStitchCodeBuffer out;
        WriteStitchHeader(out, header, FormOf(data[0]));
        FUZZ_CHECK(out.GetSize() == pos);
        int back = 0;
        StitchHeader again;
        FUZZ_CHECK(ReadStitchHeader(CStitchCodeView(out.Bytes()), back, again) && SameHeader(header, again));
    }
    const int codesStart = pos;
    std::vector<StitchCode> codes;
    std::vector<int> ends;
    bool ended = false;
    StitchCode code;
    int previous = pos;
    while (ReadStitchCode(view, pos, code)) {
        FUZZ_CHECK(pos > previous && pos <= int(size));
        previous = pos;
        CheckCodeWritesBack(code);
        codes.push_back(code);
        ends.push_back(pos);
        if (code.kind == StitchCodeKind::End) {
            ended = true;
            break;
        }
    }
    CheckBatchReadsTheSame(view, codesStart, codes, ends, pos, ended);
    CheckBatchWritesTheSame(codes);
    return 0;
}
