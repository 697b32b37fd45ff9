// The whole sewing-attribute sets of the selected outlines, punched objects and texts, as the
// sewing-attribute pane applies and reads them, and the view's side of the pane's selection seam.
// A text's letters keep their sewing attributes under the letters' own names; which outline
// attribute each one is comes from the attribute-set keys they share.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/attrsets/AttrSetKeys.h"
#include "editor/model/commands/Age.h"
#include "editor/model/commands/AttributeCmds.h"
#include "editor/model/commands/SewAttrCmds.h"
#include "editor/model/commands/TextSewAttrCmds.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/lettering/LetterAttributes.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The outline attribute that a letter attribute's key names.
PathAttr SewAttrsLetterAttr(const char* key) {
    // Keys are looked up at run time; a key with no row in the table gives PathAttr(0) instead of
    // an error.
    const AttrSetKey* row = FindAttrSetKey(key);
    return row ? row->pathAttr() : PathAttr(0);
}

// Overload pair: the unnamed pointer is never read and may be null, since its type alone picks the
// integer or the pattern reader. It lets generic code name the wanted value type.
int SewAttrsValueOf(const CPathAttributes& values, PathAttr attr, const int*) {
    return values.GetInt(attr);
}
const CTilePat& SewAttrsValueOf(const CPathAttributes& values, PathAttr attr, const CTilePat*) {
    return values.GetPattern(attr);
}
void SewAttrsStore(CPathAttributes& values, PathAttr attr, int value) {
    values.SetInt(attr, value);
}
void SewAttrsStore(CPathAttributes& values, PathAttr attr, const CTilePat& value) {
    values.GetPattern(attr) = value;
}

// Calls visit(pair of the change, outline attribute) for each letter attribute of the text set
// (the tile mirror flags have no key and are never applied from the pane).
template <class Visit> void SewAttrsEachLetterPair(CLetterSewAttrChange& change, Visit visit) {
// Expanded once for each row of the letter attribute list; stem names the member of the change
// that goes with key. EMB_LETTER_IF gets the same all column here and in the reader macro below,
// so both passes cover the same rows.
#define SEW_ATTRS_LETTER_PAIR(pair, stem, kind, key, all, sel, each) EMB_LETTER_IF(all, visit(change.stem, SewAttrsLetterAttr(key));)
    EMB_LETTER_SEW_ATTRIBUTES(SEW_ATTRS_LETTER_PAIR)
#undef SEW_ATTRS_LETTER_PAIR
}

