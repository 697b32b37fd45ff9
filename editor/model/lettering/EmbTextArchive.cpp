// The text base's record: what every text class writes after the design object's record and
// before its own fields, and the upkeep of the letters once a record is read.
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/DesignLetterServices.h"
#include "editor/model/lettering/internal/LetterPoints.h"
#include "editor/model/lettering/internal/LetterRecord.h"

#include "editor/model/lettering/FontServices.h"
#include "editor/model/objects/base/RecordMedium.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/strings/StringW.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Design files from this version hold the stamps, and from the next ones their mirror flags and
// the frame data of name fields.
constexpr int kTextStampVersion = 60;
constexpr int kTextMirroredStampVersion = 80;
constexpr int kTextFrameVersion = 90;
// Files before this version stored vertical glyphs in a form of their own.
constexpr int kTextVerticalGlyphVersion = 60;
// User fonts have the ids from this one on.
constexpr int kFirstUserFontId = 600;
// The stamp and name counts are stored in 16 bits read signed.
constexpr size_t kTextMaxNames = 32767;

constexpr WORD kProlongedSoundMark = 0x30FC;
constexpr WORD kFullWidthVerticalLine = 0xFF5C;
constexpr WORD kFullWidthLeftParenthesis = 0xFF08;
constexpr WORD kFullWidthRightParenthesis = 0xFF09;

[[noreturn]] void TextRecordDamaged(const char* what) {
    throw CArchiveException(CArchiveException::genericException, CString(what));
}

void StoreTextLetters(CArchive& ar, const CLetterList& letters) {
    ar.WriteCount(letters.size());
    for (const auto& letter : letters)
        ar.WriteObject(letter.get());
}

// Every letter a new object of its own: a reference to one read before would be owned twice.
CLetterList LoadTextLetters(CArchive& ar) {
    const DWORD_PTR count = ar.ReadCount();
    ar.EnsureAvailable(ULONGLONG(count) * 2);
    CLetterList letters;
    for (DWORD_PTR i = 0; i < count; ++i) {
        bool created = false;
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CLetter), &created);
        if (object && created)
            letters.emplace_back(static_cast<CLetter*>(object));
        else
            TextRecordDamaged("a text's letter is missing or named twice");
    }
    return letters;
}

WORD TextWord(CArchive& ar) {
    WORD v = 0;
    ar >> v;
    return v;
}

int TextShort(CArchive& ar) {
    SHORT v = 0;
    ar >> v;
    return v;
}

float TextFloat(CArchive& ar) {
    float v = 0.0f;
    ar >> v;
    if (!letterrecord::IsRecordFloat(v))
        TextRecordDamaged("a text's spacing is not a number a design can hold");
    return v;
}

int TextInt(CArchive& ar) {
    int v = 0;
    ar >> v;
    return v;
}

// A shape of the code from the letter's font, taken with its outlines.
void LoadTextLetterShape(CLetter& letter, WORD code, const CDesignServices& services) {
    COneLetter shape;
    shape.SetServices(DesignLetterServices(services));
    services.Fonts().LoadFontLetter(code, letter.m_FontID, &shape);
    letter.SetOneLetter(shape, TRUE);
}

// The fourth corner of the parallelogram a, b, c (b opposite it), held to the int range.
CPoint ParallelogramCorner(const CPoint& a, const CPoint& b, const CPoint& c) {
    auto held = [](long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    return CPoint(held(0LL + a.x + c.x - b.x), held(0LL + a.y + c.y - b.y));
}

// ((angle truncated) + 270) remainder 360, the sign of the dividend kept.
float TurnedQuarterBack(float angle) {
    return float((LetterTrunc(angle) + 270LL) % 360);
}

} // namespace

void CEmbText::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        StoreTextRecord(ar);
    else
        ApplyTextRecord(LoadTextRecord(ar));
}

