// The write-to-card command's two sides below the window: the document as the command sees it
// (CardWriteDocument) and the card session over the writer (CardWriteSession), with the test of
// whether the command is enabled. The command itself, with its message boxes, is the window side's
// (editor/ui/io/WriteToCard.h); the document reaches it through its services.
#pragma once

#include "editor/model/io/cards/CardSession.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/framework/UiTypes.h"

#include <memory>
#include <vector>

class CMExeEmb;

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

// The command is enabled when the editing is quiet, there are objects, the page allows a card and
// no cutwork line is in the design.
BOOL CanWriteToCard(const CardWriteDocument& document);
