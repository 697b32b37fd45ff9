// CWriteToCardCommand: the editor's write-to-card command and its update handler. The design is
// turned into machine stitch blocks, one per hoop part, checked against the card in the writer
// (with the part selection when a divided design does not fit) and written with progress. What
// belongs to the document, its views and the frame comes through CardWriteDocument, and the card
// session through CardWriteSession, so that the command runs without either in tests.
#pragma once

#include "editor/io/cards/CardSession.h"

#include "charts/MExeEmb.h"

#include "platform/ui/windows/UiTypes.h"

#include <memory>
#include <vector>

class CCmdUI;

// The parts of a divided page.
struct CardPartGrid {
    CSize partialHoop;
    std::vector<CRect> parts;
    int columns = 0;
    int rows = 0;
    double overlapMm = 0.0;
};

class CardWriteDocument {
public:
    virtual ~CardWriteDocument() = default;
    // The editing view is active, no outline is being entered nor a tool dragged, no vector image
    // waits to be placed and the view has no pending edit.
    virtual BOOL IsQuietEditing() const = 0;
    virtual int ObjectCount() const = 0;
    // The page's card flag.
    virtual BOOL PageAllowsCard() const = 0;
    virtual BOOL HasCutworkLines() const = 0;
    // A divided (custom) page.
    virtual BOOL IsCustomPage() const = 0;
    virtual BOOL IsJapanese() const = 0;
    virtual void StopSimulation() = 0;
    virtual void RepaintMainWindow() = 0;
    // The machine data in the given mode; FALSE after the build has told the user why.
    virtual BOOL BuildMachineData(int mode, std::vector<std::unique_ptr<CMExeEmb>>& blocks,
                                  std::vector<WORD>& partIndexes) = 0;
    virtual CardPartGrid GetPartGrid() const = 0;
    // The part selection dialog: marks the chosen parts 2; TRUE for OK.
    virtual BOOL SelectParts(const CardPartGrid& grid, int overlapTenths, const std::vector<std::unique_ptr<CMExeEmb>>& blocks,
                             std::vector<BYTE>& states) = 0;
    // A message to the main frame (sent, not posted).
    virtual void SendFrameMessage(UINT message, WPARAM wParam) = 0;
    virtual std::unique_ptr<class CardWriteSession> MakeSession() = 0;
};

class CardWriteSession {
public:
    virtual ~CardWriteSession() = default;
    virtual void Init(BOOL japanese) = 0;
    virtual int CheckCardCapacity(const CardDesigns& designs) = 0;
    virtual int WriteCard(const CardDesigns& designs, CCardSession::ProgressCallback progress, void* context) = 0;
};

// The card session of the program over the writer (the session, never null, is the program's,
// made for this one command).
class CCardWriteSession : public CardWriteSession {
public:
    CCardWriteSession(std::unique_ptr<CCardSession> session, CardProgramInfo program);
    void Init(BOOL japanese) override;
    int CheckCardCapacity(const CardDesigns& designs) override;
    int WriteCard(const CardDesigns& designs, CCardSession::ProgressCallback progress, void* context) override;

private:
    std::unique_ptr<CCardSession> m_session;
    CardProgramInfo m_program;
};

class CWriteToCardCommand {
public:
    static constexpr UINT CommandId = 32779;
    static constexpr int CardMachineDataMode = 100;

    explicit CWriteToCardCommand(CardWriteDocument& document) : m_document(document) {}

    void OnWriteToCard();
    void OnUpdateWriteToCard(CCmdUI* cmdUI) const;
    BOOL CanWriteToCard() const;
    // The chosen parts' blocks replace designs; FALSE when the user cancels.
    BOOL SelectPartsForCard(const std::vector<WORD>& partIndexes, CardDesigns& designs,
                            const std::vector<std::unique_ptr<CMExeEmb>>& blocks);
    // Clears the card-written flag, runs the command and gives the flag.
    BOOL WriteToCardWithResult();

    BOOL m_bCardWritten = FALSE;

private:
    CardWriteDocument& m_document;
};