void CEmbText::StoreTextRecord(CArchive& ar) {
    StoreRecord(ar);
    IDesignDocument& document = ServicesFor(ar).Document();
    StoreTextLetters(ar, m_Letters);
    ar.WriteCount(m_LineStarts.size());
    for (WORD start : m_LineStarts)
        ar << start;
    ar << m_TextSpacing << m_LineSpacing << WORD(m_Alignment) << WORD(m_bVertical);
    {
        const CArchiveContextScope<CStampInfo::SerialForm> stampForm(
            ar, CStampInfo::SerialForm{StampVersionMirrors, document.GetTilePatArray()});
        StoreStampRecords(ar, m_Stamps, &document);
    }
    // The count written is the list's, so that the names read back are the ones written.
    if (m_Names.size() > kTextMaxNames)
        throw CArchiveException(CArchiveException::badIndex,
                                CString("a text holds more names than its record can"));
    ar << WORD(m_LineConnectionPointType) << WORD(m_RegionConnectionPointType) << WORD(m_bFrame)
       << WORD(m_NameIndex) << WORD(m_Names.size());
    ar << m_FrameRect.left << m_FrameRect.right << m_FrameRect.top << m_FrameRect.bottom;
    ar << WORD(m_bFrameMode) << WORD(m_FrameVPlacement) << WORD(m_FrameHPlacement);
    // The record keeps the top-right corner twice and no bottom-left one.
    for (const CPoint& corner : {m_FrameCorners[0], m_FrameCorners[1], m_FrameCorners[1], m_FrameCorners[3]})
        ar << int(corner.x) << int(corner.y);
    m_FrameTrans.Serialize(ar);
    StoreTextLetters(ar, m_FrameLetters);
    for (const std::u16string& name : m_Names)
        ar << CStringW(name);
}

CEmbText::TextRecord CEmbText::LoadTextRecord(CArchive& ar) {
    TextRecord rec;
    rec.base = LoadRecord(ar);
    const CDesignServices& services = CDesignServices::Of(ar);
    IDesignDocument& document = services.Document();
    rec.memory = IsMemoryArchive(ar);
    rec.version = document.GetLoadVersion();
    rec.letters = LoadTextLetters(ar);
    const DWORD_PTR starts = ar.ReadCount();
    ar.EnsureAvailable(ULONGLONG(starts) * 2);
    rec.lineStarts.resize(starts);
    for (WORD& start : rec.lineStarts)
        start = TextWord(ar);
    rec.frameTrans = rec.base.trans;
    rec.textSpacing = TextFloat(ar);
    rec.lineSpacing = TextFloat(ar);
    rec.alignment = TextWord(ar);
    rec.vertical = TextWord(ar);
    if (Holds(rec, kTextStampVersion)) {
        // A memory record's stamps are always written with their mirror flags.
        const StampFormatVersion form =
            rec.memory || rec.version >= kTextMirroredStampVersion ? StampVersionMirrors : StampVersionPlain;
        const CArchiveContextScope<CStampInfo::SerialForm> stampForm(
            ar, CStampInfo::SerialForm{form, document.GetTilePatArray()});
        rec.stamps = LoadStampRecords(ar);
    }
    rec.frameData = Holds(rec, kTextFrameVersion);
    if (!rec.frameData)
        return rec;
    rec.lineConnectionPointType = TextWord(ar);
    rec.regionConnectionPointType = TextWord(ar);
    rec.frame = TextShort(ar);
    rec.nameIndex = TextShort(ar);
    rec.nameCount = TextShort(ar);
    if (rec.nameCount < 0)
        TextRecordDamaged("a text's name count is negative");
    rec.frameRect.left = TextInt(ar);
    rec.frameRect.right = TextInt(ar);
    rec.frameRect.top = TextInt(ar);
    rec.frameRect.bottom = TextInt(ar);
    rec.frameMode = TextShort(ar);
    rec.frameVPlacement = TextWord(ar);
    rec.frameHPlacement = TextWord(ar);
    for (const int corner : {0, 1, 1, 3}) {
        rec.frameCorners[size_t(corner)].x = TextInt(ar);
        rec.frameCorners[size_t(corner)].y = TextInt(ar);
    }
    // The bottom-left corner is not stored: the parallelogram's fourth until the corners are
    // computed again.
    rec.frameCorners[2] = ParallelogramCorner(rec.frameCorners[0], rec.frameCorners[1], rec.frameCorners[3]);
    rec.frameTrans.Serialize(ar);
    if (!IsPlacementInRange(rec.frameTrans))
        TextRecordDamaged("a text's frame transform is out of range");
    rec.frameLetters = LoadTextLetters(ar);
    // Every string takes at least its length byte.
    ar.EnsureAvailable(ULONGLONG(rec.nameCount));
    for (int i = 0; i < rec.nameCount; ++i) {
        CStringW name;
        ar >> name;
        rec.names.push_back(name.Std());
    }
    return rec;
}

