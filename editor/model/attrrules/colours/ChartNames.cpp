#include "editor/model/attrrules/colours/ChartNames.h"

#include "charts/ColData.h"
#include "charts/EmbThreadCol.h"

#include <array>
#include <cstring>

namespace {

struct ChartNameString {
    const char* stored;
    UINT shown;
};

const std::array<ChartNameString, 10> kFleshToneColourNames = {{
    {"BASE LIGHT", 1444},
    {"HIGHLIGHT PEACH", 1445},
    {"HIGHLIGHT MILK CHOCOLATE", 1446},
    {"SHADING DARK CHOCOLATE", 1447},
    {"SHADING BEIGE", 1448},
    {"DARK HIGHLIGHT TAUPE", 1449},
    {"LIGHT SHADING TAUPE", 1450},
    {"LIGHT SHADING ROSE", 1451},
    {"DARK HIGHLIGHT CAFE AULAIT", 1452},
    {"HIGHLIGHT COCO", 1453},
}};

const std::array<ChartNameString, 3> kMakerChartSuffixes = {{
    {" EMBROIDERY", 1438},
    {" COUNTRY", 1440},
    {" Flesh Tone(EMBROIDERY)", 1442},
}};

CString ChartNameText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

bool ChartNameIsLeadByte(BYTE b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool ChartNameIsTrailByte(BYTE b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

bool ChartNameIsPlain(BYTE b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == ' ' || b == '(' ||
           b == ')';
}

// The accented letters of the Latin-1 code page.
bool ChartNameIsAccented(BYTE b) {
    return b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C || b == 0x9E || b == 0x9F ||
           (b >= 0xC0 && b <= 0xD6) || (b >= 0xD8 && b <= 0xF6) || b >= 0xF8;
}

} // namespace

void LocalizeChartNames(int status, CString& chartName, CString& colourName) {
    if (status == 10 && chartName == "EMBROIDERY") {
        chartName = ChartNameText(1439);
        return;
    }
    if (status == 11 && chartName == "COUNTRY") {
        chartName = ChartNameText(1441);
        return;
    }
    if (status != 1 || !(chartName == "Flesh Tone(EMBROIDERY)"))
        return;
    chartName = ChartNameText(1443);
    if (ChartNameText(1444).IsEmpty())
        return;
    for (const ChartNameString& name : kFleshToneColourNames)
        if (colourName == name.stored) {
            colourName = ChartNameText(name.shown);
            return;
        }
}

void LocalizeMakerChartName(CString& chartName) {
    LocalizeMakerChartName(chartName, kMakerChartSuffixes[0].shown, kMakerChartSuffixes[1].shown,
                           kMakerChartSuffixes[2].shown);
}

void LocalizeMakerChartName(CString& chartName, UINT embroidery, UINT country, UINT fleshTone) {
    const UINT shown[] = {embroidery, country, fleshTone};
    for (size_t i = 0; i < kMakerChartSuffixes.size(); ++i)
        if (chartName == CString(kMakerChartPrefix) + kMakerChartSuffixes[i].stored) {
            chartName = ChartNameText(shown[i]);
            return;
        }
}

void ConvertCountryThread(CEmbThreadCol& thread, const CColData* db) {
    if (!db || thread.GetStatus() != 11)
        return;
    const int n = LeadingDecimal(thread.GetDescription());
    if (n < 66 || n > 94)
        return;
    const UINT b = db->ConvToBasicColor(UINT(n));
    for (int c = 0; c < db->GetSysChartNum(); ++c) {
        if (db->GetThreadNum(c) == 0 || db->GetStatus(c, 0) != 10)
            continue;
        for (int t = 0; t < db->GetThreadNum(c); ++t) {
            if (LeadingDecimal(db->GetDescription(c, t)) != int(b))
                continue;
            CString description;
            description.Format("%u", b);
            thread = CEmbThreadCol(db->GetCode(c, t), db->GetColor(c, t), description, 10, "EMBROIDERY", "", 0);
            return;
        }
    }
}

BOOL IsValidChartText(const CString& text, int languageId) {
    const bool japanese = languageId == 1041;
    for (int i = 0; i < text.GetLength(); ++i) {
        const BYTE b = BYTE(text[i]);
        if (japanese && ChartNameIsLeadByte(b)) {
            if (i + 1 >= text.GetLength() || !ChartNameIsTrailByte(BYTE(text[i + 1])))
                return FALSE;
            ++i;
            continue;
        }
        if (ChartNameIsPlain(b))
            continue;
        if (japanese ? (b >= 0xA1 && b <= 0xDF) : ChartNameIsAccented(b))
            continue;
        return FALSE;
    }
    return TRUE;
}

UINT CheckNewChartName(CString& name, const CColData& db, int languageId) {
    name.Trim();
    if (name.IsEmpty())
        return 1437;
    if (!IsValidChartText(name, languageId))
        return 1435;
    for (int c = 0; c < db.GetChartNum(); ++c)
        if (db.GetChartName(c).CompareNoCase(name.GetString()) == 0)
            return 1432;
    if (languageId == 1041) {
        if (name.CompareNoCase("Ver4 Option Color") == 0)
            return 1432;
        for (const ChartNameString& maker : kMakerChartSuffixes)
            if (ChartNameText(maker.shown).CompareNoCase(name.GetString()) == 0)
                return 1432;
    }
    return 0;
}
