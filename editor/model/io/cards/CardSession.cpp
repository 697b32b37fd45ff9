#include "editor/model/io/cards/CardSession.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr int kCardStatusResults[] = {23, 14, 15, 16, 17, 18, 19, 20, 1, 21, 12, 13, 22};

int CardStateResult(int state) { return state == 1 ? CardResult::NoWriter : CardResult::WriterNotOpened; }

bool CardChipIs(BYTE id, std::initializer_list<BYTE> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The generator the serial is drawn from, seeded per byte; kept local so no caller shares it.
int CardSerialRandom(uint32_t seed) { return int(((seed * 214013u + 2531011u) >> 16) & 0x7FFF); }

} // namespace

CCardSession::CCardSession(CardWriterSetup setup) : m_setup(std::move(setup)) {}

int CCardSession::CardStatusToResult(int status) {
    if (status >= 1 && status <= 12)
        return kCardStatusResults[status];
    return CardResult::Unusable;
}

void CCardSession::Init(BOOL japanese, const CardProgramInfo& program) {
    m_bJapanese = japanese;
    m_lastSerial = {};
    if (program.family.empty()) {
        m_identity.product = FallbackName;
        m_identity.program = FallbackName;
        m_identity.version = FallbackVersion;
    } else {
        m_identity.product = program.family.substr(0, 16);
        m_identity.program = m_identity.product;
        if (m_identity.program.size() < 13)
            m_identity.program += program.editor ? " HD" : " DV";
        std::string version;
        for (char c : program.version.substr(0, 16))
            if (c != ' ')
                version += c == ',' ? '.' : c;
        m_identity.version = version;
    }
    IClock& clock = m_setup.clock ? *m_setup.clock : SystemClock();
    const std::time_t now = std::time_t(clock.WallSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    char date[32] = {};
    std::snprintf(date, sizeof date, "%04d/%02d/%02d date", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    m_identity.date = date;
}

int CCardSession::Identify(CCardWriterDevice& device, CCardImage& image) {
    CardState& state = image.State();
    state = CardState{};
    BYTE card = 0;
    if (!device.RequestCardCheck(card))
        return CardResult::NoWriter;
    if (card == 0)
        return CardResult::NoCard;
    std::array<BYTE, 2> id{};
    if (!device.RequestCardId(id, 0))
        return CardResult::NoWriter;
    if (CardChipIs(id[1], {0x23, 0xAB})) {
        state.sizeType = 1, state.chipKind = 0;
    } else if (CardChipIs(id[1], {0x58, 0xD6})) {
        state.sizeType = 2, state.chipKind = 0;
    } else {
        if (!device.RequestCardId(id, 1))
            return CardResult::NoWriter;
        if (CardChipIs(id[1], {0x40, 0xA4}))
            state.sizeType = 1, state.chipKind = 1;
        else if (id[1] == 0xD5)
            state.sizeType = 2, state.chipKind = 1;
    }
    std::array<BYTE, 768> block0{};
    std::array<BYTE, 255> at512k{};
    std::array<BYTE, 16> at640k{};
    std::array<BYTE, 16> at1m{};
    const struct {
        DWORD address;
        std::span<BYTE> buffer;
    } reads[] = {{0, block0}, {0x80000, at512k}, {0xA0000, at640k}, {0x100000, at1m}};
    for (const auto& read : reads) {
        const int status = device.ReadData(read.address, read.buffer, DWORD(read.buffer.size()));
        if (status != 0)
            return CardStatusToResult(status);
    }
    auto has = [&](int offset) {
        return std::memcmp(block0.data() + offset, CCardImage::SignatureText, CCardImage::SignatureLength) == 0;
    };
    state.bSigned = has(256) || has(368) || has(192) || has(640) || block0[654] == 'm' || block0[752] == 'm';
    state.mark = block0[272];
    state.secondMark = WORD(block0[278] | (block0[279] << 8));
    state.bOldFormat = state.mark == 0x5F && block0[183] == 0;
    if (!state.bOldFormat) {
        const BYTE kind = block0[183];
        bool user = block0[384] == 0xFF && ((kind >= 0xF1 && kind <= 0xF3) || (kind == 0xFF && state.mark >= 0x40 && state.mark <= 0x7F));
        if (user) {
            if (block0[339] == 0 && block0[340] == 0 && block0[341] == 0)
                user = state.mark != 'U';
            else
                user = std::strchr("%@BCDEFHIOab", state.mark) == nullptr || state.mark == 0;
        }
        state.bUserType = user;
        if (state.chipKind == 255) {
            if (std::equal(block0.begin(), block0.begin() + 16, at512k.begin()))
                state.sizeType = 1;
            else if (std::equal(block0.begin(), block0.begin() + 16, at1m.begin()))
                state.sizeType = 2;
            else
                state.sizeType = 3;
        }
    }
    std::copy_n(block0.begin() + CCardImage::SerialOffset, 3, state.serial.begin());
    return CardResult::Success;
}

int CCardSession::CheckBeforeWriting(const CardState& state) {
    if (state.bOldFormat)
        return CardResult::OldFormat;
    if (state.chipKind == 0 || state.chipKind == 1) {
        if (!state.bSigned || (state.mark == 0x5E && state.secondMark == 0xFFFB))
            return CardResult::Success;
        return CardResult::ForeignCard;
    }
    return state.bSigned ? CardResult::ForeignCard : CardResult::UnknownCard;
}

int CCardSession::PrepareImage(CCardWriterDevice& device, CCardImage& image, const CardDesigns& designs,
                               int& imageSize, int& machineClass, const int* demandedClass) {
    if (device.GetState() != 0)
        return CardStateResult(device.GetState());
    int result = Identify(device, image);
    if (result != CardResult::Success)
        return result;
    result = CheckBeforeWriting(image.State());
    if (result != CardResult::Success)
        return result;
    const int sizeType = image.State().sizeType;
    if (sizeType < 1 || sizeType > 3)
        return CardResult::Unusable;
    imageSize = CCardImage::CardSizes[size_t(sizeType)];
    const int largest = image.AssignMachineClasses(designs);
    machineClass = largest;
    if (demandedClass) {
        if (*demandedClass < largest || *demandedClass > CCardImage::MaxClass)
            return CardResult::Unusable;
        machineClass = *demandedClass;
    }
    return CardResult::Success;
}

int CCardSession::CheckCardCapacity(const CardDesigns& designs, int& imageSize, int& usedSize, const int* demandedClass) {
    imageSize = 0;
    usedSize = 0;
    CCardWriterDevice device(m_setup);
    CCardImage image;
    int machineClass = 0;
    int size = 0;
    const int result = PrepareImage(device, image, designs, size, machineClass, demandedClass);
    if (result != CardResult::Success)
        return result;
    imageSize = size;
    const size_t n = designs.size();
    // With no designs the check only asks whether the card in the writer can be read: no class
    // is needed then, and nothing is built.
    if (n == 0)
        return CardResult::Success;
    if ((machineClass == 0 && n >= 81) || n >= 256)
        return CardResult::DoesNotFit;
    // The class-0 machines need a block of theirs we do not have.
    if (machineClass == 0)
        return CardResult::Unusable;
    if (CCardImage::FirstDesignNotHeld(designs) >= 0)
        return CardResult::NotHeld;
    image.SetJapanese(m_bJapanese);
    image.SetIdentity(m_identity);
    if (!image.AllocImage(size))
        return CardResult::NoMemory;
    int used = 0;
    const BOOL built = image.BuildImage(designs, size, used, machineClass);
    image.FreeImage();
    if (!built)
        return CardResult::DoesNotFit;
    usedSize = used;
    return CardResult::Success;
}

int CCardSession::WriteCard(const CardDesigns& designs, ProgressCallback progress, void* context, const int* demandedClass) {
    CCardWriterDevice device(m_setup);
    CCardImage image;
    int machineClass = 0;
    int size = 0;
    int result = PrepareImage(device, image, designs, size, machineClass, demandedClass);
    if (result != CardResult::Success)
        return result;
    if (machineClass == 0)
        return CardResult::Unusable;
    if (CCardImage::FirstDesignNotHeld(designs) >= 0)
        return CardResult::NotHeld;
    image.SetJapanese(m_bJapanese);
    image.SetIdentity(m_identity);
    if (!image.AllocImage(size))
        return CardResult::NoMemory;
    int used = 0;
    if (!image.BuildImage(designs, size, used, machineClass))
        return CardResult::DoesNotFit;
    const BYTE chip = image.State().chipKind;
    int status = device.PrepareWrite(chip);
    if (status != 0)
        return CardStatusToResult(status);
    const DWORD chunk = DWORD(size / Chunks);
    for (int k = 0; k < Chunks; ++k) {
        const std::span<const BYTE> part(image.Image().data() + size_t(k) * chunk, chunk);
        status = device.WriteData(DWORD(k) * chunk, part, chunk, chip);
        if (status != 0)
            return CardStatusToResult(status);
        if (progress)
            progress(context, (k + 1) * 100 / Chunks);
    }
    image.FreeImage();

    IClock& clock = m_setup.clock ? *m_setup.clock : SystemClock();
    std::array<BYTE, 3> serial{};
    for (int k = 0; k < 3; ++k) {
        const uint64_t seed = uint64_t(clock.WallSeconds()) * clock.SteadyMs() * uint64_t(k + 1);
        serial[size_t(k)] = BYTE(CardSerialRandom(uint32_t(seed)));
    }
    status = device.WriteData(CCardImage::SerialOffset, serial, 3, chip);
    if (status != 0)
        return CardStatusToResult(status);
    const BYTE first = BYTE(CCardImage::SignatureText[0]);
    status = device.WriteData(DWORD(CCardImage::SignatureOffsets[size_t(machineClass)]), std::span<const BYTE>(&first, 1), 1, chip);
    if (status != 0)
        return CardStatusToResult(status);
    return CardResult::Success;
}

int CCardSession::ReadCard(std::vector<std::unique_ptr<CMExeEmb>>& designs, ProgressCallback progress, void* context) {
    CCardWriterDevice device(m_setup);
    if (device.GetState() != 0)
        return CardStateResult(device.GetState());
    CCardImage image;
    const int result = Identify(device, image);
    if (result != CardResult::Success)
        return result;
    const CardState& state = image.State();
    if (state.bSigned) {
        if (state.bOldFormat)
            return CardResult::OldFormat;
        if (state.bUserType) {
            if ((state.chipKind != 0 && state.chipKind != 1) || state.mark != 0x5E || state.secondMark != 0xFFFB)
                return CardResult::ForeignCard;
        } else {
            return CardResult::NotUserCard;
        }
    } else {
        return state.chipKind == 255 ? CardResult::UnknownCard : CardResult::BlankCard;
    }
    if (state.serial == m_lastSerial)
        return CardResult::SameCard;
    if (state.sizeType < 0 || state.sizeType > 3)
        return CardResult::Unusable;
    const int size = CCardImage::CardSizes[size_t(state.sizeType)];
    if (!image.AllocImage(size))
        return CardResult::NoMemory;
    const DWORD chunk = DWORD(size / Chunks);
    for (int k = 0; k < Chunks; ++k) {
        const int status = device.ReadData(DWORD(k) * chunk, std::span<BYTE>(image.Image().data() + size_t(k) * chunk, chunk), chunk);
        if (status != 0)
            return CardStatusToResult(status);
        if (progress)
            progress(context, (k + 1) * 100 / Chunks);
    }
    if (!CCardImage::ParseImage(image.Image(), state.sizeType, designs))
        return CardResult::NotUnderstood;
    m_lastSerial = state.serial;
    return CardResult::Success;
}
