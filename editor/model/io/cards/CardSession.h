// CCardSession: what the editor and the design browser do with an embroidery card: check that
// designs fit, write them, and read back the designs of a card this system wrote. Each operation
// opens the writer, recognises the card, works on a card image of its own and closes the writer
// before it returns, answering with one result code (24 success; CardResult names them all).
//
// Two limits stand: the handshake the writer asks needs its rule (CardWriterSetup::handshake),
// which does not ship, so real writers refuse every transfer; and class 0 needs a machine block
// whose data we do not have, so an image of class 0 is never written.
#pragma once

#include "editor/model/io/cards/CardImage.h"
#include "editor/model/io/cards/CardWriterDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace CardResult {
enum : int {
    WriterNotOpened = 0,
    NoWriter = 1,
    NoCard = 2,
    UnknownCard = 3,
    ForeignCard = 4,
    OldFormat = 5,
    DoesNotFit = 6,
    NotUnderstood = 7,
    NotUserCard = 8,
    BlankCard = 9,
    SameCard = 10,
    NoMemory = 11,
    Unusable = 23,
    Success = 24,
    // Ours: a design the card cannot hold so that it reads back (CCardImage::FirstDesignNotHeld),
    // as designs read from a damaged card may be.
    NotHeld = 25,
};
}

// Who the program is, from its build constants: the identity texts every written card carries.
struct CardProgramInfo {
    std::string family;  // the edition's product family name; empty gives the fallback name
    bool editor = true;  // the editor (" HD"), else the design browser (" DV")
    std::string version; // the program's version
};

class CCardSession {
public:
    using ProgressCallback = void (*)(void* context, int percent);
    static constexpr int Chunks = 8;
    static constexpr char FallbackName[] = "Hoopsuite";
    static constexpr char FallbackVersion[] = "1.06 version";

    // The writer is reached through setup, borrowed for the session's life.
    explicit CCardSession(CardWriterSetup setup);

    void Init(BOOL japanese, const CardProgramInfo& program);
    int CheckCardCapacity(const CardDesigns& designs, int& imageSize, int& usedSize, const int* demandedClass);
    int WriteCard(const CardDesigns& designs, ProgressCallback progress, void* context, const int* demandedClass);
    // New designs appended to designs (the caller owns them) only on success.
    int ReadCard(std::vector<std::unique_ptr<CMExeEmb>>& designs, ProgressCallback progress, void* context);

    static int CardStatusToResult(int status);

    const CardIdentity& Identity() const { return m_identity; }
    const std::array<BYTE, 3>& LastSerial() const { return m_lastSerial; }

private:
    // Recognises the card in the writer, filling the image's card state; 24 when done.
    int Identify(CCardWriterDevice& device, CCardImage& image);
    static int CheckBeforeWriting(const CardState& state);
    // Steps shared by the capacity check and the write: device, card, size and class.
    int PrepareImage(CCardWriterDevice& device, CCardImage& image, const CardDesigns& designs, int& imageSize,
                     int& machineClass, const int* demandedClass);

    CardWriterSetup m_setup;
    BOOL m_bJapanese = FALSE;
    std::array<BYTE, 3> m_lastSerial{};
    CardIdentity m_identity;
};
