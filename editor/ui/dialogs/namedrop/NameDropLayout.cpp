// The working set of the name drop dialog and the layout of a row on its text copies.
#include "editor/ui/dialogs/namedrop/NameDropListDlg.h"

#include "editor/ui/dialogs/namedrop/NameDropListDlgView.h"

#include "editor/model/commands/NameDropCmds.h"
#include "editor/model/commands/internal/NameDropTexts.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/FittedText.h"

#include <algorithm>

namespace {

// Only the texts that show names take part: a monogram and a small text never do.
bool NameDropIsNameText(const CObject* object) {
    // The cast gives null for a null object as well, so order elements without an object simply
    // count as no name text.
    const auto* text = dynamic_cast<const CEmbText*>(object);
    return text && text->IsFrame() && !text->IsMonogram() && !dynamic_cast<const CEmbSText*>(text);
}

// The order with the text's parts other than 0 and 1 dropped, then n region parts (2k) after
// its part 0 and n line parts (2k + 1) after its part 1, each with the flag of the part it
// replaces, made for the replacement; the two former parts removed.
void NameDropRewriteParts(CSewOrderList& order, const CEmbObj* text, CEmbObj* replacement, int n) {
    CSewOrderList rebuilt;
    // Both positions point into rebuilt and mark where the first part 0 and the first part 1
    // stood. A part that was absent leaves its position null, and no parts are made for it.
    POSITION region = nullptr, line = nullptr;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        if (element.m_pObject != text)
            rebuilt.AddTail(element);
        else if (element.m_nPart == 0 && !region)
            region = rebuilt.AddTail(element);
        else if (element.m_nPart == 1 && !line)
            line = rebuilt.AddTail(element);
    }
    // For three letters the region marker is followed by parts 0, 2 and 4 and the line marker by
    // 1, 3 and 5, so the regions and the lines each keep their place among the other objects.
    for (const auto& [marker, parity] : {std::pair{region, 0}, std::pair{line, 1}}) {
        if (!marker)
            continue;
        const int flag = rebuilt.GetAt(marker).m_bThreadCut;
        POSITION after = marker;
        for (int k = 0; k < n; ++k) {
            CSewOrderElement element(replacement, 2 * k + parity);
            element.m_bThreadCut = flag;
            after = rebuilt.InsertAfter(after, element);
        }
        // The marker goes last, because the first insertion is anchored to it and its thread cut
        // flag is read from it.
        rebuilt.RemoveAt(marker);
    }
    order.RemoveAll();
    for (POSITION pos = rebuilt.GetHeadPosition(); pos;)
        order.AddTail(rebuilt.GetNext(pos));
}

// Every element, of a name text only its parts 0 and 1.
CSewOrderList NameDropCondensed(const CSewOrderList& order) {
    // A text's two kinds of parts shrink to one element each, so orders made for names of
    // different lengths can be compared element by element.
    CSewOrderList condensed;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        if (!NameDropIsNameText(element.m_pObject) || element.m_nPart == 0 || element.m_nPart == 1)
            condensed.AddTail(element);
    }
    return condensed;
}

} // namespace

void CNameDropListDlg::SetRowCount(int rows) {
    m_nRows = rows;
    for (auto& copy : m_work.texts) {
        std::vector<std::u16string> names = copy->GetNames();
        // Growing adds empty names and shrinking drops those at the end; a negative count gives
        // empty lists.
        names.resize(size_t(std::max(rows, 0)));
        copy->SetNames(names);
    }
}

// Columns count from 1, so column 1 is texts[0]; column 0 or one past the last text gives null.
// The working set keeps ownership of the copy.
CEmbText* CNameDropListDlg::Copy(int column) const {
    return column >= 1 && size_t(column) <= m_work.texts.size() ? m_work.texts[size_t(column - 1)].get() : nullptr;
}

// Fills the set with clones of the document's texts. texts[k] is the clone of docTexts[k], and the
// later write-back relies on this pairing.
void CNameDropListDlg::CopyTextObjects(WorkingSet& set) const {
    set.texts.clear();
    set.docTexts.clear();
    set.sewOrder.RemoveAll();
    for (POSITION pos = m_Doc.m_ObjList.GetHeadPosition(); pos;) {
        auto* text = dynamic_cast<CEmbText*>(m_Doc.m_ObjList.GetNext(pos));
        if (!text)
            continue;
        std::unique_ptr<CEmbObj> clone = text->Clone();
        auto* copy = dynamic_cast<CEmbText*>(clone.get());
        if (!copy)
            continue;
        // Ownership passes to the set only once the clone has proved to be a text; otherwise the
        // unique_ptr deletes it.
        clone.release();
        copy->RecalcLayout();
        set.texts.emplace_back(copy);
        set.docTexts.push_back(text);
    }
    for (POSITION pos = m_Doc.m_SewOrderList.GetHeadPosition(); pos;) {
        // The element is taken by value, so pointing it at the clone leaves the document's order
        // alone. Elements of objects other than texts still point to the document's own objects.
        CSewOrderElement element = m_Doc.m_SewOrderList.GetNext(pos);
        const auto at = std::find(set.docTexts.begin(), set.docTexts.end(), element.m_pObject);
        if (at != set.docTexts.end())
            element.m_pObject = set.texts[size_t(at - set.docTexts.begin())].get();
        set.sewOrder.AddTail(element);
    }
}

