// The punched object's record after CEmbObj's: the figure, then 52 entries of one 16-bit word
// each (the attributes, the block kind and the colour; patterns as indexes into the document's
// tables, or whole in memory files), then the stamps. Storing writes the newest record whatever
// the version; only the figure's colour form follows it. Loading a design file reads the entries
// the file's version holds (the attribute table says from which version), gives the others the
// values older files meant, normalises the figure and puts the document's current patterns where
// the block kind does not use them. Memory files (the clipboard) carry the full record.
#include "editor/model/objects/punch/EmbPunch.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/MemFile.h"

#include <utility>

namespace {

// A memory file's record holds every entry: it reads as one of the newest version.
constexpr int kPunchMemoryVersion = 1000;
// Design files up to this version keep the colour as a machine basic colour number.
constexpr int kLastBasicColorPunchVersion = 40;
// The first version whose records end with the stamps, and the first whose stamps carry their
// mirror flags.
constexpr int kFirstStampPunchVersion = 60;
constexpr int kFirstMirroredStampPunchVersion = 80;

[[noreturn]] void PunchRecordDamaged(const char* what) {
    throw CArchiveException(CArchiveException::genericException, CString(what));
}

bool IsPunchMemoryArchive(const CArchive& ar) {
    const CFile* file = ar.GetFile();
    return file && file->IsKindOf(RUNTIME_CLASS(CMemFile));
}

// The version whose record layout a file of version V has: the versions the layouts were named
// by, any other below 70 counting as 60.
int PunchLayoutVersion(int version) {
    if (version >= 70)
        return version;
    if (version == 10)
        return 10;
    if (version == 20 || version == 25 || version == 30)
        return 20;
    if (version == 40)
        return 40;
    if (version >= 41 && version <= 59)
        return 41;
    return kFirstStampPunchVersion;
}

// The colour form of the figure's segments: thread-list indexes (2) in memory files and above
// version 40, before that basic colour numbers, read back once more in the Japanese edition.
CSewFigSeg::SerialForm PunchFigureForm(const CDesignServices& services, bool memory, int version) {
    IDesignApplication& application = services.Application();
    CSewFigSeg::SerialForm form;
    if (memory || version > kLastBasicColorPunchVersion)
        form.m_Version = SewFigVersionAnchors;
    else
        form.m_Version = application.GetLanguageID() == IDesignApplication::LanguageJapanese ? SewFigVersionBasicTwice
                                                                                            : SewFigVersionBasic;
    form.m_pColData = application.GetColData();
    form.m_pEmbThreadColArray = services.Document().GetThreadColArray();
    return form;
}

int ReadPunchWord(CArchive& ar, PunchWordForm form) {
    if (form == PunchWordForm::S16) {
        SHORT v = 0;
        ar >> v;
        return v;
    }
    WORD v = 0;
    ar >> v;
    return v;
}

// A figure the editing code can work on: at least one segment, known kinds, anchors on every
// segment (the segment records already refuse a block with one empty rail).
void CheckPunchFigure(const CSewFig& figure) {
    if (figure.GetSize() == 0)
        PunchRecordDamaged("a punched figure has no segments");
    for (int k = 0; k < figure.GetSize(); ++k) {
        const CSewFigSeg& seg = figure.GetAt(k);
        if (seg.GetType() < SewFigFeed || seg.GetType() > SewFigBlock22)
            PunchRecordDamaged("a punched figure segment is of an unknown kind");
        if (seg.GetPoints1().GetSize() == 0)
            PunchRecordDamaged("a punched figure segment has no anchors");
    }
}

} // namespace

void CEmbPunch::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StorePunchRecord(ar);
        return;
    }
    PunchRecord record = LoadPunchRecord(ar);
    ApplyRecord(record.base);
    m_SewFig = std::move(record.figure);
    m_Sewing = std::move(record.sewing);
    m_Stamps = std::move(record.stamps);
    m_pSew.reset();
    FigureChanged(true);
}

void CEmbPunch::StorePunchRecord(CArchive& ar) {
    const CDesignServices& services = ServicesFor(ar);
    IDesignDocument& document = services.Document();
    const bool memory = IsPunchMemoryArchive(ar);
    StoreRecord(ar);
    SetFigureColor(m_SewFig, m_Sewing.m_nColor);
    {
        const CArchiveContextScope<CSewFigSeg::SerialForm> figureForm(
            ar, PunchFigureForm(services, memory, document.GetSaveVersion()));
        m_SewFig.Serialize(ar);
    }

    const CArchiveContextScope<CTilePat::SerialForm> tileForm(ar, CTilePat::SerialForm{TileVersionSized});
    CPunchAttributes& a = m_Sewing.m_Attr;
    for (int entry = 1; entry < kPunchEntryStampCount; ++entry) {
        if (entry == kPunchEntryBlockKind) {
            ar << WORD(m_Sewing.m_BlockKind);
            continue;
        }
        if (entry == kPunchEntryColor) {
            ar << WORD(document.GetThreadIndex(m_Sewing.m_nColor));
            continue;
        }
        const PunchAttrInfo& info = *PunchAttrAtEntry(entry);
        switch (info.kind) {
        case PunchAttrKind::Int:
            // Only the low 16 bits are stored.
            ar << WORD(a.GetInt(info.attr));
            break;
        case PunchAttrKind::FeatherPattern: {
            CFeatherPat& pattern = a.GetFeatherPattern(info.attr);
            if (memory)
                pattern.Serialize(ar);
            else
                ar << WORD(document.GetFeatherPatID(pattern));
            break;
        }
        default: {
            CTilePat& pattern = a.GetTilePattern(info.attr);
            if (memory)
                pattern.Serialize(ar);
            else
                ar << WORD(info.kind == PunchAttrKind::TilePattern ? document.GetTilePatID(pattern)
                                                                   : document.GetMotifPatID(pattern));
            break;
        }
        }
    }
    const CArchiveContextScope<CStampInfo::SerialForm> stampForm(
        ar, CStampInfo::SerialForm{StampVersionMirrors, document.GetTilePatArray()});
    StoreStampRecords(ar, m_Stamps, &document);
}

