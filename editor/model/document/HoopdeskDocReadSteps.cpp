// What the document does with objects it has just read (the native file, a paste, an import):
// the object check, the read warnings, the TrueType glyphs and the frame texts; and the two tests
// of the design that the save and the card write ask.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/ObjectBlock.h"
#include "editor/model/fonts/TTFLetter.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/FontServices.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "charts/ColData.h"

namespace {

constexpr UINT kReplacementColorID = 65;
// The colour ids the database defines: the basic colours up to 94, the fixed colours 96 to 104,
// and the threads from 105 up to the next free id; 95 is none.
constexpr UINT kLastBasicColorID = 94;
constexpr UINT kFirstFixedColorID = 96;
constexpr UINT kFirstThreadID = 105;

bool IsDefinedColorID(UINT id, UINT nextID) {
    return id <= kLastBasicColorID || (id >= kFirstFixedColorID && id < kFirstThreadID) ||
           (id >= kFirstThreadID && id < nextID);
}

bool IsNullRect(const CRect& r) {
    return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
}

// The first read warning that is reported, by the order of the messages' weight.
struct CReadWarningMessage {
    int bit;
    UINT message;
};
constexpr CReadWarningMessage kReadWarningMessages[] = {
    {IDesignDocument::kLoadWarningFontMissing, 320},
    {IDesignDocument::kLoadWarningMonogramFontReplaced, 325},
    {IDesignDocument::kLoadWarningFontReplaced, 321},
};
constexpr UINT kGroupsDroppedMessage = 8852;

} // namespace

namespace {

// A text has no shape of its own; an object without one can only be a stitch-data object whose
// mask is made again.
bool LacksItsShape(CEmbObj& object) {
    return !dynamic_cast<CEmbText*>(&object) &&
           (IsNullRect(*object.GetShapeRect()) || IsNullRect(*object.GetBoundRect()));
}

} // namespace

BOOL CHoopdeskDoc::IsRefusedOnRead(CEmbObj& object) {
    return LacksItsShape(object) && !dynamic_cast<CEmbOne*>(&object);
}

BOOL CHoopdeskDoc::ValidateImportedObjects(CObList* objects) {
    const CColData* colData =
        m_DesignServices.pApplication ? m_DesignServices.pApplication->GetColData() : nullptr;
    const UINT nextID = colData ? colData->GetNextID() : 0;
    const auto valid = [&](UINT id) { return IsDefinedColorID(id, nextID); };
    BOOL changed = FALSE;
    for (POSITION pos = objects->GetHeadPosition(); pos;) {
        auto* object = static_cast<CEmbObj*>(objects->GetNext(pos));
        auto* text = dynamic_cast<CEmbText*>(object);
        if (LacksItsShape(*object)) {
            auto* one = dynamic_cast<CEmbOne*>(object);
            if (!one)
                return FALSE;
            one->UpdateMask();
            changed = TRUE;
        }
        if (auto* one = dynamic_cast<CEmbOne*>(object)) {
            const CColorList colors = one->GetColorList();
            for (size_t part = 0; part < colors.size(); ++part)
                if (!valid(colors[part].m_nColor)) {
                    one->SetPartColor(int(part), kReplacementColorID);
                    changed = TRUE;
                }
        } else if (auto* punch = dynamic_cast<CEmbPunch*>(object)) {
            if (!valid(punch->GetColor())) {
                punch->SetColor(kReplacementColorID);
                changed = TRUE;
            }
        } else if (auto* path = dynamic_cast<CEmbPath*>(object)) {
            if (!valid(path->GetLineColor(FALSE))) {
                path->SetLineColor(kReplacementColorID);
                changed = TRUE;
            }
            if (!valid(path->GetRegionColor())) {
                path->SetRegionColor(kReplacementColorID);
                changed = TRUE;
            }
        } else if (text) {
            for (int i = 0; i < text->GetLetterCount(); ++i) {
                CLetter* letter = text->GetLetter(i);
                if (!valid(letter->m_RegionColor)) {
                    letter->SetRegionColor(kReplacementColorID);
                    changed = TRUE;
                }
                if (!valid(letter->m_LineColor)) {
                    letter->m_LineColor = kReplacementColorID;
                    changed = TRUE;
                }
            }
        }
    }
    if (changed)
        m_pServices->ShowMessageBox(3001, MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
}

void CHoopdeskDoc::RunPostReadSteps(CObList& objects, int version) {
    for (const CReadWarningMessage& warning : kReadWarningMessages)
        if (m_nReadWarnings & warning.bit) {
            m_pServices->ShowMessageBox(warning.message, MB_OK | MB_ICONEXCLAMATION);
            break;
        }
    if (m_nReadWarnings & kReadWarningGroupsDropped)
        m_pServices->ShowMessageBox(kGroupsDroppedMessage, MB_OK | MB_ICONEXCLAMATION);

    // TrueType letters keep no stitches in the file: their glyphs are made again. A glyph that
    // cannot be made leaves the letter's placeholder, and the user is told once for the text; the
    // read never starts a save of its own.
    // Name fields of files "0090" on also keep their frame letters, which are rebuilt the same way.
    const bool frameLettersKept = version >= 90;
    std::vector<CEmbText*> texts;
    int trueTypeLetters = 0;
    int trueTypeFrameLetters = 0;
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* text = dynamic_cast<CEmbText*>(static_cast<CEmbObj*>(objects.GetNext(pos)))) {
            texts.push_back(text);
            for (int i = 0; i < text->GetLetterCount(); ++i)
                trueTypeLetters += text->GetLetter(i)->IsTrueType() ? 1 : 0;
            if (frameLettersKept)
                for (const auto& letter : text->GetFrameLetters())
                    trueTypeFrameLetters += letter && letter->IsTrueType() ? 1 : 0;
        }
    // A read that only finds out whether the file reads whole makes no glyphs.
    if (trueTypeLetters > 0 && !m_bTrialRead) {
        IFontServices* fonts = m_DesignServices.pFonts;
        if (fonts)
            fonts->BeginTrueTypeProgress((trueTypeLetters + trueTypeFrameLetters) * 2);
        const auto rebuildText = [this](auto letterAt, int count) {
            for (int i = 0; i < count; ++i) {
                auto* letter = dynamic_cast<CTTFLetter*>(letterAt(i));
                if (letter && !letter->RebuildGlyph()) {
                    m_pServices->ShowMessageBox(CEmbNText::kGlyphFailedMessage, MB_OK | MB_ICONEXCLAMATION);
                    return;
                }
            }
        };
        for (CEmbText* text : texts) {
            rebuildText([text](int i) { return text->GetLetter(i); }, text->GetLetterCount());
            text->RecalcLayout();
        }
        if (trueTypeFrameLetters > 0)
            for (CEmbText* text : texts) {
                const CLetterList& frameLetters = text->GetFrameLetters();
                rebuildText([&frameLetters](int i) { return frameLetters[size_t(i)].get(); },
                            int(frameLetters.size()));
            }
        if (fonts)
            fonts->EndTrueTypeProgress();
    }
    // The frame texts' fix-ups follow the version the objects were read as, which for a paste is
    // the current one whatever file was opened last.
    const int loadVersion = m_nLoadVersion;
    m_nLoadVersion = version;
    RefreshFrameTexts(&objects, TRUE);
    m_nLoadVersion = loadVersion;
}