// Calls visit(outline attribute, GetAll accessor, GetSel accessor) for the same attributes.
template <class Visit> void SewAttrsEachLetterReader(Visit visit) {
// A row's stem is pasted into two accessor names, so each row let through needs both a GetAll and
// a GetSel method of CEmbText with that ending.
#define SEW_ATTRS_LETTER_READER(pair, stem, kind, key, all, sel, each)                                               \
    EMB_LETTER_IF(all, visit(SewAttrsLetterAttr(key), &CEmbText::GetAll##stem, &CEmbText::GetSel##stem);)
    EMB_LETTER_SEW_ATTRIBUTES(SEW_ATTRS_LETTER_READER)
#undef SEW_ATTRS_LETTER_READER
}

// Gets the value type out of an accessor's type. Only the form BOOL (Field*) const is defined, so
// a GetAll accessor with another signature stops the build instead of being read wrongly.
template <class Getter> struct SewAttrsFieldOf;
template <class Field> struct SewAttrsFieldOf<BOOL (CEmbText::*)(Field*) const> {
    using type = Field;
};

// The letters' values of one text (the selected letters, or all of them), with whether the letters
// agree on each.
struct SewAttrsTextRead {
    CPathAttributes values;
    std::vector<std::pair<PathAttr, bool>> agree;
};
// letters chooses the accessor: null reads the whole text through GetAll, otherwise GetSel reads
// just the listed letters. values begins as a copy of start, so an attribute that no letter
// accessor covers keeps the value from start.
SewAttrsTextRead SewAttrsReadText(const CEmbText& text, const CDWordArray* letters, const CPathAttributes& start) {
    SewAttrsTextRead read{start, {}};
    SewAttrsEachLetterReader([&](PathAttr attr, auto all, auto sel) {
        using Getter = decltype(all);
        using Field = typename SewAttrsFieldOf<Getter>::type;
        Field value{};
        const BOOL same = letters ? (text.*sel)(*letters, &value) : (text.*all)(&value);
        // The value is stored even when the letters differ; the flag beside it tells whether it
        // holds for all the letters read.
        SewAttrsStore(read.values, attr, value);
        read.agree.emplace_back(attr, same != FALSE);
    });
    return read;
}

bool SewAttrsSame(const CPathAttributes& a, const CPathAttributes& b, PathAttr attr) {
    if (IsPatternAttr(attr))
        return a.GetPattern(attr) == b.GetPattern(attr);
    return a.GetInt(attr) == b.GetInt(attr);
}

// One text's sewing-attribute command over the letters from the pane's pairs; the tile mirror
// flags stay as they are.
CTextSewAttrCmd* SewAttrsTextCommand(CEmbText* text, const CDWordArray& letters, const SewAttrTextPairs& pairs,
                                     BOOL wholeText) {
    CLetterSewAttrChange change;
    const size_t n = size_t(letters.GetSize());
    SewAttrsEachLetterPair(change, [&](auto& pair, PathAttr attr) {
        using Value = typename std::remove_cvref_t<decltype(pair.m_Values)>::value_type;
        // Each pair gets one value per letter, all equal: for three letters and a pane value of 40
        // the list is 40, 40, 40. The lists are filled for unapplied attributes too; m_bApply
        // alone tells them apart.
        pair.m_bApply = pairs.apply.Test(attr);
        pair.m_Values.assign(n, Value(SewAttrsValueOf(pairs.values, attr, static_cast<const Value*>(nullptr))));
    });
    // The connection-point types belong to the whole text.
    return new CTextSewAttrCmd(text, letters, change, wholeText && pairs.applyLineConnectionPoint,
                               pairs.lineConnectionPointType, wholeText && pairs.applyRegionConnectionPoint,
                               pairs.regionConnectionPointType);
}

// The pane's seam onto the view.
class CViewSewAttrSelection : public ISewAttrSelection {
public:
    // Adapter without state of its own: it keeps a reference to the view, so each call answers
    // from the selection as it is at that moment.
    explicit CViewSewAttrSelection(CHoopdeskView& view) : m_View(view) {}

    BOOL HasSelection() override { return !m_View.m_SelectList.IsEmpty(); }
    void GetSelectedObjects(std::vector<SewAttrObjectKinds>& objects) override;
    BOOL IsLayoutCopyShown() override { return m_View.IsLayoutCopyActive(); }
    int GetSelectedPartMask() override { return 0; }
    BOOL GetCommonSewKind(BOOL, int*) override { return FALSE; }
    BOOL GetSelectionPathRegionColor(int* color) override {
        return color ? m_View.GetSelectionPathRegionColor(*color) : FALSE;
    }
    void GetSelectionPathSewAttrs(SewAttrPathCommon& common) override { m_View.GetSelectionPathSewAttrs(common); }
    void GetSelectionPunchSewAttrs(SewAttrPunchCommon& common) override { m_View.GetSelectionPunchSewAttrs(common); }
    void GetSelectionTextSewAttrs(SewAttrTextCommon& common) override { m_View.GetSelectionTextSewAttrs(common); }
    BOOL HasDirectionPointLimitOutline() override;
    void ApplySewAttrsToPaths(const SewAttrPathPairs& pairs) override { m_View.ApplySewAttrsToPaths(pairs); }
    void ApplySewAttrsToPunch(const SewAttrPunchPairs& pairs) override { m_View.ApplySewAttrsToPunch(pairs); }
    void ApplySewAttrsToTexts(const SewAttrTextPairs& pairs) override { m_View.ApplySewAttrsToTexts(pairs); }
    CRect GetSelectionDeviceRect() override { return std::as_const(m_View).GetSelectionDeviceRect(); }
    // Empty, as each apply method of the view pushes its own edit step before it returns.
    void AfterApply() override {}

private:
    CHoopdeskView& m_View;
};

// The fonts whose letters sew as the others: TrueType and the built-in and monogram ranges without
// the two that cannot.
bool SewAttrsIsStandardFont(int font) {
    if (font == -1)
        return true;
    // Both ranges include their ends: 94 and 400 pass, 95 and 399 do not. 24 and 28 lie inside the
    // first range and are taken out again below.
    const bool inRange = (font >= 0 && font <= 94) || (font >= 400 && font <= 599);
    return inRange && font != 24 && font != 28;
}

// One entry per selected object, head to tail, also for an object of none of the three classes,
// which is added with the defaults of SewAttrObjectKinds.
void CViewSewAttrSelection::GetSelectedObjects(std::vector<SewAttrObjectKinds>& objects) {
    for (POSITION pos = m_View.m_SelectList.GetHeadPosition(); pos;) {
        CObject* object = m_View.m_SelectList.GetNext(pos);
        SewAttrObjectKinds kinds;
        if (auto* path = dynamic_cast<CEmbPath*>(object)) {
            kinds.cls = SewAttrObjectClass::Shape;
            kinds.lineSew = path->GetLineSew();
            kinds.lineKind = int(path->GetLineKind());
            kinds.regionSew = path->GetRegionSew();
            kinds.regionKind = int(path->GetRegionKind());
            kinds.closed = !path->IsOpen();
        } else if (auto* punch = dynamic_cast<CEmbPunch*>(object)) {
            kinds.cls = SewAttrObjectClass::Punch;
            kinds.regionSew = TRUE;
            kinds.regionKind = punch->GetBlockKind();
        } else if (auto* text = dynamic_cast<CEmbText*>(object)) {
            // The special text classes are tested first, since the plain Text answer is the
            // fallback for whatever they do not match.
            kinds.cls = dynamic_cast<CEmbMText*>(text)                                            ? SewAttrObjectClass::Monogram
                        : dynamic_cast<CEmbSText*>(text) || dynamic_cast<CEmbAText*>(text) ? SewAttrObjectClass::PathText
                                                                                                : SewAttrObjectClass::Text;
            // The results, which tell whether the letters agree, are dropped: with mixed letters
            // the kinds hold what the accessors wrote.
            text->GetAllLineSew(&kinds.lineSew);
            text->GetAllLineKind(&kinds.lineKind);
            text->GetAllRegionSew(&kinds.regionSew);
            text->GetAllRegionKind(&kinds.regionKind);
            // One letter in another font is enough to make the whole text non-standard.
            for (int i = 0; i < text->GetLetterCount(); ++i)
                if (!SewAttrsIsStandardFont(text->GetLetter(i)->m_FontID))
                    kinds.standardFont = FALSE;
        }
        objects.push_back(kinds);
    }
}

BOOL CViewSewAttrSelection::HasDirectionPointLimitOutline() {
    for (POSITION pos = m_View.m_SelectList.GetHeadPosition(); pos;) {
        auto* path = dynamic_cast<CEmbPath*>(m_View.m_SelectList.GetNext(pos));
        // All conditions must hold for one and the same outline, and the first such outline ends
        // the search. The point limit is inclusive: 2000 points count, 1999 do not.
        if (path && path->GetRegionKind() <= REGION_PROG && path->GetRegionDirectionType() == 0 &&
            path->GetDoughnutOutlinePointCount() >= 2000)
            return TRUE;
    }
    return FALSE;
}

} // namespace

// ---- applying

void CHoopdeskView::ApplySewAttrsToPaths(const SewAttrPathPairs& pairs) {
    // All commands of this call are gathered in one step, so one undo takes back the change of
    // every selected outline.
    auto step = std::make_unique<CAge>();
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* path = dynamic_cast<CEmbPath*>(m_SelectList.GetNext(pos));
        if (!path)
            continue;
        if (pairs.applyRegionColor)
            RunEditCommand(*step, new CRegionColorCmd(path, pairs.regionColor));
        RunEditCommand(*step, new CSewAttrCmd(path, pairs.values, pairs.apply));
    }
    PushEditStep(std::move(step));
}

