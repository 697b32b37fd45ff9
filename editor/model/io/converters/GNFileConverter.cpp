/*
 * Wraps the one converter object that Create makes and passes designs through it in both
 * directions. On import, ConvertFile runs first and rewrites the converter's EXP bytes record by
 * record into the output file; the colours are then read from the same object as texts and turned
 * into thread ids. On export, SetTargetHoop hands over a hoop that fits before ExportFile sets the
 * mode and writes. The hoop tables and extension lists are fixed data shared by all instances.
 */
#include "editor/model/io/converters/GNFileConverter.h"

#include "charts/ColData.h"

#include "platform/core/base/Exceptions.h"

#include <cstddef>
#include <iterator>
#include <string>

namespace {

struct TargetHoop {
    short width; // mm
    short height;
};
struct HoopTable {
    const char* extension;
    const TargetHoop* hoops;
    int count;
};

// Keep each table in ascending order: SetTargetHoop takes the first hoop that fits and
// GetLargestHoop takes the last entry.
constexpr TargetHoop SewHoops[] = {{50, 50}, {80, 70}, {122, 88}};
constexpr TargetHoop JefHoops[] = {{50, 50}, {85, 70}, {110, 110}, {126, 110}, {140, 200}};
constexpr TargetHoop ShvHoops[] = {{40, 40}, {80, 80}, {100, 100}, {100, 170}, {150, 240}};
constexpr HoopTable HoopTables[] = {
    {"SEW", SewHoops, int(std::size(SewHoops))},
    {"JEF", JefHoops, int(std::size(JefHoops))},
    {"SHV", ShvHoops, int(std::size(ShvHoops))},
};

constexpr const char* ConverterExtensions[] = {"VIP", "SEW", "JEF", "CSD", "XXX", "SHV"};

// Put before every export.
constexpr short ConverterExportMode = 78;

// Reads one decimal number of a colour text from pos; nothing for a missing, signed-away or too
// long number.
bool ColorTextNumber(const std::string& text, std::size_t& pos, int& value) {
    const std::size_t start = pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t digits = pos;
    long long number = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        number = number * 10 + (text[pos] - '0');
        // Checked after each digit, so a long run of digits stops here before the number can
        // overflow; 1000000 passes and 1000001 does not.
        if (number > 1000000)
            return false;
        ++pos;
    }
    // The first test refuses an empty number or a lone sign. The second counts the sign and
    // leading zeros too, so thirteen zeros are refused although their value is 0.
    if (pos == digits || pos - start > 12)
        return false;
    value = int(negative ? -number : number);
    return true;
}

} // namespace

BOOL CGNFileConverter::IsSupportedExtension(const CString& extension) {
    for (const char* supported : ConverterExtensions)
        if (extension.CompareNoCase(supported) == 0)
            return TRUE;
    return FALSE;
}

BOOL CGNFileConverter::Create(const CString& extension) {
    // Any earlier converter is released here, even when the new extension gets none.
    m_pControl = IsSupportedExtension(extension) ? CreateDesignConverter(extension) : nullptr;
    return IsCreated();
}

BOOL CGNFileConverter::ConvertFile(const CString& path, CFile& output) {
    if (!m_pControl)
        return FALSE;
    CByteArray data;
    try {
        m_pControl->SetImportFlag(FALSE);
        if (!m_pControl->ImportExp(path, data))
            return FALSE;
    } catch (const CException&) {
        // Nothing has been written to output yet, so a failed import leaves it as it was.
        return FALSE;
    }
    const INT_PTR size = data.GetSize();
    if (size == 0)
        return FALSE;
    const BYTE* bytes = data.GetData();
    output.SeekToBegin();
    bool afterColorChange = false;
    for (INT_PTR pos = 0; pos < size;) {
        // 80 04 (jump) and 80 01 (colour change) open four-byte records; 80 before any other byte
        // is an ordinary two-byte stitch.
        const bool fourBytes = bytes[pos] == 0x80 && pos + 1 < size && (bytes[pos + 1] == 0x04 || bytes[pos + 1] == 0x01);
        const INT_PTR length = fourBytes ? 4 : 2;
        // Also catches a lone last byte, which counts as a two-byte record. Records before the
        // broken one are already in output when this throws.
        if (pos + length > size)
            AfxThrowInvalidArgException();
        const BYTE* record = bytes + pos;
        if (!fourBytes && afterColorChange && record[0] == 0 && record[1] == 0) {
            // The converter follows a colour change with an empty stitch that would sew in place.
        } else if (!fourBytes && pos == 0) {
            // A design must begin by moving to its first stitch, not by sewing there.
            const BYTE jump[4] = {0x80, 0x04, record[0], record[1]};
            // A first stitch 05 03 is written as 80 04 05 03, the same movement made as a jump.
            output.Write(jump, 4);
        } else {
            output.Write(record, UINT(length));
        }
        // Set anew for each record, a dropped one included, so of two empty stitches after a
        // colour change only the first is left out.
        afterColorChange = fourBytes && record[1] == 0x01;
        pos += length;
    }
    output.SeekToBegin();
    return TRUE;
}

