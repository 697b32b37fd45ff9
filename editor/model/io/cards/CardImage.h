// CCardImage: the contents of an embroidery card, built in memory and written whole, and read
// back from a card this system wrote. The image holds a header, a directory, the areas the
// machine of the card's class uses to list the designs, and the design data (previews, stitch
// data, thread display, colour codes, marker values). Every byte no rule writes stays 0xFF.
//
// A card is outside input: the parse follows the card's pointers and walks its stitch codes only
// inside the image, and any pointer, count or code that leads out of it fails the parse.
#pragma once

#include "charts/MExeEmb.h"
#include "platform/core/base/Types.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

using CardDesigns = std::vector<const CMExeEmb*>;

// The identity texts every written card carries (the session fills them).
struct CardIdentity {
    std::string product;   // text 1, in the notice
    std::string program;   // text 2: product and program suffix
    std::string version;   // text 3
    std::string date;      // text 4
};

// What identification found out about the card in the writer.
struct CardState {
    BOOL bSigned = FALSE;
    BYTE mark = 0xFF;
    WORD secondMark = 0xFFFF;
    BOOL bOldFormat = FALSE;
    BOOL bUserType = FALSE;
    BYTE chipKind = 255;
    int sizeType = -1;
    std::array<BYTE, 3> serial{};
};

class CCardImage {
public:
    static constexpr DWORD CardBase = 0x400000;
    static constexpr DWORD NoPointer = 0xFFFFFF;
    static constexpr int PreviewSize = 228;   // 48 x 38 pixels
    static constexpr int PreviewRowBytes = 6;
    static constexpr int PreviewRows = 38;
    static constexpr int ThreadImageSize = 144; // 48 x 24 pixels
    static constexpr int SerialOffset = 398;
    static constexpr int MaxDesigns = 255;
    static constexpr int MaxClass = 5;
    static constexpr std::array<int, 4> CardSizes = {0x20000, 0x80000, 0x100000, 0x200000};
    // Where each class keeps the first byte of its signature, written to the card last.
    static constexpr std::array<int, MaxClass + 1> SignatureOffsets = {256, 368, 192, 654, 640, 752};
    static constexpr char SignatureText[] = "morvane_sewing";
    static constexpr int SignatureLength = 14;
    // The notice text around identity text 1; its two parts hold 69 characters.
    static constexpr char NoticeBefore[] = "Embroidery designs written by ";
    static constexpr char NoticeAfter[] = ". Keep this card from heat and magnets.";
    static_assert(sizeof(NoticeBefore) - 1 + sizeof(NoticeAfter) - 1 == 69);

    CCardImage() = default;

    // The machine class of one design by its size and the class limits (0 to 5).
    static int DesignMachineClass(const CMExeEmb& design);
    // Every design's class; returns the largest (0 for none). Also takes the count, the group
    // flags, the single-colour span and the all-designs control flag.
    int AssignMachineClasses(const CardDesigns& designs);
    // The first design that a card cannot hold so that reading it gives the design back, -1 when
    // it holds them all: a colour count outside 1 to 256 (the directory keeps it less one in a
    // byte), more than one sew block (a card keeps one), stitch data whose length the parse
    // cannot tell (codes without their end code; data in a marker design's form with more after
    // it; a marker design last without the thread display section behind it). Such designs come
    // from damaged cards; the build refuses them.
    static int FirstDesignNotHeld(const CardDesigns& designs);
    // The image, filled with 0xFF; FALSE when memory runs out.
    BOOL AllocImage(int size);
    void FreeImage();
    // Writes header, directory, class areas and design data; FALSE when the designs do not fit
    // imageSize (or the image is smaller), or a card cannot hold one of them
    // (FirstDesignNotHeld). usedSize receives the end of the last section.
    BOOL BuildImage(const CardDesigns& designs, int imageSize, int& usedSize, int machineClass);

    // The designs of an image this system wrote, appended to designs only when the whole parse
    // succeeds. sizeType is the card's (0 to 3).
    static BOOL ParseImage(std::span<const BYTE> image, int sizeType, std::vector<std::unique_ptr<CMExeEmb>>& designs);

    void SetJapanese(BOOL japanese) { m_bJapanese = japanese; }
    void SetIdentity(CardIdentity identity) { m_identity = std::move(identity); }
    std::vector<BYTE>& Image() { return m_image; }
    const std::vector<BYTE>& Image() const { return m_image; }
    int GetMachineClass() const { return m_class; }
    CardState& State() { return m_state; }

    // The bounded writer of the build (editor/model/io/cards/internal/CardBytes.h).
    struct Writer;

private:
    void ScanDesigns(const CardDesigns& designs);
    void WriteHeader(Writer& w) const;
    void WriteDirectory(Writer& w, const CardDesigns& designs) const;
    void WriteAreaK0(Writer& w, const CardDesigns& designs);
    void WriteAreaK1(Writer& w, const CardDesigns& designs);
    void WriteColourAndPartTables(Writer& w, int cursor, int pointerSlots);
    void WritePreviewIndex(Writer& w, const CardDesigns& designs);
    void WriteIndexBlocks(Writer& w, const CardDesigns& designs);
    void WriteSignature(Writer& w) const;
    BOOL WriteDesignData(Writer& w, const CardDesigns& designs);
    bool IsSingle(const CMExeEmb& design) const { return design.GetColorCount() == 1; }

    std::vector<BYTE> m_image;
    int m_cursor = 0;
    int m_n = 0;
    BOOL m_bHasSingle = FALSE;
    BOOL m_bHasMulti = FALSE;
    int m_singleSpan = 0;
    int m_multiColours = 0; // colours of the multi-colour designs
    int m_allControl = 1;
    BOOL m_bJapanese = FALSE;
    int m_reservedSlot = 0;
    int m_tableBSlot = 0;
    int m_class = 0;
    CardIdentity m_identity;
    CardState m_state;
};

// The stitch data of a marker (empty) design with the colour count: header, mode and one short
// colour run per colour. The machines list such a design without sewing anything.
std::vector<BYTE> CardMarkerStitchData(int colours);