// Writes the working copies back into the document's texts, which keep their identity and only
// take over contents. Texts that show no names are passed over.
void CNameDropListDlg::ApplyCopiesToDocument(const WorkingSet& set, BOOL restore) {
    for (size_t k = 0; k < set.texts.size() && k < set.docTexts.size(); ++k) {
        CEmbText& text = *set.docTexts[k];
        const CEmbText& copy = *set.texts[k];
        if (!NameDropIsNameText(&text))
            continue;
        text.CopyLetters(copy.GetLetters(), copy.GetLineStarts());
        text.SetNames(copy.GetNames());
        // A restore brings back the index held by the copy; otherwise the row last laid out by
        // ShowName() becomes the text's name.
        text.SetNameIndex(restore ? copy.GetNameIndex() : m_nCurName);
        text.SetTransform(*const_cast<CEmbText&>(copy).GetTransform());
        auto* deformed = dynamic_cast<CEmbDText*>(&text);
        const auto* deformedCopy = dynamic_cast<const CEmbDText*>(&copy);
        if (deformed && deformedCopy)
            deformed->StoreFramePlacement(deformedCopy->GetFramePlacement());
        text.m_FrameCorners = copy.m_FrameCorners;
        text.RecalcLayout();
        text.InvalidateStitches();
    }
    MergeSewOrderIntoDocument(set.sewOrder);
}

// Walks both condensed orders in step, taking the letter count from the working copy and the
// object, place and thread cut flag from the document.
void CNameDropListDlg::MergeSewOrderIntoDocument(const CSewOrderList& working) {
    const CSewOrderList w = NameDropCondensed(working);
    const CSewOrderList d = NameDropCondensed(m_Doc.m_SewOrderList);
    CSewOrderList merged;
    POSITION wp = w.GetHeadPosition(), dp = d.GetHeadPosition();
    while (wp && dp) {
        const CSewOrderElement& we = w.GetNext(wp);
        const CSewOrderElement& de = d.GetNext(dp);
        if (NameDropIsNameText(we.m_pObject) && (we.m_nPart == 0 || we.m_nPart == 1)) {
            const int n = static_cast<CEmbText*>(we.m_pObject)->GetLetterCount();
            for (int k = 0; k < n; ++k) {
                // A copy with four letters turns its part 0 into parts 0, 2, 4 and 6 and its part
                // 1 into 1, 3, 5 and 7. The elements refer to the document's text, since the copy
                // belongs to the dialog.
                CSewOrderElement element(de.m_pObject, 2 * k + we.m_nPart);
                element.m_bThreadCut = de.m_bThreadCut;
                merged.AddTail(element);
            }
        } else {
            merged.AddTail(de);
        }
    }
    // Orders that do not correspond (they always should) keep the document's rest as it is.
    while (dp)
        merged.AddTail(d.GetNext(dp));
    m_Doc.m_SewOrderList.RemoveAll();
    for (POSITION pos = merged.GetHeadPosition(); pos;)
        m_Doc.m_SewOrderList.AddTail(merged.GetNext(pos));
}

// Gives the text one letter for each UTF-16 unit of the name in the given row, each cloned from
// its first letter. Fitting into the frame is left to the caller.
void CNameDropListDlg::LayoutTextWithName(CEmbText& text, int row) {
    if (text.GetLetterCount() == 0)
        return;
    const std::vector<std::u16string>& names = text.GetNames();
    // A row outside the list counts as an empty name, which is laid out as a single space. The
    // text thus keeps a letter to clone from when the next name is shown.
    std::u16string name = row >= 0 && size_t(row) < names.size() ? names[size_t(row)] : std::u16string();
    if (name.empty())
        name = u" ";
    CLetterList letters;
    for (size_t k = 0; k < name.size(); ++k)
        letters.push_back(text.GetLetter(0)->Clone());
    // The working order must follow the letter count: a name of five letters needs region parts 0
    // to 8 and line parts 1 to 9, in steps of two.
    if (NameDropIsNameText(&text))
        NameDropRewriteParts(m_work.sewOrder, &text, &text, int(letters.size()));
    for (size_t k = 0; k < name.size(); ++k)
        letters[k]->m_Code = WORD(name[k]);
    text.MakeLettersForString(letters);
    text.CopyLetters(letters, text.GetLineStarts());
}

void CNameDropListDlg::ShowName(int row, BOOL keepEditor) {
    // When the editor is to go, text typed on the append row is committed first; on other rows it
    // is closed without a commit. The key handlers pass TRUE while editing, so the editor survives
    // the refresh.
    if (!keepEditor && IsEditing()) {
        if (m_bAppendRow && !EditorText().IsEmpty())
            CommitEdit();
        CloseEditor();
    }
    for (auto& copy : m_work.texts) {
        if (!NameDropIsNameText(copy.get()) || dynamic_cast<CFittedText*>(copy.get()))
            continue;
        LayoutTextWithName(*copy, row);
        if (copy->IsDeformedText()) {
            // Fitted on an undeformed plain copy, whose fit the deformed text keeps.
            commands_internal::RefitThroughPlainText(*copy, TRUE);
        } else {
            commands_internal::FitIntoFrame(*copy, nullptr);
            copy->RecalcLayout();
        }
        copy->UpdateFrameCorners();
        copy->InvalidateStitches();
    }
    // The preview draws from the working order, so it is refreshed after the loop, when the parts
    // of all laid out copies match their letters.
    if (m_pPreview)
        m_pPreview->UpdatePreview(m_work.sewOrder);
    // ApplyCopiesToDocument() later stores this row as the name index of the document's texts.
    m_nCurName = row;
}

void CNameDropListDlg::CorrectLetterAngles(CEmbText& text) {
    // The document's object list is passed, since the working set holds only copies of texts and
    // none of the other objects.
    CompensateLetterDirections(text, m_Doc.m_ObjList);
}
