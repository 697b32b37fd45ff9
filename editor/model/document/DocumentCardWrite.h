// CDocumentCardWrite: the design document as the write-to-card command sees it. The design's own
// facts (objects, page, cutwork lines, machine data) come from the document; the view, the tools,
// the frame, the part selection dialog and the card writer through the document's services.
#pragma once

#include "editor/model/io/cards/CardWrite.h"

class CHoopdeskDoc;

class CDocumentCardWrite : public CardWriteDocument {
public:
    explicit CDocumentCardWrite(CHoopdeskDoc& document) : m_doc(document) {}

    BOOL IsQuietEditing() const override;
    int ObjectCount() const override;
    BOOL PageAllowsCard() const override;
    BOOL HasCutworkLines() const override;
    BOOL IsCustomPage() const override;
    BOOL IsJapanese() const override;
    void StopSimulation() override;
    void RepaintMainWindow() override;
    // The parts' indexes are the page's tiles of a divided page, none for one hoop.
    BOOL BuildMachineData(int mode, std::vector<std::unique_ptr<CMExeEmb>>& blocks,
                          std::vector<WORD>& partIndexes) override;
    CardPartGrid GetPartGrid() const override;
    BOOL SelectParts(const CardPartGrid& grid, int overlapTenths, const std::vector<std::unique_ptr<CMExeEmb>>& blocks,
                     std::vector<BYTE>& states) override;
    void SendFrameMessage(UINT message, WPARAM wParam) override;
    std::unique_ptr<CardWriteSession> MakeSession() override;

private:
    CHoopdeskDoc& m_doc;
};
