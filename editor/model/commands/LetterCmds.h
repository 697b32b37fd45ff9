// One per-letter value of a text changed for the listed letters (or all): the region and line
// thread colours, whether region and line are sewn, and the region and line stitch kinds. Each
// run gives the letters the held values and keeps the ones they had.
//
// Every class is one template, parameterised by the letter field with the text's setter for it,
// by whether it knows texts laid out in a frame (whose letters change together, to the value of
// the first entry), and by which colour the frame's second letters take from the first letter.
// The monogram forms know no frames.
#pragma once

#include "editor/model/commands/EditCmd.h"

#include "editor/model/lettering/EmbText.h"

#include "platform/core/collections/TypedArrays.h"

#include <vector>

// The colour a frame text's second letters (its name-drop letters) take from its first letter
// after a change.
enum class SecondLetters { None, RegionColor, LineColor };

// A name field is laid out in its frame; its second letters are its name-drop letters.
inline BOOL IsTextInFrame(const CEmbText& text) {
    return text.IsFrame();
}
inline void CopyToSecondLetters(CEmbText& text, SecondLetters follow) {
    if (follow == SecondLetters::RegionColor)
        text.CopyRegionColorToFrameLetters();
    else if (follow == SecondLetters::LineColor)
        text.CopyLineColorToFrameLetters();
}

template <auto Field, auto Setter, bool FrameBranch, SecondLetters Follow>
class CTextLetterValueCmd : public CEditCmd {
public:
    using Value = LetterField<Field>;

    // All letters of the text.
    CTextLetterValueCmd(CEmbText* text, Value value) : CEditCmd(text) {
        text->SelectAllPoints(m_Letters);
        m_Values.assign(size_t(m_Letters.GetSize()), value);
    }
    // The listed letters.
    CTextLetterValueCmd(CEmbText* text, Value value, const CDWordArray& letters) : CEditCmd(text) {
        m_Letters.Copy(letters);
        m_Values.assign(size_t(m_Letters.GetSize()), value);
    }

    void Do(CObList&) override {
        auto& text = static_cast<CEmbText&>(*m_pTarget);
        if (FrameBranch && IsTextInFrame(text))
            DoInFrame(text);
        else
            Exchange(text);
    }
    void Undo(CObList& objects) override { Do(objects); }

private:
    std::vector<Value> Read(const CEmbText& text) const {
        std::vector<Value> values;
        for (INT_PTR i = 0; i < m_Letters.GetSize(); ++i)
            values.push_back(text.GetLetter(int(m_Letters[i]))->*Field);
        return values;
    }
    void Exchange(CEmbText& text) {
        std::vector<Value> before = Read(text);
        (text.*Setter)(m_Letters, m_Values);
        m_Values = std::move(before);
    }
    // A frame text's letters change together: all of them take the first entry's value, and undo
    // gives them all the first letter's former value.
    void DoInFrame(CEmbText& text) {
        // A frame text without letters, or a command without values, has nothing to give.
        if (text.GetLetterCount() == 0 || m_Values.empty())
            return;
        const Value first = text.GetLetter(0)->*Field;
        const INT_PTR held = m_Letters.GetSize();
        text.SelectAllPoints(m_Letters);
        if (m_Letters.GetSize() != held)
            m_Values.assign(size_t(m_Letters.GetSize()), m_Values.front());
        (text.*Setter)(m_Letters, m_Values);
        CopyToSecondLetters(text, Follow);
        m_Values.assign(size_t(m_Letters.GetSize()), first);
    }

    CDWordArray m_Letters;
    std::vector<Value> m_Values;
};

#define TEXT_LETTER_VALUE_CMD(name, stem, frame, follow)                                                     \
    class name : public CTextLetterValueCmd<&CLetter::m_##stem, &CEmbText::SetSel##stem, frame, follow> {    \
        DECLARE_DYNAMIC(name)                                                                                \
    public:                                                                                                  \
        using CTextLetterValueCmd::CTextLetterValueCmd;                                                      \
    };

TEXT_LETTER_VALUE_CMD(CTextColorCmd, RegionColor, true, SecondLetters::RegionColor)
TEXT_LETTER_VALUE_CMD(CMonogramTextColorCmd, RegionColor, false, SecondLetters::None)
TEXT_LETTER_VALUE_CMD(CTextLineColorCmd, LineColor, true, SecondLetters::LineColor)
TEXT_LETTER_VALUE_CMD(CMonogramLineColorCmd, LineColor, false, SecondLetters::None)
TEXT_LETTER_VALUE_CMD(CTextLineSewCmd, LineSew, true, SecondLetters::None)
TEXT_LETTER_VALUE_CMD(CMonogramLineSewCmd, LineSew, false, SecondLetters::None)
TEXT_LETTER_VALUE_CMD(CTextRegionSewCmd, RegionSew, true, SecondLetters::None)
TEXT_LETTER_VALUE_CMD(CMonogramRegionSewCmd, RegionSew, false, SecondLetters::None)
TEXT_LETTER_VALUE_CMD(CTextKindCmd, RegionKind, true, SecondLetters::None)
TEXT_LETTER_VALUE_CMD(CMonogramTextKindCmd, RegionKind, false, SecondLetters::None)
TEXT_LETTER_VALUE_CMD(CTextLineKindCmd, LineKind, true, SecondLetters::None)

#undef TEXT_LETTER_VALUE_CMD
