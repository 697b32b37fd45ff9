// The installed TrueType faces: the face list (one entry per face name) and the full list (one
// entry per face and Windows character set), both ordered by face name without regard to case.
// The editor's list fills itself on first use from the font database: scalable outline faces,
// one entry per character set whose code page's letters the face maps. No vertical ("@") faces
// are made up, so every face is its own vertical face.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <vector>

class CTTFontList {
public:
    enum class Source { FontDatabase, Empty };
    // A list over the font database, filled at its first use; an empty one takes only AddFont.
    explicit CTTFontList(Source source = Source::FontDatabase) : m_bFilled(source == Source::Empty) {}

    void AddFont(const LOGFONTA& lf);
    // The font maker's names for the same list. AddFace leaves out the faces whose name begins
    // with "MV Face ", then adds as AddFont ("@" faces to the full list only).
    void AddFace(const LOGFONTA& lf);
    const LOGFONTA* FindEntry(const CString& face) { return FindLogFont(face); }
    void GetEntries(const CString& face, std::vector<LOGFONTA>& out) { GetLogFontsOfFace(face, out); }
    // The character's code in the face's code page: the character itself for a symbol face; else
    // through the first listed set of the face whose page takes it there and back unchanged, and
    // lf then takes that set; failing all, through the last page tried (the program's own with no
    // entry), lf's set left. A two-byte code is the lead byte times 256 plus the trail byte.
    WORD GetGlyphCode(LOGFONTA& lf, WORD character);

    int GetCount();
    // The face name of the full list's entry; empty for an index out of range.
    CString GetFaceName(int index);
    const LOGFONTA* FindLogFont(const CString& face);
    const LOGFONTA* FindFace(const CString& face);
    void GetLogFontsOfFace(const CString& face, std::vector<LOGFONTA>& out);
    CString GetVerticalFace(const CString& face);

    const std::vector<LOGFONTA>& FullList() { Fill(); return m_Full; }
    const std::vector<LOGFONTA>& FaceList() { Fill(); return m_Faces; }

    // The character sets a face is listed with, when their code page's letters are mapped.
    static const std::vector<BYTE>& ListedCharsets();

private:
    void Fill();

    bool m_bFilled;
    std::vector<LOGFONTA> m_Full;
    std::vector<LOGFONTA> m_Faces;
};
