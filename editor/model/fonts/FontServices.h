// The font library's side of the lettering's font services: letter shapes and font files through
// the font catalogue, the installed TrueType faces through the face list. The application makes
// one at start-up, before any document, and hands it to every design it makes.
#pragma once

#include "editor/model/fonts/FontCatalogue.h"
#include "shared/letters/TTFontList.h"
#include "editor/model/lettering/FontServices.h"
#include "editor/model/lettering/LetterOutlineCache.h"
#include "editor/model/services/DesignServices.h"

#include <memory>

// The host's progress bar of TrueType conversions (the main frame's progress kind 3): shown with
// a range, moved to a position after each converted glyph, hidden.
class ITrueTypeProgress {
public:
    virtual ~ITrueTypeProgress() = default;
    virtual void Begin(int range) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void End() = 0;

protected:
    ITrueTypeProgress() = default;
    ITrueTypeProgress(const ITrueTypeProgress&) = default;
    ITrueTypeProgress& operator=(const ITrueTypeProgress&) = default;
};

// The progress of TrueType conversions on the design application's main frame: kind 3, shown
// with messages 5121 (begin), 5122 (range 0 to n), 5123 (position) and 5124 (end).
class CHostTrueTypeProgress : public ITrueTypeProgress {
public:
    static constexpr int kTrueTypeKind = 3;
    static constexpr DWORD kBegin = 5121, kRange = 5122, kPosition = 5123, kEnd = 5124;

    explicit CHostTrueTypeProgress(IDesignApplication& host) : m_Host(host) {}
    void Begin(int range) override;
    void SetPosition(int position) override;
    void End() override;

private:
    IDesignApplication& m_Host;
};

class CFontServices : public IFontServices {
public:
    // Builds the catalogue from installFolder's "Font" and userDataFolder's "MyFont" (folders
    // without a trailing separator).
    CFontServices(const CString& installFolder, const CString& userDataFolder);

    BOOL LoadFontLetter(WORD code, int fontId, COneLetter* shape) override;
    BOOL FontFileExists(int fontId) override;
    CLetterOutlineCache* LetterOutlines() override { return &m_LetterOutlines; }

    BOOL MakeTrueTypeGlyphRegion(const LOGFONTA* face, WORD code, UINT color, CMorvSew* out) override;
    BOOL MakeTrueTypeGlyphOutline(const LOGFONTA* face, WORD code, UINT color, CMorvSew* out,
                                  CPolylineBufArray* regionOutlines, CPolylineBufArray* lineOutlines) override;
    void BeginTrueTypeProgress(int n) override;
    void EndTrueTypeProgress() override;

    const LOGFONTA* FindLogFont(const CString& face) override;
    CString GetVerticalFace(const CString& face) override;

    std::unique_ptr<CLetter> MakeTrueTypeLetter(const CLetter& letter) override;
    std::unique_ptr<CLetter> MakeUserFontLetter(const CLetter& letter) override;

    // The catalogue, for the font chooser, its previews and the text dialogs.
    const CFontCatalogue& Catalogue() const { return m_Catalogue; }
    // The installed TrueType faces, the program's one list; filled at its first use.
    CTTFontList& TrueTypeFaces() { return m_TTFontList; }
    // Where conversions report their progress (not owned; none: nowhere).
    void SetProgress(ITrueTypeProgress* progress) { m_pProgress = progress; }
    // The application whose workers trace TrueType glyphs and which keeps the window alive while a
    // glyph is waited for (not owned; none: each glyph on a thread of its own, waited for plainly).
    void SetApplication(IDesignApplication* application) { m_pApplication = application; }

private:
    CFontCatalogue m_Catalogue;
    CTTFontList m_TTFontList;
    CLetterOutlineCache m_LetterOutlines;
    // The glyphs converted in the current batch, counted from 1; only successes advance it.
    int m_nTrueTypeProgressPos = 1;
    ITrueTypeProgress* m_pProgress = nullptr;
    IDesignApplication* m_pApplication = nullptr;
    // One converted glyph: the bar moves to the count, which then grows.
    void StepTrueTypeProgress();
};