void CHoopdeskDoc::RefreshFrameTexts(CObList* objects, BOOL syncNames) {
    // Name fields of files "0090" on take the text's writing direction again: the faces switch
    // with the layout, which lays the frame letters out with them.
    if (objects && m_nLoadVersion >= 90)
        for (POSITION pos = objects->GetHeadPosition(); pos;) {
            auto* text = dynamic_cast<CEmbNText*>(static_cast<CEmbObj*>(objects->GetNext(pos)));
            if (text && text->IsFrame() && text->GetLetterCount() > 0) {
                text->RecalcLayout();
                // A deformed name field whose frame bends with it takes its fit into the frame
                // again from the undeformed letters.
                if (auto* deformed = dynamic_cast<CEmbDText*>(text); deformed && deformed->GetFrameMode())
                    deformed->RefitFramePlacement();
                text->LayoutFrameLetters();
            }
        }
    m_nReadWarnings = 0;
    if (!syncNames || m_NameDropList.IsEmpty())
        return;
    const auto* first = static_cast<const CEmbText*>(m_NameDropList.GetHead());
    for (POSITION pos = m_NameDropList.GetHeadPosition(); pos;)
        static_cast<CEmbText*>(m_NameDropList.GetNext(pos))->SetNameIndex(first->GetNameIndex());
}

void CHoopdeskDoc::RefitFrameTextsAfterLoad(int version) {
    // A name field whose font was replaced on reading is fitted to its frame again; the
    // substitution word belongs to this read only.
    if (version >= 90)
        for (POSITION pos = m_ObjList.GetHeadPosition(); pos;) {
            auto* text = dynamic_cast<CEmbNText*>(static_cast<CEmbObj*>(m_ObjList.GetNext(pos)));
            if (!text || !text->IsFrame() || text->GetLetterCount() == 0)
                continue;
            text->LayoutFrameLetters();
            text->RefitFrameAfterLoad();
        }
    ClearFontSubstitution();
}

BOOL CHoopdeskDoc::HasCutworkLines() {
    for (POSITION pos = m_SewOrderList.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = m_SewOrderList.GetNext(pos);
        if (element.m_nPart == 1 && element.m_pObject->IsCutLine())
            return TRUE;
    }
    return FALSE;
}

BOOL CHoopdeskDoc::HasNetFillRegions() {
    for (POSITION pos = m_SewOrderList.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = m_SewOrderList.GetNext(pos);
        if (element.m_nPart != 0)
            continue;
        auto* path = dynamic_cast<CEmbPath*>(element.m_pObject);
        if (path && path->GetRegionSew() && path->GetRegionKind() == REGION_NETFILL)
            return TRUE;
    }
    return FALSE;
}
