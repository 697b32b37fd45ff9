// The letter record, written and read by the table of its 63 fields: the file form names colours
// by the design's thread list and patterns by the document's tables; the memory form (copies,
// the clipboard) carries the patterns and counts as the newest version. After reading, the shape
// is loaded from the font again, a missing font replaced by its group's fallback.
#include "editor/model/lettering/Letter.h"
#include "editor/model/lettering/DesignLetterServices.h"
#include "editor/model/lettering/internal/LetterRecord.h"
#include "editor/model/lettering/internal/ReadLetterShapes.h"

#include "editor/model/lettering/FontServices.h"
#include "editor/model/objects/base/RecordMedium.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/strings/Charset.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace {

using namespace letterrecord;

// Older design files than this store a built-in letter of fonts 500 to 599 in Shift-JIS.
constexpr int kLetterUnicodeVersion = 70;
// Design files up to this version sew every font letter's region and no line, whatever the
// record says.
constexpr int kLetterRegionOnlyVersion = 80;
constexpr BYTE kShiftJisCharset = 128;

[[noreturn]] void LetterRecordDamaged(const char* what) {
    throw CArchiveException(CArchiveException::genericException, CString(what));
}

// The field's value as the 32-bit number its word stores.
int LetterFieldNumber(const CLetter& letter, const FieldRef& ref) {
    return std::visit(
        [&](auto member) -> int {
            using T = std::remove_cvref_t<decltype(letter.*member)>;
            if constexpr (std::is_same_v<T, CTilePat>)
                return 0;
            else
                return int(letter.*member);
        },
        ref);
}

void SetLetterFieldNumber(CLetter& letter, const FieldRef& ref, double value) {
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(letter.*member)>;
            if constexpr (!std::is_same_v<T, CTilePat>)
                letter.*member = T(value);
        },
        ref);
}

CTilePat& LetterPattern(CLetter& letter, const FieldRef& ref) {
    return letter.*std::get<CTilePat CLetter::*>(ref);
}

int ReadLetterWord(CArchive& ar, bool signedWord) {
    if (signedWord) {
        SHORT v = 0;
        ar >> v;
        return v;
    }
    WORD v = 0;
    ar >> v;
    return v;
}

} // namespace

void CLetter::Serialize(CArchive& ar) {
    const CDesignServices& services = CDesignServices::Of(ar);
    IDesignDocument& document = services.Document();
    const bool memory = IsMemoryArchive(ar);
    const CArchiveContextScope<CTilePat::SerialForm> patternForm(ar, CTilePat::SerialForm{TileVersionSized});

    if (ar.IsStoring()) {
        for (const Field& f : kFields) {
            switch (f.form) {
            case Form::Float:
                ar << this->*std::get<float CLetter::*>(f.field);
                break;
            case Form::Color:
                ar << WORD(document.GetThreadIndex(UINT(LetterFieldNumber(*this, f.field))));
                break;
            case Form::TilePat:
            case Form::MotifPat: {
                CTilePat& pattern = LetterPattern(*this, f.field);
                if (memory)
                    pattern.Serialize(ar);
                else
                    ar << WORD(f.form == Form::TilePat ? document.GetTilePatID(pattern)
                                                       : document.GetMotifPatID(pattern));
                break;
            }
            default:
                // Only the low 16 bits are stored.
                ar << WORD(LetterFieldNumber(*this, f.field));
                break;
            }
        }
        return;
    }

    IDesignApplication& application = services.Application();
    const int version = document.GetLoadVersion();
    const int branch = memory ? 90 : Branch(version);
    const bool japanese = application.GetLanguageID() == IDesignApplication::LanguageJapanese;
    m_RegionTilePat.m_wSize = 750;
    m_LineMotifPat.m_wSize = 500;
    for (const Field& f : kFields) {
        if (f.from > branch) {
            switch (f.fallback) {
            case Fallback::Value:
                SetLetterFieldNumber(*this, f.field, f.value);
                break;
            case Fallback::Empty:
                LetterPattern(*this, f.field).RemoveAll();
                break;
            case Fallback::NearestBlack:
                SetLetterFieldNumber(*this, f.field, NearestToBlack(application));
                break;
            case Fallback::ZigzagDensity:
                SetLetterFieldNumber(*this, f.field, japanese ? 40 : f.value);
                break;
            case Fallback::Keep:
                break;
            }
            continue;
        }
        switch (f.form) {
        case Form::Word:
        case Form::Short:
            SetLetterFieldNumber(*this, f.field, ReadLetterWord(ar, f.form == Form::Short));
            break;
        case Form::Float: {
            float v = 0.0f;
            ar >> v;
            // A float that is no number, or far beyond any design, would reach the integer
            // conversions of the layout.
            if (!IsRecordFloat(v))
                LetterRecordDamaged(
                    "a letter's size, scale, shift or angle is not a number a design can hold");
            this->*std::get<float CLetter::*>(f.field) = v;
            break;
        }
        case Form::FontId: {
            const WORD id = WORD(ReadLetterWord(ar, false));
            m_FontID = id == 0xFFFF && branch != 10 ? -1 : int(id);
            break;
        }
        case Form::Color:
            if (!memory && branch <= 40) {
                // A machine colour number, in version 40 of the Japanese edition one of its own.
                WORD number = WORD(ReadLetterWord(ar, false));
                if (version == 40 && japanese)
                    number = WORD(application.ConvToBasicColor(number));
                SetLetterFieldNumber(*this, f.field, application.ConvToSewID(number));
            } else {
                const int index = ReadLetterWord(ar, true);
                if (index < 0)
                    LetterRecordDamaged("a letter's thread list index is negative");
                SetLetterFieldNumber(*this, f.field, document.GetThreadID(index));
            }
            break;
        case Form::TilePat:
        case Form::MotifPat: {
            CTilePat& pattern = LetterPattern(*this, f.field);
            if (memory) {
                pattern.Serialize(ar);
                break;
            }
            // An index the table does not hold leaves the pattern empty.
            const int index = ReadLetterWord(ar, true);
            if (f.form == Form::TilePat)
                document.GetTilePat(index, &pattern);
            else
                document.GetMotifPat(index, &pattern);
            break;
        }
        }
    }
    if (branch == 10)
        m_LetterSew.Serialize(ar);
    if (!memory && version < kLetterUnicodeVersion && m_FontID >= 500 && m_FontID <= 599)
        m_Code = CharToUnicode(m_Code, kShiftJisCharset);
    ReloadShape(services, &ar.Context<CReadLetterShapes>());
    // Only design files of these versions: a memory record keeps the sewing it was written with.
    if (!memory && version <= kLetterRegionOnlyVersion && m_FontID != -1) {
        m_RegionSew = TRUE;
        m_LineSew = FALSE;
    }
    m_bRegionSewValid = FALSE;
    m_bLineSewValid = FALSE;
}

