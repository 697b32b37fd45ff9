// The stitch-data object's record: after CEmbObj's, the scalable flag (16 bits), the extent, all
// parts laid end to end as one stitch list, and the colour list as one 32-bit word per part
// (first segment in the low half, colour in the high half). Colours go as thread-list indexes
// on memory files and in newer design files, as machine basic colour numbers in the older ones.
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "editor/model/objects/base/RecordMedium.h"

#include "editor/model/objects/stitchdata/internal/StitchLists.h"
#include "editor/model/services/SegmentColorForm.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/MemFile.h"

#include <memory>
#include <string>

namespace {

// Design files up to this version keep machine basic colour numbers.
constexpr int kLastBasicColorVersion = 40;

[[noreturn]] void Refuse(const std::string& what) {
    throw CArchiveException(CArchiveException::genericException, CString(what.c_str()));
}

// A value for a half of a colour-list word; one that would read back as another is refused.
WORD Half(LONGLONG value, const char* what) {
    if (value < 0 || value > 0xFFFF)
        Refuse(std::string(what) + " " + std::to_string(value) + " does not fit the colour list of the record");
    return WORD(value);
}

} // namespace

void CEmbOne::Serialize(CArchive& ar) {
    const CDesignServices& services = ServicesFor(ar);
    IDesignDocument& document = services.Document();
    const bool memory = IsMemoryArchive(ar);

    if (ar.IsStoring()) {
        const int version = document.GetSaveVersion();
        const bool basicColors = !memory && version <= kLastBasicColorVersion;
        // Everything that could be refused is settled before the first byte is written. Segments
        // too long for their record are divided here rather than by the stitch list, so that
        // the parts' first indexes count the segments as they are written. The list is made for
        // the record; once it is freed the archive forgets its segments, so that later objects at
        // their addresses are written whole.
        CSew stitches;
        CDWordArray words;
        for (size_t p = 0; p < m_Parts.size(); ++p) {
            const WORD first = Half(stitches.GetSize(), "colour part start");
            const UINT color = m_ColorList[p].m_nColor;
            const WORD stored = basicColors ? WORD(services.Application().ConvToBasicColor(color))
                                            : Half(document.GetThreadIndex(color), "thread list index");
            words.Add(DWORD(MAKELONG(first, stored)));
            const CSew& part = m_Parts[p];
            for (int i = 0; i < part.GetSize(); ++i) {
                CSewSeg seg = part.GetAt(i);
                while (std::unique_ptr<CSewSeg> rest = seg.Divide()) {
                    StitchLists::AppendPlain(stitches, seg);
                    seg = *rest;
                }
                StitchLists::AppendPlain(stitches, seg);
            }
        }

        StoreRecord(ar);
        ar << WORD(m_nScalable);
        m_Mask.Serialize(ar);
        {
            const CArchiveContextScope<CSewSeg::SerialForm> form(ar,
                                                                 DesignSegmentColorForm(services, version));
            stitches.Serialize(ar);
        }
        words.Serialize(ar);
        return;
    }

    // The whole record is read before the object changes.
    const Record base = LoadRecord(ar);
    const int version = document.GetLoadVersion();
    const bool basicColors = !memory && version <= kLastBasicColorVersion;
    WORD scalable = 0;
    ar >> scalable;
    CMask mask;
    mask.Serialize(ar);
    CSew stitches;
    {
        const CArchiveContextScope<CSewSeg::SerialForm> form(ar, DesignSegmentColorForm(services, version));
        stitches.Serialize(ar);
    }
    CDWordArray words;
    words.Serialize(ar);
    if (words.IsEmpty() && stitches.GetSize() > 0)
        Refuse("the stitches of a stitch-data object have no colour parts");

    const IDesignApplication& application = services.Application();
    const bool japanese = application.GetLanguageID() == IDesignApplication::LanguageJapanese;
    CColorList colors;
    for (DWORD word : words) {
        const WORD stored = HIWORD(word);
        UINT color = 0;
        if (basicColors)
            color = application.ConvToSewID(japanese ? WORD(application.ConvToBasicColor(stored)) : stored);
        else
            color = document.GetThreadID(stored);
        colors.push_back({LOWORD(word), color});
    }

    ApplyRecord(base);
    m_nScalable = scalable;
    BuildParts(stitches, mask, &colors);
}
