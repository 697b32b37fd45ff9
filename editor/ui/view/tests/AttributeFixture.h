// The view's tests of the common attributes: the edit-step fixture with texts of plain letters
// (every text class), a stitch-data object of several colour parts and the selection helpers of
// letter mode and of the sewing-order window.
#pragma once

#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/path/EmbPath.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class AttributeFixture : public EditStepFixture {
protected:
    using LetterSetUp = std::function<void(CLetter&, int)>;

    void TearDown() override {
        view->m_pEditObj = nullptr;
        view->m_SelectPointArray.RemoveAll();
        for (POSITION pos = doc->m_ObjList.GetHeadPosition(); pos;)
            if (auto* path = dynamic_cast<CEmbPath*>(doc->m_ObjList.GetNext(pos)))
                path->SetFittedText(nullptr);
        EditStepFixture::TearDown();
    }

    // Letters of font 1 (region colour 5, size 100) set up further by the caller.
    static CLetterList Letters(int count, const LetterSetUp& setUp = {}) {
        CLetterList letters;
        for (int i = 0; i < count; ++i) {
            auto letter = std::make_unique<CLetter>();
            letter->m_FontID = 1;
            letter->m_Code = WORD('A' + i);
            letter->m_Size = 100.0f;
            letter->m_RegionColor = 5;
            if (setUp)
                setUp(*letter, i);
            letters.push_back(std::move(letter));
        }
        return letters;
    }
    // A text of the class with the letters, in the design.
    template <class Text = CEmbNText> Text* AddText(int count, const LetterSetUp& setUp = {}) {
        auto text = std::make_unique<Text>();
        text->SetServices(Services());
        text->SetLetters(Letters(count, setUp), CLineStarts(), TRUE);
        return Add(text.release());
    }
    // A text on a path made from the text (which stays out of the design).
    CEmbAText* AddPathText(CEmbText& source) {
        auto text = std::make_unique<CEmbAText>(source, CEmbAText::AlignSpaced, 0, 0, FALSE, nullptr);
        text->SetServices(Services());
        return Add(text.release());
    }
    // A stitch-data object of one part per colour.
    CEmbOne* MultiColorStitches(std::initializer_list<UINT> colors) {
        CSew sew;
        CDWordArray starts;
        int x = 0;
        for (UINT color : colors) {
            CPoints points;
            for (const CPoint& p : {CPoint(x, 0), CPoint(x + 30, 0), CPoint(x + 30, 30)})
                points.Add(p);
            starts.Add(DWORD(sew.GetSize()));
            sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, color, points, 1));
            x += 40;
        }
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        return Add(new CEmbOne(Services(), sew, mask, 1, starts));
    }
    // Letter mode on the text with the letters selected.
    void EditLetters(CEmbText* text, std::initializer_list<int> letters) {
        view->m_pEditObj = text;
        SelectPoints(letters);
    }
    // The sewing-order window with the parts selected.
    void SelectFrames(std::initializer_list<CSewOrderElement> parts) {
        frame.hasSewingOrderWindow = TRUE;
        frame.sewingOrderSelection.RemoveAll();
        for (const CSewOrderElement& part : parts)
            frame.sewingOrderSelection.AddTail(part);
    }
    static std::vector<int> RegionColors(const CEmbText& text) {
        std::vector<int> colors;
        for (int i = 0; i < text.GetLetterCount(); ++i)
            colors.push_back(int(text.GetLetter(i)->m_RegionColor));
        return colors;
    }
};
