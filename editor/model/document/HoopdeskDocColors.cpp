// The current thread colours that new parts take, kept in the profile from run to run; the
// TrueType fonts of the text tools; the design properties of a new design.
#include "editor/model/document/HoopdeskDoc.h"

#include "charts/ColData.h"

#include "platform/core/strings/Numbers.h"

#include <climits>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The colours of new outlines and punched objects are those of the default sewing they take.
struct ProfileColorKey {
    // Name of the text value under kSection. It is what ties a stored colour to its field from run
    // to run, so renaming a key makes the saved colour unreadable and the default takes its place.
    const char* key;
    // Plain function pointers: the lambdas behind get and set capture nothing and are handed the
    // document on each call, which lets one static table serve any document.
    UINT (*get)(const CHoopdeskDoc&);
    void (*set)(CHoopdeskDoc&, UINT);
    COLORREF nearest; // the default: the current chart's thread nearest to it
};

// Expands to two initialisers, the getter and the setter, so one argument fills two members of a
// row. The argument is pasted after "doc." both as a value to read and as the target of an
// assignment, so it must name something assignable.
#define DOC_COLOR(field)                                                                                     \
    [](const CHoopdeskDoc& doc) { return UINT(doc.field); },                                                 \
        [](CHoopdeskDoc& doc, UINT id) { doc.field = id; }

// A COLORREF holds red in its lowest byte, then green, then blue: 255 is full red, and 65535
// (0x00FFFF) is full red plus full green, which gives yellow.
constexpr COLORREF kBlack = 0, kRed = 255, kYellow = 65535;

// LoadCurrentColors and SaveCurrentColors both walk this table, so a further colour needs a row
// here and no other change to either of them.
const ProfileColorKey kProfileColorKeys[] = {
    {"LineColor", DOC_COLOR(m_PathSewing.m_nLineColor), kBlack},
    {"TextLineColor", DOC_COLOR(m_nTextLineColor), kBlack},
    {"MonogramLineColor", DOC_COLOR(m_nMonogramLineColor), kBlack},
    {"RegionColor", DOC_COLOR(m_PathSewing.m_nRegionColor), kRed},
    {"PunchColor", DOC_COLOR(m_PunchSewing.m_nColor), kRed},
    {"TextRegionColor", DOC_COLOR(m_nTextRegionColor), kRed},
    {"MonogramRegionColor", DOC_COLOR(m_nMonogramRegionColor), kRed},
    {"SmallTextRegionColor", DOC_COLOR(m_nSmallTextRegionColor), kRed},
    {"RegionColor2", DOC_COLOR(m_PathSewing.m_Attr.Get<PathAttr::RegionColor2>()), kYellow},
};
#undef DOC_COLOR

void AppendEscapedField(std::string& out, const CString& field) {
    for (const char* p = field.GetString(); *p; ++p) {
        // The backslash is escaped as well as the comma; otherwise a field ending in a backslash
        // would swallow the separator behind it when ParseColorProfileText splits the text.
        if (*p == ',' || *p == '\\')
            out += '\\';
        out += *p;
    }
}

} // namespace

void CHoopdeskDoc::LoadProfileDefaults() {
    FillBuiltInSewDefaults(LanguageID());
    LoadCurrentColors();
    ResetDesignProperties();
    LoadDefaultSewAttrs(FindDefaultSetIndex(m_pServices->GetProfileString(kSection, "SADVTableName", "")));
}

void CHoopdeskDoc::LoadCurrentColors() {
    CColData& colData = *m_DesignServices.Application().GetColData();
    const int chart = colData.GetCurrentChart();
    for (const ProfileColorKey& entry : kProfileColorKeys) {
        const UINT id = LoadColorFromProfile(entry.key);
        // An id of 0 stands for "nothing usable in the profile", either no text or a damaged one.
        // The default then depends on the chart that is current at this moment.
        entry.set(*this, id ? id : colData.GetNearestColorID(chart, entry.nearest));
    }
    m_bColorsLoaded = true;
}

void CHoopdeskDoc::SaveCurrentColors() {
    for (const ProfileColorKey& entry : kProfileColorKeys)
        SaveColorToProfile(entry.key, entry.get(*this));
}

// Writes code, colour, status, description, chart name and user chart name in the order
// ParseColorProfileText reads them. Code 1147, colour 255, status 1, description "Red, dark",
// chart "A" and no user chart give: 1147,255,1,Red\, dark,A,
CString CHoopdeskDoc::FormatColorProfileText(const CEmbThreadCol& thread) {
    std::string text;
    AppendEscapedField(text, thread.GetCode());
    text += ',' + std::to_string(long(thread.GetColor())) + ',' + std::to_string(thread.GetStatus()) + ',';
    AppendEscapedField(text, thread.GetDescription());
    text += ',';
    AppendEscapedField(text, thread.GetChartName());
    text += ',';
    AppendEscapedField(text, thread.GetUserChartName());
    return CString(text.c_str());
}

