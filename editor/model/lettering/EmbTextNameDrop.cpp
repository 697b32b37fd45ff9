// Name drop: a text turned into a name field shows one name of its list at a time, every letter
// in the look of its first one, and keeps its parts together in the design's sewing order.
#include "editor/model/lettering/EmbText.h"

#include "platform/core/base/Exceptions.h"

#include <string>

namespace {

// The record counts names in 16 bits read signed.
constexpr int kNameDropMaxNames = 32767;

} // namespace

// Shows the name at index, with -1 standing for the first. The new letters are clones of the
// present first letter and replace the old list only at the end, so the first letter stays alive
// while it is being copied.
void CEmbText::SetNameDropText(CEmbText* text, int index) {
    if (m_Names.empty())
        return;
    if (index == -1)
        index = 0;
    if (index < 0 || index >= kNameDropMaxNames)
        AfxThrowInvalidArgException();
    const CLetter* first = ListLetter(m_Letters, 0);
    std::u16string name;
    // An index past the end lengthens the list with empty names: with 3 names, index 5 makes 6 and
    // m_NameCount follows. An empty name is shown as one space, so there is still a letter to
    // carry the look for the next name.
    if (m_Names.size() < size_t(index) + 1) {
        m_Names.resize(size_t(index) + 1);
        m_NameCount = int(m_Names.size());
        name = u" ";
    } else {
        name = m_Names[size_t(index)].empty() ? std::u16string(u" ") : m_Names[size_t(index)];
    }
    CLetterList letters;
    for (size_t k = 0; k < name.size(); ++k)
        letters.push_back(first->Clone());
    RebuildNameFieldSewOrder(text, int(letters.size()));
    // The codes must be in place before the shapes are made, since MakeLettersForString reads each
    // letter's code; until then every clone has the first letter's. One letter stands for one
    // UTF-16 unit.
    for (size_t k = 0; k < name.size(); ++k)
        letters[k]->m_Code = WORD(name[k]);
    MakeLettersForString(letters);
    CopyLetters(letters, m_LineStarts);
}

// Rewrites the parts of text in the sewing order for n letters, letter k having part 2k for one
// kind and 2k + 1 for the other. With n 2, an order of X, part 0, part 1, Y becomes X, 0, 2, 1, 3,
// Y. Elements of other objects keep their order.
void CEmbText::RebuildNameFieldSewOrder(CEmbText* text, int n) {
    if (!text || text->IsMonogram() || !text->m_bFrame || !m_Services.pDocument)
        return;
    CSewOrderList& order = m_Services.pDocument->GetSewOrderList();
    CSewOrderList rebuilt;
    POSITION regionAnchor = nullptr, lineAnchor = nullptr;
    // Only parts 0 and 1 of the text are carried over, as markers of where each kind stood; its
    // other parts are dropped here and made anew below.
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        if (element.m_pObject != text) {
            rebuilt.AddTail(element);
        } else if (element.m_nPart == 0) {
            regionAnchor = rebuilt.AddTail(element);
        } else if (element.m_nPart == 1) {
            lineAnchor = rebuilt.AddTail(element);
        }
    }
    // Each kind's parts stand where its first part stood, in letter order.
    for (const auto& [anchor, parity] : {std::pair{regionAnchor, 0}, std::pair{lineAnchor, 1}}) {
        if (!anchor)
            continue;
        // The thread cut flag of the first part is passed on to every new part of its kind.
        const int flag = rebuilt.GetAt(anchor).m_bThreadCut;
        POSITION after = anchor;
        for (int k = 0; k < n; ++k) {
            CSewOrderElement element(text, 2 * k + parity);
            element.m_bThreadCut = flag;
            after = rebuilt.InsertAfter(after, element);
        }
        // The marker goes only after the new parts are linked in behind it, since its position is
        // what they are inserted after.
        rebuilt.RemoveAt(anchor);
    }
    // Without a marker nothing was put in for the dropped parts, so the design's order is left as
    // it is.
    if (!regionAnchor && !lineAnchor)
        return;
    order.RemoveAll();
    for (POSITION pos = rebuilt.GetHeadPosition(); pos;)
        order.AddTail(rebuilt.GetNext(pos));
}

// Takes over the names and the frame's rectangle and corners. The letters and the frame transform
// are not copied here.
void CEmbText::CopyNameDropData(const CEmbText& other) {
    m_NameIndex = other.m_NameIndex;
    m_NameCount = other.m_NameCount;
    m_FrameRect = other.m_FrameRect;
    m_FrameCorners = other.m_FrameCorners;
    m_Names = other.m_Names;
}

// Gives the indexes 0 to n - 1, the form in which SetSelFont takes the frame letters it is to
// change.
void CEmbText::GetAllNameDropLetterIndexes(CDWordArray& out) const {
    out.SetSize(INT_PTR(m_FrameLetters.size()));
    for (size_t i = 0; i < m_FrameLetters.size(); ++i)
        out[INT_PTR(i)] = DWORD(i);
}

void CEmbText::MatchLettersToFirst() {
    ListLetter(m_Letters, 0);
    CDWordArray all;
    SelectAllPoints(all);
    std::vector<int> fontIds;
    std::vector<LOGFONTA> faces;
    GetEachFont(all, fontIds, faces);
    // Font ids and faces run in parallel, so both are overwritten at the same place; a font id of
    // -1 takes its font from the face.
    for (size_t i = 1; i < fontIds.size(); ++i) {
        fontIds[i] = fontIds[0];
        faces[i] = faces[0];
    }
    SetFont(all, fontIds, faces);
    // Fetched after SetFont, because a change of font can put another object in a letter's place.
    const CLetter& first = *m_Letters.front();
    // The scale is chosen so that size times scale agrees: a first letter of size 20 and scale 1.5
    // is 30 high, so a letter of size 10 gets scale 3.
    for (size_t i = 1; i < m_Letters.size(); ++i) {
        CLetter& letter = *m_Letters[i];
        // A letter of size 0 has no scale that gives it the first one's height.
        if (letter.m_Size != 0.0f)
            letter.m_Scale = first.m_Size * first.m_Scale / letter.m_Size;
        letter.SetRegionColor(first.m_RegionColor);
        letter.m_LineColor = first.m_LineColor;
        letter.m_LineSew = first.m_LineSew;
        letter.m_RegionSew = first.m_RegionSew;
        letter.m_LineKind = first.m_LineKind;
        letter.m_RegionKind = first.m_RegionKind;
    }
    m_bValid = FALSE;
    InvalidateLetters();
}

// The first shown letter is the model for the frame letters. Only the sewing flags and kinds are
// passed on here; the two colours have their own methods below.
void CEmbText::CopySewFlagsToFrameLetters() {
    const CLetter& first = *ListLetter(m_Letters, 0);
    for (auto& letter : m_FrameLetters) {
        letter->m_LineSew = first.m_LineSew;
        letter->m_RegionSew = first.m_RegionSew;
        letter->m_LineKind = first.m_LineKind;
        letter->m_RegionKind = first.m_RegionKind;
    }
}

void CEmbText::CopyRegionColorToFrameLetters() {
    const UINT color = ListLetter(m_Letters, 0)->m_RegionColor;
    for (auto& letter : m_FrameLetters)
        letter->SetRegionColor(color);
}

void CEmbText::CopyLineColorToFrameLetters() {
    const UINT color = ListLetter(m_Letters, 0)->m_LineColor;
    for (auto& letter : m_FrameLetters)
        letter->m_LineColor = color;
}
