/*
 * Lends an archive the forms, lookup tables and services for one design transfer, then takes them
 * back. The constructor copies the archive's four settings before overwriting them, and the
 * destructor writes the copies back. Contexts on one archive must therefore end in the reverse
 * order of their making.
 */
#include "editor/model/document/DesignSerialContext.h"

#include "editor/model/document/HoopdeskDoc.h"

CDesignSerialContext::CDesignSerialContext(CHoopdeskDoc& doc, CArchive& ar, DesignTransfer transfer,
                                           int fileVersion, SewSegFormatVersion segmentForm,
                                           StampFormatVersion stampForm)
    : m_Doc(doc), m_Archive(ar), m_Transfer(transfer), m_SavedSegments(CSewSeg::Serial(ar)),
      m_SavedTiles(CTilePat::Serial(ar)), m_SavedStamps(CStampInfo::Serial(ar)),
      m_SavedServices(CDesignServices::Of(ar)) {
    CSewSeg::SerialForm& segments = CSewSeg::Serial(ar);
    segments.m_Version = segmentForm;
    const CDesignServices& services = doc.GetDesignServices();
    segments.m_pColData = services.pApplication ? services.pApplication->GetColData() : nullptr;
    // The archive keeps the address of the document's own array, not a copy, so the document must
    // outlive the context.
    segments.m_pEmbThreadColArray = &doc.m_EmbThreadColArray;
    CTilePat::Serial(ar).m_Version = TileVersionFor(fileVersion);
    CStampInfo::Serial(ar).m_Version = stampForm;
    CStampInfo::Serial(ar).m_pTilePatArray = &doc.m_TilePatArray;
    CDesignServices::Of(ar) = services;
    if (transfer == DesignTransfer::NativeFile)
        doc.m_bSerializing = 1;
}

CDesignSerialContext::~CDesignSerialContext() {
    CSewSeg::Serial(m_Archive) = m_SavedSegments;
    CTilePat::Serial(m_Archive) = m_SavedTiles;
    CStampInfo::Serial(m_Archive) = m_SavedStamps;
    CDesignServices::Of(m_Archive) = m_SavedServices;
    if (m_Transfer == DesignTransfer::NativeFile)
        m_Doc.m_bSerializing = 0;
    // By now the archive has its earlier forms back, so it no longer carries this context's
    // pointers to the arrays.
    if (m_Transfer == DesignTransfer::NativeFile || m_Transfer == DesignTransfer::Import) {
        m_Doc.ClearPatternTables();
        m_Doc.ClearThreadList();
    }
}

TileFormatVersion CDesignSerialContext::TileVersionFor(int fileVersion) {
    // The tests rely on ascending order: 75 fails this one, passes the next and gives
    // TileVersionFull.
    if (fileVersion < 60)
        return TileVersionLinesOnly;
    if (fileVersion < 90)
        return TileVersionFull;
    return TileVersionSized;
}