void CEmbText::ApplyTextRecord(TextRecord rec) {
    ApplyRecord(rec.base);
    m_Letters = std::move(rec.letters);
    m_LineStarts = std::move(rec.lineStarts);
    m_TextSpacing = rec.textSpacing;
    m_LineSpacing = rec.lineSpacing;
    m_Alignment = rec.alignment;
    m_bVertical = rec.vertical;
    m_Stamps = std::move(rec.stamps);
    m_LineConnectionPointType = rec.lineConnectionPointType;
    m_RegionConnectionPointType = rec.regionConnectionPointType;
    m_bFrame = rec.frame;
    m_NameIndex = rec.nameIndex;
    m_NameCount = rec.nameCount;
    m_FrameRect = rec.frameRect;
    m_bFrameMode = rec.frameMode;
    m_FrameVPlacement = rec.frameVPlacement;
    m_FrameHPlacement = rec.frameHPlacement;
    m_FrameCorners = rec.frameCorners;
    m_FrameTrans = rec.frameTrans;
    m_FrameLetters = std::move(rec.frameLetters);
    m_Names = std::move(rec.names);
    m_pSew.reset();
    m_bValid = FALSE;

    IDesignDocument& document = m_Services.Document();
    for (CLetterList* letters : {&m_FrameLetters, &m_Letters}) {
        for (auto& letter : *letters) {
            letter->SetText(this);
            if (!rec.memory)
                letter->ApplyDocumentPatterns(document);
        }
    }
    if (rec.frameData) {
        FixUpUserFontLetters(m_FrameLetters);
        if (m_bVertical == 1)
            FixUpVerticalGlyphs(m_FrameLetters, false);
        // The record's corners lack the bottom-left one; all four again from the frame.
        UpdateFrameCorners();
    }
    FixUpUserFontLetters(m_Letters);
    if (m_bVertical == 1)
        FixUpVerticalGlyphs(m_Letters, !Holds(rec, kTextVerticalGlyphVersion));
    // The letters were built without their text: one scaled with the text sews at its size.
    if (std::fabs(LocalToDesignLengthY(1.0f) - 1.0f) > 1e-6f)
        RebuildLetterFigures();
    InvalidateLetters();
}

void CEmbText::FixUpUserFontLetters(CLetterList& letters) {
    for (auto& letter : letters) {
        // A plain letter record with a user font's id, or TrueType's, names no font or face to
        // find it by, and its read gave it no shape, which the next name drop would make by the
        // id: its font is gone.
        const bool userFontClass = letter->IsUserFontLetter();
        const bool strayFontId = !userFontClass && !letter->IsTrueType() &&
                                 (letter->m_FontID >= kFirstUserFontId || letter->m_FontID == -1);
        if (!userFontClass && !strayFontId)
            continue;
        if (userFontClass && letter->m_FontID != 0) {
            letter->BuildSewFig();
            continue;
        }
        // The user font is not installed: the letter goes on in font 5.
        auto plain = std::make_unique<CLetter>(*letter);
        plain->SetText(letter->GetText());
        plain->m_FontID = 5;
        IDesignDocument& document = m_Services.Document();
        document.AddFontSubstitution(IDesignDocument::kFontSubstituted);
        COneLetter shape;
        if (m_Services.Fonts().FontFileExists(5)) {
            shape.SetServices(DesignLetterServices(m_Services));
            m_Services.Fonts().LoadFontLetter(plain->m_Code, 5, &shape);
        } else {
            document.AddLoadWarnings(IDesignDocument::kLoadWarningFontMissing);
        }
        plain->SetOneLetter(shape, TRUE);
        letter = std::move(plain);
    }
}

void CEmbText::FixUpVerticalGlyphs(CLetterList& letters, bool oldForm) {
    for (auto& letter : letters) {
        if (letter->m_FontID == -1 || letter->m_FontID >= 600)
            continue;
        if (!oldForm) {
            LoadTextLetterShape(*letter, ShapeCode(letter->m_Code, letter->m_FontID), m_Services);
            continue;
        }
        switch (letter->m_Code) {
        case kProlongedSoundMark:
            LoadTextLetterShape(*letter, kFullWidthVerticalLine, m_Services);
            letter->m_Angle = TurnedQuarterBack(letter->m_Angle);
            break;
        case kFullWidthVerticalLine:
            letter->m_Code = kProlongedSoundMark;
            break;
        case kFullWidthLeftParenthesis:
        case kFullWidthRightParenthesis:
            letter->m_Angle = TurnedQuarterBack(letter->m_Angle);
            break;
        default:
            break;
        }
    }
}