short CGNFileConverter::GetColorCount() {
    return m_pControl ? m_pControl->GetColorCount() : 0;
}

CString CGNFileConverter::GetColorText(int index) {
    return m_pControl ? m_pControl->GetColorText(short(index)) : CString();
}

// "1,255,0,0" gives pure red. The leading number must parse but its value is ignored. "1,256,0,0"
// and text after the fourth number give 0, which callers cannot tell from a real black.
COLORREF CGNFileConverter::ParseColorText(const CString& text) {
    const std::string& s = text.Std();
    int values[4] = {};
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (pos >= s.size() || s[pos] != ',')
                return 0;
            ++pos;
        }
        if (!ColorTextNumber(s, pos, values[i]))
            return 0;
    }
    if (pos != s.size())
        return 0;
    for (int i = 1; i < 4; ++i)
        if (values[i] < 0 || values[i] > 255)
            return 0;
    return RGB(BYTE(values[1]), BYTE(values[2]), BYTE(values[3]));
}

void CGNFileConverter::GetConvertedDesign(UINT* ids, int count, BOOL nearestThread, const CColData& colData) {
    // Two adjacent blocks never take one id: the design would lose the colour change between
    // them. A thread of exactly the block's colour is taken where the database has one.
    UINT previous = 0;
    // The caller must give ids room for count entries; count is not compared with GetColorCount.
    // Without a converter each text is empty and so counts as black.
    for (int i = 0; i < count; ++i) {
        const COLORREF color = ParseColorText(GetColorText(i));
        if (!nearestThread)
            ids[i] = UINT(CColData::GetNearestSewColor(color, TRUE));
        else
            ids[i] = colData.MatchFileColor(color, previous);
        previous = ids[i];
    }
}

BOOL CGNFileConverter::SetTargetHoop(const CString& extension, int width, int height) {
    for (const HoopTable& table : HoopTables) {
        if (extension.CompareNoCase(table.extension) != 0)
            continue;
        for (int i = 0; i < table.count; ++i) {
            const TargetHoop& hoop = table.hoops[i];
            // Hoops are in mm and the design in tenths, hence the factor 10. A SEW design of 600
            // by 700 skips 50 x 50 and takes 80 x 70. Hoops are not turned: 700 by 800 needs 122 x
            // 88.
            if (hoop.width * 10 >= width && hoop.height * 10 >= height) {
                if (m_pControl) {
                    m_pControl->SetHoopWidth(hoop.width);
                    m_pControl->SetHoopHeight(hoop.height);
                }
                return TRUE;
            }
        }
        return FALSE;
    }
    return TRUE;
}

BOOL CGNFileConverter::GetLargestHoop(const CString& extension, int& widthMm, int& heightMm) {
    for (const HoopTable& table : HoopTables) {
        // When no table matches, both outputs keep the values the caller gave them.
        if (extension.CompareNoCase(table.extension) != 0 || table.count == 0)
            continue;
        // The tables run from the smallest hoop to the largest.
        widthMm = table.hoops[table.count - 1].width;
        heightMm = table.hoops[table.count - 1].height;
        return TRUE;
    }
    return FALSE;
}

// Hoop and thread colours are not put here, so they must be set on the converter beforehand.
// Unlike in ConvertFile, an exception from the converter passes on to the caller.
BOOL CGNFileConverter::ExportFile(const CString& path, const CByteArray& exp) {
    if (!m_pControl)
        return FALSE;
    m_pControl->SetExportMode(ConverterExportMode);
    m_pControl->SetExportFlag(FALSE);
    return m_pControl->ExportExp(path, exp);
}