BOOL CReadLetterShapes::Apply(const Key& key, CLetter& letter) {
    const auto found = m_Shapes.find(key);
    if (found == m_Shapes.end())
        return FALSE;
    Shape& shape = found->second;
    letter.m_OneLetter.ShareFigures(shape.oneLetter);
    const auto colored = std::find_if(shape.sews.begin(), shape.sews.end(),
                                      [&](const auto& sew) { return sew.first == letter.m_RegionColor; });
    if (colored != shape.sews.end()) {
        letter.m_LetterSew.m_Sew = colored->second;
    } else {
        // Every segment of the figure is sewn in the region colour; the segments are taken as
        // they are, without the feeds an append would add.
        const CSew& made = shape.sews.front().second;
        CSew sew;
        for (int i = 0; i < made.GetSize(); ++i) {
            CSewSeg seg = made.GetAt(i);
            if (seg.GetColor() != letter.m_RegionColor)
                seg.SetColor(letter.m_RegionColor);
            sew.InsertAt(i, seg);
        }
        letter.m_LetterSew.m_Sew = sew;
        shape.sews.emplace_back(letter.m_RegionColor, std::move(sew));
    }
    letter.m_LetterSew.m_Mask = shape.mask;
    // What only the line fonts' figures make.
    if (letter.IsLineFont()) {
        letter.m_FigOutlines = shape.figOutlines;
        letter.m_FigOutlineDirs.RemoveAll();
        letter.m_FigOutlineDirs.Append(shape.figOutlineDirs);
        letter.m_Outline = shape.outline;
        letter.m_DeformOutline = shape.deformOutline;
    }
    return TRUE;
}

void CReadLetterShapes::Keep(const Key& key, const CLetter& letter) {
    if (m_Shapes.size() >= kMostShapes)
        return;
    Shape& shape = m_Shapes[key];
    shape.oneLetter.ShareFigures(letter.m_OneLetter);
    shape.sews.assign(1, {letter.m_RegionColor, letter.m_LetterSew.m_Sew});
    shape.mask = letter.m_LetterSew.m_Mask;
    if (letter.IsLineFont()) {
        shape.figOutlines = letter.m_FigOutlines;
        shape.figOutlineDirs.Append(letter.m_FigOutlineDirs);
        shape.outline = letter.m_Outline;
        shape.deformOutline = letter.m_DeformOutline;
    }
}

void CLetter::ReloadShape(const CDesignServices& services, CReadLetterShapes* shapes) {
    if (m_FontID == -1 || m_FontID >= 600)
        return;
    IFontServices& fonts = services.Fonts();
    IDesignDocument& document = services.Document();
    int fallback = 5;
    DWORD replaced = IDesignDocument::kLoadWarningFontReplaced;
    if (m_FontID >= 400 && m_FontID <= 499) {
        fallback = 400;
        replaced = IDesignDocument::kLoadWarningMonogramFontReplaced;
    } else if (m_FontID >= 300 && m_FontID <= 399) {
        fallback = 300;
        replaced = IDesignDocument::kLoadWarningSmallFontReplaced;
    }
    DWORD warnings = 0;
    if (m_FontID != fallback && !fonts.FontFileExists(m_FontID)) {
        m_FontID = fallback;
        warnings |= replaced;
        document.AddFontSubstitution(IDesignDocument::kFontSubstituted);
    }
    if (!fonts.FontFileExists(m_FontID))
        warnings |= IDesignDocument::kLoadWarningFontMissing;
    if (warnings)
        document.AddLoadWarnings(warnings);
    // Only the plain letters: the font library's classes make their shapes their own way.
    if (GetRuntimeClass() != RUNTIME_CLASS(CLetter))
        shapes = nullptr;
    const CReadLetterShapes::Key key{m_FontID, m_Code, std::bit_cast<std::uint32_t>(SewFigHeight())};
    if (shapes && shapes->Apply(key, *this))
        return;
    COneLetter shape;
    shape.SetServices(DesignLetterServices(services));
    fonts.LoadFontLetter(m_Code, m_FontID, &shape);
    SetOneLetter(shape, TRUE, fonts.LetterOutlines());
    if (shapes)
        shapes->Keep(key, *this);
}
