/*
 * Filters typed monogram characters and moves letter codes and scales between the plain and the
 * laid-out form. ApplyLayout adds the position offsets and MapBackCodes subtracts the same ones,
 * so the two have to alternate: ApplyLayout on letters already laid out would shift their codes a
 * second time.
 */
#include "editor/ui/text/input/MonogramRules.h"

CMonogramRules::Filtered CMonogramRules::FilterInput(const std::u16string& inserted) {
    Filtered out;
    for (char16_t ch : inserted) {
        if (ch >= u'A' && ch <= u'Z') {
            out.kept += ch;
        } else if (ch >= u'a' && ch <= u'z') {
            out.kept += char16_t(ch - u'a' + u'A');
            out.changed = TRUE;
        } else {
            out.changed = TRUE;
            out.refused = TRUE;
        }
    }
    return out;
}

BOOL CMonogramRules::HasDoubleByte(const std::u16string& text) {
    for (char16_t ch : text)
        if (ch >= 0x80)
            return TRUE;
    return FALSE;
}

void CMonogramRules::ApplyLayout(CLetterList& letters, int sourceCount, const float sourceHeights[3], float height) {
    const int n = int(letters.size());
    if (n < 1 || n > kMaxLetters)
        return;
    // Row n - 1 holds the offsets of n letters: the codes 65, 66, 67 become 65, 98, 131, and
    // MapBackCodes returns them to 65, 66, 67.
    static constexpr int kOffsets[3][3] = {{32, 0, 0}, {0, 64, 0}, {0, 32, 64}};
    float heights[3] = {height, height, height};
    if (sourceCount == n) {
        for (int i = 0; i < n; ++i)
            heights[i] = sourceHeights[i];
    } else if (n == 3) {
        heights[0] = heights[2] = float(double(height) * 8.0 / 11.0);
    }
    for (int i = 0; i < n; ++i) {
        CLetter& letter = *letters[size_t(i)];
        if (IsVariantFont(letter.m_FontID))
            letter.m_Code = WORD(letter.m_Code + kOffsets[n - 1][i]);
        // The height is reached through the scale alone; a letter of size 0 keeps its scale, as
        // the division would have no result.
        if (letter.m_Size != 0.0f)
            letter.m_Scale = heights[i] / letter.m_Size;
    }
}

void CMonogramRules::MapBackCodes(CLetterList& letters) {
    const int n = int(letters.size());
    const auto back = [&](int i, int offset) {
        if (i < n && IsVariantFont(letters[size_t(i)]->m_FontID))
            letters[size_t(i)]->m_Code = WORD(letters[size_t(i)]->m_Code - offset);
    };
    if (n == 1) {
        back(0, 32);
    } else if (n == 2) {
        back(1, 64);
    } else if (n >= 3) {
        back(1, 32);
        back(2, 64);
    }
}

float CMonogramRules::ReferenceHeight(const CLetterList& letters) {
    if (letters.empty())
        return 0.0f;
    // The outer two of three may be reduced (height 11 gives them 8), so the middle one carries
    // the full height.
    const CLetter& letter = letters.size() == 3 ? *letters[1] : *letters[0];
    return letter.GetHeight();
}