void CHoopdeskView::ApplySewAttrsToPunch(const SewAttrPunchPairs& pairs) {
    auto step = std::make_unique<CAge>();
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        if (auto* punch = dynamic_cast<CEmbPunch*>(m_SelectList.GetNext(pos)))
            RunEditCommand(*step, new CPunchAttrCmd(punch, pairs.values, pairs.apply));
    PushEditStep(std::move(step));
}

void CHoopdeskView::ApplySewAttrsToTexts(const SewAttrTextPairs& pairs) {
    auto step = std::make_unique<CAge>();
    // While a text is open for letter editing, only its selected letters change and the selection
    // list is ignored. FALSE keeps the connection-point types out, because they would reach the
    // unselected letters too.
    if (m_pEditObj) {
        if (auto* text = dynamic_cast<CEmbText*>(m_pEditObj); text && !m_SelectPointArray.IsEmpty())
            RunEditCommand(*step, SewAttrsTextCommand(text, m_SelectPointArray, pairs, FALSE));
    } else {
        for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
            auto* text = dynamic_cast<CEmbText*>(m_SelectList.GetNext(pos));
            if (!text)
                continue;
            CDWordArray letters;
            // Here the command covers every letter, so the connection-point types may go with it.
            text->SelectAllPoints(letters);
            RunEditCommand(*step, SewAttrsTextCommand(text, letters, pairs, TRUE));
        }
    }
    PushEditStep(std::move(step));
}

// ---- one text's letters, for the sewing-order window's selected letters

