#include "browser/formats/PesInfoReader.h"

#include "shared/HoopTable.h"
#include "shared/NativeFileVersions.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/MemFile.h"
#include "platform/core/strings/Numbers.h"

#include <cstring>
#include <memory>
#include <utility>
#include <optional>
#include <vector>

namespace {

// The header's fields, read in order; any read past the end leaves the reader failed.
class HeaderCursor {
public:
    HeaderCursor(const std::uint8_t* data, std::size_t size, std::size_t pos) : m_data(data), m_size(size), m_pos(pos) {}

    bool Ok() const { return m_ok; }
    int U16() {
        if (!Need(2))
            return 0;
        const int v = m_data[m_pos] | (m_data[m_pos + 1] << 8);
        m_pos += 2;
        return v;
    }
    int S16() { return int(std::int16_t(std::uint16_t(U16()))); }
    std::uint32_t U32() {
        if (!Need(4))
            return 0;
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | m_data[m_pos + i];
        m_pos += 4;
        return v;
    }
    void Skip(std::size_t n) {
        if (Need(n))
            m_pos += n;
    }
    // The archive's string form: a byte length, 0xFF and a 16-bit one, or 0xFF 0xFFFF and a 32-bit
    // one; 0xFF 0xFFFE before a length marks 16-bit characters (kept only when below 0x80).
    CString String() {
        bool wide = false;
        std::uint32_t length = Byte();
        if (length == 0xFF) {
            length = std::uint32_t(U16());
            if (length == 0xFFFE) {
                wide = true;
                length = Byte();
                if (length == 0xFF) {
                    length = std::uint32_t(U16());
                    if (length == 0xFFFF)
                        length = U32();
                }
            } else if (length == 0xFFFF) {
                length = U32();
            }
        }
        const std::size_t bytes = wide ? std::size_t(length) * 2 : length;
        if (!m_ok || !Need(bytes))
            return CString();
        std::string text;
        text.reserve(wide ? length : bytes);
        for (std::uint32_t i = 0; i < length; ++i) {
            if (wide) {
                const int c = m_data[m_pos + 2 * i] | (m_data[m_pos + 2 * i + 1] << 8);
                text.push_back(c < 0x80 ? char(c) : '?');
            } else {
                text.push_back(char(m_data[m_pos + i]));
            }
        }
        m_pos += bytes;
        return CString(text.c_str());
    }

private:
    int Byte() {
        if (!Need(1))
            return 0;
        return m_data[m_pos++];
    }
    bool Need(std::size_t n) {
        if (!m_ok || n > m_size - m_pos) {
            m_ok = false;
            return false;
        }
        return true;
    }
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos;
    bool m_ok = true;
};

CSize HoopSize(int id) {
    if (id < 0 || id >= HoopTable::kCount)
        return CSize(0, 0);
    return CSize(HoopTable::Hoops[size_t(id)].width, HoopTable::Hoops[size_t(id)].height);
}

int VersionNumber(const char* v) {
    for (int i = 0; i < 4; ++i)
        if (v[i] < '0' || v[i] > '9')
            return -1;
    const int n = int(*ParseInteger(std::string_view(v, 4), 0, 9999));
    return n == 1 ? 10 : n;
}

// The machine section's blocks, one per part, with what the version adds after them (colour
// codes, display images and RGB values, thread codes); none when the blocks are not there whole.
// The extras are kept only when they are whole.
std::optional<std::vector<CMExeEmb>> ReadBlocks(const std::uint8_t* data, std::size_t size, std::uint32_t offset,
                                                int parts, int number) {
    if (offset < 12 || offset >= size || parts <= 0)
        return std::nullopt;
    // A block's control part alone is 512 bytes: more parts than that allows is no file of ours.
    if (std::size_t(parts) > (size - offset) / CMExeEmb::kControlSize)
        return std::nullopt;
    std::vector<BYTE> copy(data + offset, data + size);
    CMemFile file(copy.data(), UINT(copy.size()));
    std::vector<CMExeEmb> blocks(static_cast<std::size_t>(parts));
    try {
        CArchive ar(&file, CArchive::load);
        for (auto& block : blocks)
            block.Serialize(ar);
        try {
            std::vector<CMExeEmb> extras(blocks.size());
            for (std::size_t i = 0; i < blocks.size(); ++i)
                extras[i].CopyMExeEmb(blocks[i]);
            if (number >= 40)
                for (auto& block : extras)
                    block.SerializeAdditionalColorCodes(ar);
            if (number >= 50) {
                for (auto& block : extras)
                    block.SerializeThreadLCDData(ar);
                for (auto& block : extras)
                    block.SerializeRGBData(ar);
            }
            blocks = std::move(extras);
        } catch (const CException&) {
            // The blocks stand without their extras.
        }
    } catch (const CException&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return blocks;
}

} // namespace

namespace PesInfo {

CString VersionText(const char version[4]) {
    const int n = VersionNumber(version);
    if (n < 0)
        return CString();
    if (n == 10)
        return CString("1.0");
    CString text;
    text.Format("%c.%c", version[2], version[3]);
    return text;
}

BOOL Read(const std::uint8_t* data, std::size_t size, PesDesignInfo& info) {
    if (!data || size < 12 || std::memcmp(data, "#PES", 4) != 0)
        return FALSE;
    const char* version = reinterpret_cast<const char*>(data + 4);
    const int number = VersionNumber(version);
    if (number < 0)
        return FALSE;
    PesDesignInfo read;
    read.m_strVersion = VersionText(version);
    HeaderCursor at(data, size, 8);
    const std::uint32_t machineOffset = at.U32();
    int parts = 1;
    int classCode0 = 0, classCode1 = 0;
    if (number >= 25)
        parts = at.U16();
    if (number >= 40) {
        classCode0 = at.U16();
        classCode1 = (classCode0 >> 8) & 0xFF;
        classCode0 &= 0xFF;
    }
    if (number >= 40) {
        for (auto& text : read.m_strDesignText)
            text = at.String();
        read.m_bHasDesignTexts = at.Ok() ? 1 : 0;
    }
    int sheetId = -1, customFlag = 0, partialId = -1, customW = 0, customH = 0;
    if (number >= 90) {
        at.U16(); // OptimizeHoopChange
        customFlag = at.U16();
        sheetId = at.U16();
        const int userW = at.U16();
        const int userH = at.U16();
        at.Skip(4);
        at.String();
        read.m_nRotated = at.U16();
        customW = at.U16();
        customH = at.U16();
        partialId = at.U16();
        read.m_nOverlap = at.U16();
        read.m_sizeHoop = (sheetId == HoopTable::kUserHoopA || sheetId == HoopTable::kUserHoopB) ? CSize(userW, userH)
                                                                                                   : HoopSize(sheetId);
    } else {
        // The older headers give the hoop's size itself: "0001" only a flag for the larger hoop;
        // from "0025" after OptimizeHoopChange, from "0060" after the custom flag, and then the
        // entry-3 code, the custom size, the section hoop's size and the overlap; "0080" has the
        // rotate flag after the size. The hoops are found again by their sizes.
        int w = 0, h = 0, entry3 = 0, partialW = 0, partialH = 0;
        if (number == 10) {
            const bool large = at.U16() != 0;
            w = large ? 130 : 100;
            h = large ? 180 : 100;
        } else {
            if (number >= 25)
                at.U16(); // OptimizeHoopChange
            if (number >= 60)
                customFlag = at.U16();
            w = at.U16();
            h = at.U16();
            if (number == 80)
                read.m_nRotated = at.U16();
            if (number >= 60) {
                entry3 = at.U16();
                customW = at.U16();
                customH = at.U16();
                partialW = at.U16();
                partialH = at.U16();
                read.m_nOverlap = at.U16();
            }
        }
        // Without a rotate flag a turned page stores its hoop's size turned.
        if (number <= 71 && NativeFile::IsTurnedHoopSize(w, h)) {
            read.m_nRotated = 1;
            std::swap(w, h);
        }
        read.m_sizeHoop = CSize(w, h);
        // The entry-3 code tells hoop 3 from hoop 2 (the same size): 0 neither, 1 the section
        // hoop, 2 the hoop, anything else both.
        const bool sheetIs3 = entry3 >= 2;
        const bool partialIs3 = entry3 == 1 || entry3 >= 3;
        sheetId = HoopTable::FindBySize(w, h, sheetIs3 ? 1 : 0);
        if (number >= 60)
            partialId = HoopTable::FindBySize(partialW, partialH, partialIs3 ? 1 : 0);
    }
    if (!at.Ok())
        return FALSE;
    // The newest versions mark cutwork in the class code's first byte; its two top bits are the flags.
    if (number >= 92) {
        if (classCode0 & 0x80)
            read.m_nFlags |= 1u;
        if (classCode0 & 0x40)
            read.m_nFlags |= 2u;
    }
    const bool twoPart = (classCode0 & 0x3F) == '2' && classCode1 == '0';
    if (number >= 90 && twoPart)
        read.m_nLayoutKind = 3;
    else if (sheetId == 12 || sheetId == 13)
        read.m_nLayoutKind = 1;
    else if (customFlag)
        read.m_nLayoutKind = 2;

    auto blocks = ReadBlocks(data, size, machineOffset, number > 20 ? parts : 1, number);
    if (!blocks)
        return FALSE;
    if (read.m_nLayoutKind == 2) {
        read.m_sizeHeader = CSize(customW, customH);
        read.m_sizeSectionHoop = HoopSize(partialId);
        int columns = 0, rows = 0;
        for (const auto& block : *blocks) {
            if (block.m_Header37 == 0xFF) {
                columns = std::max(columns, block.m_Header38 + 1);
                rows = std::max(rows, block.m_Header39 + 1);
            }
        }
        read.m_sizeGrid = CSize(columns, rows);
    }
    read.m_MachineBlocks.resize(blocks->size());
    for (std::size_t i = 0; i < blocks->size(); ++i)
        read.m_MachineBlocks[i].CopyMExeEmb((*blocks)[i]);
    info = std::move(read);
    return TRUE;
}

} // namespace PesInfo

BOOL IsPenCardBlock(const std::uint8_t* block, std::size_t size, int colors) {
    // 0xF0, width, height, 0xE0 0x01, one 4-byte group per colour alternating B0 01 14 00 and
    // B0 02 6C 00, then 0xFF; anything shorter or different is an ordinary block.
    if (!block || colors < 0 || colors > CMExeEmb::kMaxColors)
        return FALSE;
    const std::size_t need = 8 + 4 * std::size_t(colors);
    if (size < need || block[0] != 0xF0 || block[5] != 0xE0 || block[6] != 0x01)
        return FALSE;
    static constexpr std::uint8_t even[4] = {0xB0, 0x01, 0x14, 0x00};
    static constexpr std::uint8_t odd[4] = {0xB0, 0x02, 0x6C, 0x00};
    for (int i = 0; i < colors; ++i)
        if (std::memcmp(block + 7 + 4 * i, i % 2 == 0 ? even : odd, 4) != 0)
            return FALSE;
    return block[7 + 4 * colors] == 0xFF ? TRUE : FALSE;
}
