// The limits of the machine classes, checked before a design is written for a machine.
#include "charts/MExeEmb.h"

#include "charts/StitchCodes.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

struct MachineClass {
    int width; // design area, 0.1 mm
    int height;
    bool eitherWay; // the area may also be turned a quarter
    int colorLimit; // colours must be fewer
};

// Indexed by machine class.
enum MachineClassId { Kx3, Kx4, Kx5, Quillmere, Kx6 };
constexpr std::array<MachineClass, 5> kMachineClasses{{
    {1000, 1000, false, 64},  // Kx3
    {1300, 1800, false, 64},  // Kx4
    {1600, 2600, false, 100}, // Kx5
    {3000, 2000, true, 128},  // Quillmere
    {1800, 3000, true, 100},  // Kx6
}};

// Code data lengths: a sew block passes below the first bound; below the second it is over the
// one-block size but within the class's upper limit (level 2), above it out of reach (level 1).
struct SewSizeLimit {
    LONGLONG passBelow;
    LONGLONG upperBelow;
};
constexpr SewSizeLimit kQuillmereSewSize{303105, 917505};
constexpr SewSizeLimit kKx6SewSize{303105, 606209};

constexpr LONGLONG kKx3SewSizeBelow = 65532;
constexpr LONGLONG kKx4TotalSizeMax = 113152;
constexpr LONGLONG kKx5SewSizeBelow = 303105;
constexpr int kKx6MidStitchesBelow = 100001;
constexpr LONGLONG kKx6MidTotalSizeMax = 250000;
constexpr LONGLONG kKx3Kx4CardMax = 114683;
constexpr LONGLONG kKx5CardMax = 458747;
// Colour indices the machines define; others are sewn as this one.
constexpr BYTE kMaxColorIndex = 65;

bool Fits(const MachineClass& m, int w, int h) {
    return (w <= m.width && h <= m.height) || (m.eitherWay && w <= m.height && h <= m.width);
}

int CheckSewSize(LONGLONG length, const SewSizeLimit& limit, int* level) {
    int result = 1, reason = 0;
    if (length >= limit.passBelow) {
        result = 0;
        reason = length < limit.upperBelow ? 2 : 1;
    }
    if (level)
        *level = reason;
    return result;
}

// Adds the design's card space to the running total (saturating, so a hostile size cannot wrap it).
int AddToCard(LONG* total, LONGLONG volume, LONGLONG capacity) {
    LONG local = 0;
    LONG* t = total ? total : &local;
    const LONGLONG sum = std::min<LONGLONG>(LONGLONG(*t) + volume, std::numeric_limits<LONG>::max());
    *t = LONG(sum);
    return sum <= capacity;
}

CSize AreaInMillimetres(const MachineClass& m) { return CSize(m.width / 10, m.height / 10); }

} // namespace

int CMExeEmb::ChkKx3SewSizeLimit() const { return GetSewLength() < kKx3SewSizeBelow; }

int CMExeEmb::ChkKx4SewSizeLimit() const {
    const LONGLONG w = BYTE(m_ThumbnailWidth), h = BYTE(m_ThumbnailHeight), c = GetColorCount();
    return (w * h + 16) * c + w * (h - 2) * 4 + GetSewLength() + 3 <= kKx4TotalSizeMax;
}

int CMExeEmb::ChkKx5SewSizeLimit() const { return GetSewLength() < kKx5SewSizeBelow; }

int CMExeEmb::ChkKx6MidSewSizeLimit() const { return GetStitchCount() < kKx6MidStitchesBelow; }

int CMExeEmb::ChkKx6MidTotalSizeLimit() const {
    const LONGLONG w = BYTE(m_ThumbnailWidth), h = BYTE(m_ThumbnailHeight), c = GetColorCount();
    return c * 148 + (c + 1) * h * w + GetSewLength() + 512 <= kKx6MidTotalSizeMax;
}

int CMExeEmb::ChkQuillmereSewSizeLimit(int* level) const {
    return CheckSewSize(GetSewLength(), kQuillmereSewSize, level);
}

int CMExeEmb::ChkKx6SewSizeLimit(int* level) const { return CheckSewSize(GetSewLength(), kKx6SewSize, level); }

