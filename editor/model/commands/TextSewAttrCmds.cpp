/*
 * Builds and runs an undoable exchange of sewing values between a command and a text. The
 * constructors fill a list of letter indexes and a set of attribute pairs, with macros expanding
 * one parameter list into both the signatures and the bodies. Do reads the current values of the
 * applied pairs, writes the held ones and keeps what it read, so the same code serves undo and
 * redo. The indexes are used again on each run, so they must still name the same letters of the
 * text then.
 */
#include "editor/model/commands/TextSewAttrCmds.h"

#include "editor/model/lettering/EmbText.h"

IMPLEMENT_DYNAMIC(CTextSewAttrCmd, CEditCmd)

namespace {

// One value for every listed letter when the pair is applied; no values otherwise.
template <class T> void HoldTextSewPair(CLetterAttrPair<T>& pair, BOOL apply, const T& value, INT_PTR count) {
    // An applied pair gets exactly one value per letter: value 5 with 3 letters gives 5, 5, 5.
    // With no letters the pair stays applied but holds no values.
    pair.m_bApply = apply;
    pair.m_Values.clear();
    if (apply)
        pair.m_Values.assign(size_t(count), value);
}

} // namespace

// The macro pastes the stem into the parameter names, so it works only inside a constructor whose
// parameters come from the same list.
#define TEXT_SEW_ATTR_HOLD_LETTER(stem) HoldTextSewPair(m_Change.stem, b##stem, stem, m_Letters.GetSize());
#define TEXT_SEW_ATTR_HOLD_WHOLE(stem)                                                                       \
    m_b##stem = b##stem;                                                                                     \
    m_##stem = stem;
// Expands to nothing, because the constructor for all letters has no parameters for these stems;
// their pairs stay as m_Change was constructed.
#define TEXT_SEW_ATTR_HOLD_NONE(stem)

// No comma stands after the text parameter because each parameter macro brings its own leading
// comma.
CTextSewAttrCmd::CTextSewAttrCmd(CEmbText* text TEXT_SEW_ATTR_CMD_ARGS(TEXT_SEW_ATTR_LETTER_PARAM,
                                                                       TEXT_SEW_ATTR_WHOLE_PARAM,
                                                                       TEXT_SEW_ATTR_NO_PARAM))
    : CEditCmd(text) {
    // The letters must be listed before the pairs are filled, since their number decides how many
    // values each pair gets.
    text->SelectAllPoints(m_Letters);
    TEXT_SEW_ATTR_CMD_ARGS(TEXT_SEW_ATTR_HOLD_LETTER, TEXT_SEW_ATTR_HOLD_WHOLE, TEXT_SEW_ATTR_HOLD_NONE)
}

CTextSewAttrCmd::CTextSewAttrCmd(CEmbText* text, const CDWordArray& letters TEXT_SEW_ATTR_CMD_ARGS(
                                                     TEXT_SEW_ATTR_LETTER_PARAM, TEXT_SEW_ATTR_WHOLE_PARAM,
                                                     TEXT_SEW_ATTR_LETTER_PARAM))
    : CEditCmd(text) {
    // Copied first for the same reason: the expansion below reads the size of m_Letters.
    m_Letters.Copy(letters);
    TEXT_SEW_ATTR_CMD_ARGS(TEXT_SEW_ATTR_HOLD_LETTER, TEXT_SEW_ATTR_HOLD_WHOLE, TEXT_SEW_ATTR_HOLD_LETTER)
}

#undef TEXT_SEW_ATTR_HOLD_LETTER
#undef TEXT_SEW_ATTR_HOLD_WHOLE
#undef TEXT_SEW_ATTR_HOLD_NONE

// Nothing is expanded here, so the caller's values must already stand in the order of the letter
// list.
CTextSewAttrCmd::CTextSewAttrCmd(CEmbText* text, const CDWordArray& letters,
                                 const CLetterSewAttrChange& change, BOOL bLineConnectionPointType,
                                 int lineConnectionPointType, BOOL bRegionConnectionPointType,
                                 int regionConnectionPointType)
    : CEditCmd(text), m_Change(change), m_bLineConnectionPointType(bLineConnectionPointType),
      m_LineConnectionPointType(lineConnectionPointType),
      m_bRegionConnectionPointType(bRegionConnectionPointType),
      m_RegionConnectionPointType(regionConnectionPointType) {
    m_Letters.Copy(letters);
}

// Letters 2 and 5 with widths 10 and 14 and held values 20 and 20 end up at 20 and 20, while the
// command then holds 10 and 14 in the same order. The next run puts these back.
void CTextSewAttrCmd::Do(CObList&) {
    auto& text = static_cast<CEmbText&>(*m_pTarget);
    // Every applied value is read before any is written.
    CLetterSewAttrChange before;
// Only the stem is used; the other parameters are there to match the shape of the attribute list.
// Pairs that are not applied stay unread.
#define TEXT_SEW_ATTR_READ(pair, stem, kind, key, all, sel, each)                                            \
    if (m_Change.stem.m_bApply) {                                                                            \
        before.stem.m_bApply = TRUE;                                                                         \
        for (INT_PTR i = 0; i < m_Letters.GetSize(); ++i)                                                    \
            before.stem.m_Values.push_back(text.GetLetter(int(m_Letters[i]))->m_##stem);                     \
    }
    EMB_LETTER_SEW_ATTRIBUTES(TEXT_SEW_ATTR_READ)
#undef TEXT_SEW_ATTR_READ
    const int lineType = text.GetLineConnectionPointType();
    // Both types are read whether or not they are applied. An unapplied one is merely held, as its
    // flag keeps it from being written.
    const int regionType = text.GetRegionConnectionPointType();

    text.SetSelLetterSewAttrs(m_Letters, m_Change);
    if (m_bLineConnectionPointType)
        text.SetLineConnectionPointType(m_LineConnectionPointType);
    if (m_bRegionConnectionPointType)
        text.SetRegionConnectionPointType(m_RegionConnectionPointType);

    // The applied flags were set again while reading, so the next run covers the same pairs as
    // this one.
    m_Change = std::move(before);
    m_LineConnectionPointType = lineType;
    m_RegionConnectionPointType = regionType;
}

void CTextSewAttrCmd::Undo(CObList& objects) {
    Do(objects);
}
