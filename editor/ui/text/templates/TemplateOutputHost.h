// What the template output dialog asks of the program: the mounted drives, the link program's
// machines, the design's checks and writes, and the end of the sequence. The program answers
// from the main frame and the document; tests answer with their own.
#pragma once

#include "editor/model/io/drives/MachineDrives.h"

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

class CDC;
class CWnd;

class ITemplateOutputHost {
public:
    virtual ~ITemplateOutputHost() = default;

    // The volumes mounted now.
    virtual CMountedDrives Drives() = 0;
    virtual BOOL PartnerBrand() = 0;
    // While the link program runs: its machines presented as folders, each given its folder under
    // the link folder; TRUE when there is at least one.
    virtual BOOL FindSimulatedLinkMachines() = 0;

    // The card writer is refused for a standard page on hoop 19 and for cutwork lines; the link
    // program also for a custom page and the multi-position hoops.
    virtual BOOL CardRefused() = 0;
    virtual BOOL LinkRefused() = 0;

    // The design onto the card; TRUE when it was written (the writer shows its own messages).
    virtual BOOL WriteToCard() = 0;
    // The design into the link folder of the connected machines under the name, the file list
    // updated and the link program started; the full-folder messages are shown here. TRUE when
    // written; FALSE also when no machine is connected.
    virtual BOOL SendToLink(const CString& name) = 0;
    // The design as a native file at path; whatever path held stays until the new file is whole.
    virtual BOOL SaveCopyAs(const CString& path) = 0;
    // The file exists: TRUE when the user went on, choice 0 overwrite, 2 a new name.
    virtual BOOL AskExistingFile(CWnd* parent, const CString& name, int& choice) = 0;

    // Finish: every name-drop text shows its first name, and the design counts as modified.
    virtual void FinishDesign() = 0;
    // The whole design drawn into the preview rectangle.
    virtual void DrawPreview(CDC* dc, const CRect& rect) = 0;

protected:
    ITemplateOutputHost() = default;
    ITemplateOutputHost(const ITemplateOutputHost&) = default;
    ITemplateOutputHost& operator=(const ITemplateOutputHost&) = default;
};
