// Machine stitch codes: a header and the codes up to the end code, read from any bytes. Every
// header and code read writes back in its own form and reads back the same; a stitch or move
// may come back split, but into steps of its kind that add up to it.
#include "fuzz/support/FuzzCheck.h"

#include "charts/StitchCodes.h"

#include <cstddef>
#include <cstdint>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
    StitchCode code;
    int previous = pos;
    while (ReadStitchCode(view, pos, code)) {
        FUZZ_CHECK(pos > previous && pos <= int(size));
        previous = pos;
        CheckCodeWritesBack(code);
        if (code.kind == StitchCodeKind::End)
            break;
    }
    return 0;
}