int CMExeEmb::ChkKx3_Kx4ColorsLimit() const { return GetColorCount() < kMachineClasses[Kx4].colorLimit; }
int CMExeEmb::ChkKx5ColorsLimit() const { return GetColorCount() < kMachineClasses[Kx5].colorLimit; }
int CMExeEmb::ChkKx6ColorsLimit() const { return GetColorCount() < kMachineClasses[Kx6].colorLimit; }
int CMExeEmb::ChkQuillmereColorsLimit() const { return GetColorCount() < kMachineClasses[Quillmere].colorLimit; }

// One thumbnail counts for a single-colour design, all held ones otherwise.
LONGLONG CMExeEmb::CardVolume() const {
    const LONGLONG c = GetColorCount(), h = BYTE(m_ThumbnailHeight), w = BYTE(m_ThumbnailWidth);
    const LONGLONG rows = c == 1 ? h : LONGLONG(m_Thumbnails.size()) * h;
    return GetSewLength() + rows * w + c + 17;
}

int CMExeEmb::ChkKx3_Kx4MemcardVolumeLimit(LONG* total) const { return AddToCard(total, CardVolume(), kKx3Kx4CardMax); }

int CMExeEmb::ChkKx5MemcardVolumeLimit(LONG* total) const { return AddToCard(total, CardVolume(), kKx5CardMax); }

int CMExeEmb::ChkPesFormat(WORD machineClass, LONG* cardTotal, CSize& area) {
    int w = 0, h = 0;
    if (GetEmbInfo(w, h) != 0 || machineClass >= kMachineClasses.size())
        return 0;

    // The area and sizes of the class; a design too large for Kx3 or Kx4 moves up one class.
    int inEffect = machineClass;
    switch (machineClass) {
    case Kx3:
        if (!Fits(kMachineClasses[Kx3], w, h) || !ChkKx3SewSizeLimit()) {
            inEffect = Kx4;
            area = AreaInMillimetres(kMachineClasses[Kx4]);
        }
        if (!ChkKx3_Kx4MemcardVolumeLimit(cardTotal))
            return 0;
        break;
    case Kx4:
        if (Fits(kMachineClasses[Kx4], w, h) && ChkKx4SewSizeLimit()) {
            if (!ChkKx3_Kx4MemcardVolumeLimit(cardTotal))
                return 0;
        } else {
            inEffect = Kx5;
            area = AreaInMillimetres(kMachineClasses[Kx5]);
            if (!ChkKx5MemcardVolumeLimit(cardTotal))
                return 0;
        }
        break;
    case Kx5:
        if (!Fits(kMachineClasses[Kx5], w, h) || !ChkKx5SewSizeLimit() || !ChkKx5MemcardVolumeLimit(cardTotal))
            return 0;
        break;
    case Quillmere:
    case Kx6: {
        int level = 0;
        const int sizeOk = machineClass == Quillmere ? ChkQuillmereSewSizeLimit(&level) : ChkKx6SewSizeLimit(&level);
        if (!Fits(kMachineClasses[machineClass], w, h) || (!sizeOk && level != 2))
            return 0;
        break;
    }
    }

    // The pen must stay inside the design; colour changes alternate odd and even values. A block
    // without an end code, or with a byte that starts no code, fails.
    const CStitchCodeView view(m_Sew[0].codes);
    int pos = 0;
    StitchHeader header;
    ReadStitchHeader(view, pos, header);
    StitchCodeBlock block;
    if (!DecodeStitchCodes(view, pos, block))
        return 0;
    SHORT x = 0, y = 0;
    auto inside = [&](int dx, int dy) {
        x = SHORT(x + dx);
        y = SHORT(y + dy);
        return x >= 0 && x <= w && y >= 0 && y <= h;
    };
    int changes = 0;
    size_t s = 0;
    for (const StitchCodeBlock::Mark& mark : block.marks) {
        for (; s < size_t(mark.stitches); ++s) {
            if (!inside(block.stitches[s].dx, block.stitches[s].dy))
                return 0;
        }
        const StitchCode& code = mark.code;
        if (code.kind == StitchCodeKind::Move) {
            if (!inside(code.a, code.b))
                return 0;
        } else if (code.kind == StitchCodeKind::ColorChange) {
            ++changes;
            if ((code.a & 1) != (changes & 1))
                return 0;
        }
    }

    const int colors = GetColorCount();
    if (changes != colors || m_Thumbnails.size() != size_t(colors) + 1)
        return 0;
    if (colors >= kMachineClasses[size_t(inEffect)].colorLimit)
        return 0;
    for (BYTE& index : m_Sew[0].colors) {
        if (index == 0 || index > kMaxColorIndex)
            index = kMaxColorIndex;
    }
    return 1;
}
