/*
 * Answers the card-writing command by forwarding each request to the document or its services. The
 * adapter keeps nothing but the document reference, so each answer reflects the design at the
 * moment of the call. BuildMachineData yields the blocks and GetPartGrid the page's division, and
 * SelectParts takes both to let the user choose.
 */
#include "editor/model/document/DocumentCardWrite.h"

#include "editor/model/document/HoopdeskDoc.h"

#include "charts/MExeEmb.h"

// Defined out of line because destroying the returned pointer type needs the complete session
// class, which the services header only declares.
std::unique_ptr<CardWriteSession> IHoopdeskDocServices::MakeCardWriteSession() { return nullptr; }

// Without a view the test ends at once with FALSE and the drawing states are not asked.
BOOL CDocumentCardWrite::IsQuietEditing() const {
    IHoopdeskDocServices& services = m_doc.DocServices();
    return services.GetDesignView() != nullptr && !services.IsPunchDrawing() && !services.IsCurveDrawing() &&
           !services.IsToolDragging();
}

int CDocumentCardWrite::ObjectCount() const { return int(m_doc.m_ObjList.GetCount()); }

BOOL CDocumentCardWrite::PageAllowsCard() const { return m_doc.m_WrkSheet.GetCardFlag() != 0; }

BOOL CDocumentCardWrite::HasCutworkLines() const { return m_doc.HasCutworkLines(); }

BOOL CDocumentCardWrite::IsCustomPage() const {
    int custom = 0, sheetId = 0, rotate = 0, partialId = 0, bk = 0, pg = 0;
    UserHoopInfo userHoop;
    CSize customSize;
    float overlap = 0;
    // GetSheet reports through pointers, so the whole set of variables is supplied although only
    // the custom flag is used.
    m_doc.m_WrkSheet.GetSheet(&custom, &sheetId, &userHoop, &rotate, &customSize, &partialId, &overlap, &bk, &pg);
    return custom != 0;
}

BOOL CDocumentCardWrite::IsJapanese() const {
    const IDesignApplication* application = m_doc.GetDesignServices().pApplication;
    // A design without an application counts as not Japanese.
    return application && application->GetLanguageID() == IDesignApplication::LanguageJapanese;
}

void CDocumentCardWrite::StopSimulation() { m_doc.DocServices().StopStitchSimulation(TRUE); }

void CDocumentCardWrite::RepaintMainWindow() { m_doc.DocServices().RepaintMainWindow(); }

BOOL CDocumentCardWrite::BuildMachineData(int mode, std::vector<std::unique_ptr<CMExeEmb>>& blocks,
                                          std::vector<WORD>& partIndexes) {
    CWordArray tiles;
    const BOOL built = m_doc.BuildMachineData(m_doc.GetPathName(), mode, blocks, &tiles);
    // Replaces whatever the caller's vector held, even when the build failed; an empty array
    // leaves it empty.
    partIndexes.assign(tiles.GetData(), tiles.GetData() + tiles.GetSize());
    return built;
}

CardPartGrid CDocumentCardWrite::GetPartGrid() const {
    CardPartGrid grid;
    const CWrkSheet& sheet = m_doc.m_WrkSheet;
    grid.partialHoop = sheet.GetPartialHoopSize();
    CArray<CRect, CRect&> rects;
    // When this returns FALSE, parts stays empty.
    if (sheet.GetPartialHoopRects(rects, &grid.columns, &grid.rows, FALSE))
        grid.parts.assign(rects.GetData(), rects.GetData() + rects.GetSize());
    int custom = 0, sheetId = 0, rotate = 0, partialId = 0, bk = 0, pg = 0;
    UserHoopInfo userHoop;
    CSize customSize;
    float overlap = 0;
    sheet.GetSheet(&custom, &sheetId, &userHoop, &rotate, &customSize, &partialId, &overlap, &bk, &pg);
    grid.overlapMm = overlap;
    return grid;
}

// Only the columns, rows and hoop size are read from the grid; the overlap comes from
// overlapTenths, not from overlapMm. The dialog changes states in place: a cell of 1 becomes 2
// when its part is chosen.
BOOL CDocumentCardWrite::SelectParts(const CardPartGrid& grid, int overlapTenths,
                                     const std::vector<std::unique_ptr<CMExeEmb>>& blocks, std::vector<BYTE>& states) {
    return m_doc.DocServices().RunSelectPartsDialog(grid.columns, grid.rows, grid.partialHoop, overlapTenths, blocks,
                                                    states);
}

void CDocumentCardWrite::SendFrameMessage(UINT message, WPARAM wParam) {
    m_doc.DocServices().SendFrameMessage(message, wParam, 0);
}

// May be null, as the services' default is, so the caller must check before use.
std::unique_ptr<CardWriteSession> CDocumentCardWrite::MakeSession() { return m_doc.DocServices().MakeCardWriteSession(); }
