// A design document holding name texts for the name drop tests: each text a plain text of one
// letter shape per character, marked as a name field, with its names; stub outlines between them.
#pragma once

#include "editor/ui/dialogs/namedrop/NameDropListDlg.h"

#include "editor/model/document/tests/StitchDataSupport.h"
#include "editor/model/lettering/tests/TextSupport.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace namedroptest {

using Parts = std::vector<std::pair<const CEmbObj*, int>>;

inline Parts PartsOf(const CSewOrderList& order) {
    Parts parts;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& e = order.GetNext(pos);
        parts.push_back({e.m_pObject, e.m_nPart});
    }
    return parts;
}

inline std::vector<int> FlagsOf(const CSewOrderList& order) {
    std::vector<int> flags;
    for (POSITION pos = order.GetHeadPosition(); pos;)
        flags.push_back(order.GetNext(pos).m_bThreadCut);
    return flags;
}

inline std::u16string CodesOf(const CEmbText& text) {
    std::u16string codes;
    for (int i = 0; i < text.GetLetterCount(); ++i)
        codes += char16_t(text.GetLetter(i)->m_Code);
    return codes;
}

// Records what the dialog asks of the program around it.
class CRecordingNameDropHost : public INameDropHost {
public:
    UINT SendToLinkRefusal() override { return m_nLinkRefusal; }
    CString TransferToLinkFolder() override { return m_Target; }
    CString GetLinkFolder() override { return m_LinkFolder; }
    void StartLinkProgram() override { ++m_nLinkStarts; }
    void UpdateSewingOrderWindow() override { ++m_nOrderUpdates; }
    BOOL HasUnsewableChar(CEmbText&, const std::u16string& name) override {
        return name.find(u'#') != std::u16string::npos;
    }
    void ForgetFolderNotice() override { ++m_nNoticeResets; }

    UINT m_nLinkRefusal = namedrop::kNoLinkMachine;
    CString m_Target;
    CString m_LinkFolder;
    int m_nLinkStarts = 0;
    int m_nOrderUpdates = 0;
    int m_nNoticeResets = 0;
};

struct NameDropDoc : stitchdata::StitchDocFixture {
    // A name field of the word's letters with the names; its parts in the sewing order: region
    // parts after the stub before it, line parts after the stub after it.
    CEmbNText& AddNameText(const char* word, std::vector<std::u16string> names, BOOL frame = TRUE,
                           const CLineStarts& lineStarts = {}) {
        CLetterList letters;
        for (const char* c = word; *c; ++c)
            letters.push_back(lettertest::FontLetter(1, WORD(*c), 200, lettertest::ShapeH(), 5));
        auto text = std::make_unique<CEmbNText>(design.services, std::move(letters), lineStarts, 1000, 1000, 10,
                                                100, 0, FALSE, 0, 0, frame, FALSE, 1, 1);
        text->RecalcLayout();
        text->SetNames(std::move(names));
        CEmbNText& made = *text;
        doc.m_ObjList.AddTail(&made);
        if (frame)
            doc.m_NameDropList.AddTail(&made);
        objects.push_back(std::move(text));
        return made;
    }
    // stub, text regions (trim flag 1), stub, text lines (trim flag 0).
    void OrderAroundStubs(CEmbText& text) {
        stitchdata::CStubPart& before = AddStub();
        stitchdata::CStubPart& after = AddStub();
        Order(before, 0);
        for (int k = 0; k < text.GetLetterCount(); ++k)
            Order(text, 2 * k, 1);
        Order(after, 0);
        for (int k = 0; k < text.GetLetterCount(); ++k)
            Order(text, 2 * k + 1, 0);
    }
    ~NameDropDoc() override { doc.m_NameDropList.RemoveAll(); }

    lettertest::Design design;
    CRecordingNameDropHost ndHost;
};

} // namespace namedroptest
