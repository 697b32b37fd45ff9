#include "editor/model/fonts/FontServices.h"

#include "editor/model/fonts/TTFGeometry.h"
#include "editor/model/fonts/TTFLetter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/lettering/Letter.h"
#include "shared/letters/OneLetter.h"

void CHostTrueTypeProgress::Begin(int range) {
    m_Host.SetProgressSource(kTrueTypeKind);
    m_Host.SendProgressMessage(kBegin, 0, 0);
    m_Host.SendProgressMessage(kRange, 0, DWORD(range));
}

void CHostTrueTypeProgress::SetPosition(int position) {
    m_Host.SendProgressMessage(kPosition, DWORD(position), 0);
}

void CHostTrueTypeProgress::End() {
    m_Host.SendProgressMessage(kEnd, 0, 0);
}

CFontServices::CFontServices(const CString& installFolder, const CString& userDataFolder) {
    m_Catalogue.Build(installFolder, userDataFolder);
}

BOOL CFontServices::LoadFontLetter(WORD code, int fontId, COneLetter* shape) {
    return shape ? m_Catalogue.LoadFontLetter(code, fontId, shape) : FALSE;
}

BOOL CFontServices::FontFileExists(int fontId) {
    return m_Catalogue.FontFileExists(fontId);
}

BOOL CFontServices::MakeTrueTypeGlyphRegion(const LOGFONTA* face, WORD code, UINT color, CMorvSew* out) {
    if (!face || !out)
        return FALSE;
    CTTFSew sew(&m_TTFontList, CTTFSew::kDefaultWaitLimit, m_pApplication);
    if (!sew.MakeGlyphRegion(*face, code, color, *out))
        return FALSE;
    StepTrueTypeProgress();
    return TRUE;
}

BOOL CFontServices::MakeTrueTypeGlyphOutline(const LOGFONTA* face, WORD code, UINT color, CMorvSew* out,
                                             CPolylineBufArray* regionOutlines, CPolylineBufArray* lineOutlines) {
    if (!face || !out || !regionOutlines || !lineOutlines)
        return FALSE;
    CTTFSew sew(&m_TTFontList, CTTFSew::kDefaultWaitLimit, m_pApplication);
    sew.m_RegionColor = color;
    if (!sew.MakeGlyphOutline(*face, code, out->m_Mask, *regionOutlines, *lineOutlines))
        return FALSE;
    StepTrueTypeProgress();
    return TRUE;
}

void CFontServices::StepTrueTypeProgress() {
    if (m_pProgress)
        m_pProgress->SetPosition(m_nTrueTypeProgressPos);
    ++m_nTrueTypeProgressPos;
}

void CFontServices::BeginTrueTypeProgress(int n) {
    if (m_pProgress) {
        m_pProgress->Begin(n);
        m_pProgress->SetPosition(0);
    }
    m_nTrueTypeProgressPos = 1;
}

void CFontServices::EndTrueTypeProgress() {
    if (m_pProgress)
        m_pProgress->End();
}

const LOGFONTA* CFontServices::FindLogFont(const CString& face) {
    return m_TTFontList.FindLogFont(face);
}

CString CFontServices::GetVerticalFace(const CString& face) {
    return m_TTFontList.GetVerticalFace(face);
}

std::unique_ptr<CLetter> CFontServices::MakeTrueTypeLetter(const CLetter& letter) {
    auto made = std::make_unique<CTTFLetter>(letter);
    made->SetFontServices(this);
    return made;
}

std::unique_ptr<CLetter> CFontServices::MakeUserFontLetter(const CLetter& letter) {
    auto made = std::make_unique<CUDLetter>(letter);
    made->SetFontServices(this);
    return made;
}