void CHoopdeskView::AddLettersToCommon(const CEmbText& text, const CDWordArray& letters, SewAttrTextCommon& common,
                                       bool first) {
    // common.values holds the baseline from the first text. Reading starts from it, but the
    // comparison below uses the text's own values, which have been written over the copy.
    const SewAttrsTextRead read = SewAttrsReadText(text, &letters, common.values);
    for (const auto& [attr, agree] : read.agree) {
        // Attributes are numbered from 1 and the flags from 0, so attribute 1 has flag 0. After
        // the first text a flag can only fall: values 30, 30 and 45 give 1, 1, 0, and a later 30
        // does not raise it again.
        int& defined = common.defined[size_t(int(attr) - 1)];
        if (first)
            defined = agree ? 1 : 0;
        else if (!agree || !SewAttrsSame(common.values, read.values, attr))
            defined = 0;
    }
    // Taken over also where the letters disagree; the flag set above is already 0 there. Later
    // texts never change these values.
    if (first) {
        for (const auto& [attr, agree] : read.agree)
            if (IsPatternAttr(attr))
                common.values.GetPattern(attr) = read.values.GetPattern(attr);
            else
                common.values.SetInt(attr, read.values.GetInt(attr));
    }
    const int line = text.GetLineConnectionPointType(), region = text.GetRegionConnectionPointType();
    if (first) {
        common.lineConnectionPointType = line;
        common.regionConnectionPointType = region;
        common.lineConnectionPointDefined = common.regionConnectionPointDefined = 1;
    } else {
        common.lineConnectionPointDefined = common.lineConnectionPointDefined && common.lineConnectionPointType == line;
        common.regionConnectionPointDefined =
            common.regionConnectionPointDefined && common.regionConnectionPointType == region;
    }
}

CEditCmd* CHoopdeskView::MakeLettersSewAttrCommand(CEmbText* text, const CDWordArray& letters,
                                                   const SewAttrTextPairs& pairs) {
    // TRUE lets the connection-point types through even though letters may be only some of the
    // text's letters. The new command is handed back not yet run, and the caller takes charge of
    // it.
    return SewAttrsTextCommand(text, letters, pairs, TRUE);
}

// ---- reading

void CHoopdeskView::GetSelectionPathSewAttrs(SewAttrPathCommon& common) const {
    // first falls only when an outline is met, so other objects nearer the tail do not use up the
    // baseline.
    bool first = true;
    // Walks from the tail, so the outline nearest the end of the selection gives the baseline.
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;) {
        if (auto* path = dynamic_cast<CEmbPath*>(m_SelectList.GetPrev(pos))) {
            AddToCommon(common, path->GetAttributes(), first);
            first = false;
        }
    }
}

void CHoopdeskView::GetSelectionPunchSewAttrs(SewAttrPunchCommon& common) const {
    bool first = true;
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;) {
        if (auto* punch = dynamic_cast<CEmbPunch*>(m_SelectList.GetPrev(pos))) {
            AddToCommon(common, punch->GetAttributes(), first);
            first = false;
        }
    }
}

void CHoopdeskView::GetSelectionTextSewAttrs(SewAttrTextCommon& common) const {
    // Only what was read is marked defined: with nothing to read the flags stay as passed, so the
    // pane takes no unfilled value for a common one.
    const auto take = [&](const CEmbText& text, const SewAttrsTextRead& read, bool first) {
        // Only attributes in read.agree are touched; flags of others, such as the tile mirrors,
        // stay as the caller passed them.
        for (const auto& [attr, agree] : read.agree) {
            int& defined = common.defined[size_t(int(attr) - 1)];
            if (first)
                defined = agree ? 1 : 0;
            else if (!agree || !SewAttrsSame(common.values, read.values, attr))
                defined = 0;
        }
        if (first) {
            for (const auto& [attr, agree] : read.agree)
                if (IsPatternAttr(attr))
                    common.values.GetPattern(attr) = read.values.GetPattern(attr);
                else
                    common.values.SetInt(attr, read.values.GetInt(attr));
            common.lineConnectionPointType = text.GetLineConnectionPointType();
            common.regionConnectionPointType = text.GetRegionConnectionPointType();
            common.lineConnectionPointDefined = common.regionConnectionPointDefined = 1;
        }
    };
    // In letter editing the read covers the selected letters alone and is always a first one. With
    // no text or no letter selected, common is left untouched.
    if (m_pEditObj) {
        auto* text = dynamic_cast<CEmbText*>(m_pEditObj);
        if (text && !m_SelectPointArray.IsEmpty())
            take(*text, SewAttrsReadText(*text, &m_SelectPointArray, common.values), true);
        return;
    }
    bool first = true;
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;) {
        if (auto* text = dynamic_cast<CEmbText*>(m_SelectList.GetPrev(pos))) {
            take(*text, SewAttrsReadText(*text, nullptr, common.values), first);
            first = false;
        }
    }
}

ISewAttrSelection& CHoopdeskView::GetSewAttrSelection() {
    // Made on first use and kept, so callers get a reference to the same object for as long as the
    // view holds it.
    if (!m_pSewAttrSelection)
        m_pSewAttrSelection = std::make_shared<CViewSewAttrSelection>(*this);
    return *m_pSewAttrSelection;
}