// Leaves *thread untouched when it returns FALSE, since the assignment comes after all the checks.
BOOL CHoopdeskDoc::ParseColorProfileText(const CString& text, CEmbThreadCol* thread) {
    // Five separating commas; the sixth field runs to the end. A backslash takes the next
    // character as it is, so a text without backslashes splits as it always did.
    std::vector<std::string> fields(1);
    for (const char* p = text.GetString(); *p; ++p) {
        // A backslash that is the last character has nothing to escape and is kept as text; the
        // p[1] test also stops the loop from stepping over the terminator.
        if (*p == '\\' && p[1]) {
            fields.back() += *++p;
        } else if (*p == ',' && fields.size() < 6) {
            fields.emplace_back();
        } else {
            fields.back() += *p;
        }
    }
    if (fields.size() < 6)
        return FALSE;
    // A colour or status that its field cannot hold is a damaged text, as a missing field is.
    const std::optional<long long> colour = LeadingInteger(fields[1], 0, 0xFFFFFFFFLL);
    // The limits are those of int, so the cast below cannot change the value.
    const std::optional<long long> status = LeadingInteger(fields[2], INT_MIN, INT_MAX);
    if (!colour || !status)
        return FALSE;
    *thread = CEmbThreadCol(fields[0].c_str(), COLORREF(*colour), fields[3].c_str(), int(*status), fields[4].c_str(),
                            fields[5].c_str(), 0);
    return TRUE;
}

UINT CHoopdeskDoc::LoadColorFromProfile(LPCTSTR key) {
    const CString text = m_pServices->GetProfileString(kSection, key, nullptr);
    CEmbThreadCol thread;
    if (text.IsEmpty() || !ParseColorProfileText(text, &thread))
        return 0;
    // The id is read from the thread after this call, so the lookup has to come first.
    m_DesignServices.Application().GetColData()->FindAndRegisterID(thread, 1);
    return thread.GetID();
}

// Stores the thread's full description instead of its id; LoadColorFromProfile looks the thread up
// again and takes whatever id it has then.
void CHoopdeskDoc::SaveColorToProfile(LPCTSTR key, UINT id) {
    const CEmbThreadCol thread = m_DesignServices.Application().GetColData()->GetEmbThreadCol(id);
    m_pServices->WriteProfileString(kSection, key, FormatColorProfileText(thread));
}

void CHoopdeskDoc::ResetLogFont(LOGFONT& font) {
    std::memset(&font, 0, sizeof font);
    font.lfWeight = 400;
    // Set explicitly because the zero left by memset would mean ANSI_CHARSET.
    font.lfCharSet = 1; // DEFAULT_CHARSET
}

void CHoopdeskDoc::SetTextLogFont(const LOGFONT* font) {
    if (font)
        m_TextLogFont = *font;
    else
        ResetTextLogFont();
}

void CHoopdeskDoc::SetMonogramLogFont(const LOGFONT* font) {
    if (font)
        m_MonogramLogFont = *font;
    else
        ResetMonogramLogFont();
}

void CHoopdeskDoc::ResetTextLogFont() { ResetLogFont(m_TextLogFont); }
void CHoopdeskDoc::ResetSmallTextLogFont() { ResetLogFont(m_SmallTextLogFont); }
void CHoopdeskDoc::ResetMonogramLogFont() { ResetLogFont(m_MonogramLogFont); }

void CHoopdeskDoc::ResetDesignProperties() {
    for (CString& property : m_strDesignProperty)
        property.Empty();
    m_nLoadVersion = 90;
}

void CHoopdeskDoc::OnChooseTrueTypeFont() {
    LOGFONT font{};
    bool monogram = false;
    // 1 and 2 say whether the selection's font is a text or a monogram one. For any other result
    // the tool decides: the text tool starts from the text font, every other tool from the
    // monogram font.
    switch (m_pServices->GetSelectionFont(&font)) {
    case 1:
        break;
    case 2:
        monogram = true;
        break;
    default:
        monogram = m_pServices->GetCurrentTool() != IHoopdeskDocServices::ToolText;
        font = monogram ? m_MonogramLogFont : m_TextLogFont;
        break;
    }
    // A vertical face's mark is not part of the name the dialog lists.
    if (font.lfFaceName[0] == '@')
        std::memmove(font.lfFaceName, font.lfFaceName + 1, sizeof font.lfFaceName - 1);
    // The shift moves one byte fewer than the array holds and leaves the last place as it was, so
    // the terminator is written here.
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    constexpr DWORD kScreenFontsWithEffects = 0x101;
    if (!m_pServices->ChooseTrueTypeFont(&font, kScreenFontsWithEffects))
        return;
    if (monogram)
        SetMonogramLogFont(&font);
    else
        SetTextLogFont(&font);
    m_pServices->ApplyTrueTypeFont(font);
}