CEmbPunch::PunchRecord CEmbPunch::LoadPunchRecord(CArchive& ar) {
    PunchRecord rec;
    rec.base = LoadRecord(ar);
    const CDesignServices& services = ServicesFor(ar);
    IDesignDocument& document = services.Document();
    IDesignApplication& application = services.Application();
    const bool memory = IsPunchMemoryArchive(ar);
    const int fileVersion = document.GetLoadVersion();
    const int layout = memory ? kPunchMemoryVersion : PunchLayoutVersion(fileVersion);
    {
        const CArchiveContextScope<CSewFigSeg::SerialForm> figureForm(ar,
                                                                      PunchFigureForm(services, memory, fileVersion));
        rec.figure.Serialize(ar);
    }
    CheckPunchFigure(rec.figure);
    if (!memory)
        NormalizeFigure(rec.figure);

    const CArchiveContextScope<CTilePat::SerialForm> tileForm(ar, CTilePat::SerialForm{TileVersionSized});
    CPunchAttributes& a = rec.sewing.m_Attr;
    for (int entry = 1; entry < kPunchEntryStampCount; ++entry) {
        if (entry == kPunchEntryBlockKind) {
            rec.sewing.m_BlockKind = ReadPunchWord(ar, PunchWordForm::U16);
            continue;
        }
        if (entry == kPunchEntryColor) {
            if (layout <= kLastBasicColorPunchVersion) {
                WORD number = WORD(ReadPunchWord(ar, PunchWordForm::U16));
                if (fileVersion == 40 && application.GetLanguageID() == IDesignApplication::LanguageJapanese)
                    number = WORD(application.ConvToBasicColor(number));
                rec.sewing.m_nColor = application.ConvToSewID(number);
            } else {
                const int index = ReadPunchWord(ar, PunchWordForm::S16);
                if (index < 0)
                    PunchRecordDamaged("a thread list index is negative");
                rec.sewing.m_nColor = document.GetThreadID(index);
            }
            continue;
        }
        const PunchAttrInfo& info = *PunchAttrAtEntry(entry);
        if (info.from > layout)
            continue;
        switch (info.kind) {
        case PunchAttrKind::Int:
            a.SetInt(info.attr, ReadPunchWord(ar, info.form));
            break;
        case PunchAttrKind::FeatherPattern: {
            CFeatherPat& pattern = a.GetFeatherPattern(info.attr);
            if (memory) {
                pattern.Serialize(ar);
                break;
            }
            // A pattern the object's kinds do not use is not in the design's table: its index lies
            // past it and the pattern keeps its default.
            const int index = ReadPunchWord(ar, PunchWordForm::S16);
            if (index < 0)
                PunchRecordDamaged("a feather pattern index is negative");
            document.GetFeatherPat(index, &pattern);
            break;
        }
        default: {
            CTilePat& pattern = a.GetTilePattern(info.attr);
            if (memory) {
                pattern.Serialize(ar);
                break;
            }
            const int index = ReadPunchWord(ar, PunchWordForm::S16);
            if (index < 0)
                PunchRecordDamaged("a pattern index is negative");
            if (info.kind == PunchAttrKind::TilePattern)
                document.GetTilePat(index, &pattern);
            else
                document.GetMotifPat(index, &pattern);
            break;
        }
        }
    }
    if (layout >= kFirstStampPunchVersion) {
        // The clipboard's stamps are always written with their mirror flags, and read so.
        const bool mirrors = memory || fileVersion >= kFirstMirroredStampPunchVersion;
        const CArchiveContextScope<CStampInfo::SerialForm> stampForm(
            ar, CStampInfo::SerialForm{mirrors ? StampVersionMirrors : StampVersionPlain, document.GetTilePatArray()});
        rec.stamps = LoadStampRecords(ar);
    }

    if (!memory) {
        // Patterns the block kind does not use take the document's current ones.
        const CPunchAttributes& current = document.GetPunchSewing().m_Attr;
        const int kind = rec.sewing.m_BlockKind;
        if (kind != REGION_PROG)
            a.Get<PunchAttr::TilePat>() = current.Get<PunchAttr::TilePat>();
        const bool motifs = kind == REGION_MOTIF || (kind == REGION_PIPE && a.Get<PunchAttr::UsePipingMotif>() != 0);
        if (!motifs || (a.Get<PunchAttr::UseMotif1>() == 0 && a.Get<PunchAttr::Motif1Pat>().GetSize() == 0))
            a.Get<PunchAttr::Motif1Pat>() = current.Get<PunchAttr::Motif1Pat>();
        if (!motifs || (a.Get<PunchAttr::UseMotif2>() == 0 && a.Get<PunchAttr::Motif2Pat>().GetSize() == 0))
            a.Get<PunchAttr::Motif2Pat>() = current.Get<PunchAttr::Motif2Pat>();
    }
    SetFigureColor(rec.figure, rec.sewing.m_nColor);
    return rec;
}
