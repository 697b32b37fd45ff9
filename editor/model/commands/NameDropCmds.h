// Name drop: a text becomes a name field that shows one name of a list at a time, and back
// (CNameDropCmd); its frame is kept or follows the letters (CNameDropMaintain); and the name sits
// in a kept frame by a vertical and a horizontal alignment (CNameDropMaintainVAlign and
// CNameDropMaintainHAlign).
//
// Only texts that are neither monograms nor small texts take part. A deformed text and a text on
// a path are refitted through a temporary plain text, which measures their letters undeformed.
#pragma once

#include "editor/model/commands/EditCmd.h"

#include "editor/model/lettering/EmbText.h"

#include "geometry/AffineTrans.h"

class CEmbNText;

// Gives each letter a tile direction that keeps its fill's direction on the page once the
// letter's angle is taken back to 0: each through a one-letter sewing-attribute command run once
// on the object list. The name drop list dialog prepares its texts the same way.
void CompensateLetterDirections(CEmbText& text, CObList& objects);

// Switches a text into name drop (mode 1) or out of it (mode 0). Switching on prepares the
// letters (tile directions kept on the page, shifts, angles and spacings cleared, every letter in
// the first one's look), gathers the text's parts in the sewing order, keeps its letters as the
// name-drop letters, joins the name-drop list and shows the name the other texts show. Switching
// off gives the text its name-drop letters back as one line (the lines they had before name drop
// are kept nowhere), their region parts followed by their line parts where its first region part
// stood.
//
// Owns the copies of letters it keeps (the snapshot), never the text.
class CNameDropCmd : public CEditCmd {
    DECLARE_DYNAMIC(CNameDropCmd)
public:
    // Mode 1 takes the snapshot of the text's letters and line starts now.
    CNameDropCmd(CEmbText* text, int mode);

    // Both take the document's lists: the name-drop list and the sewing order.
    void Apply(IEditDocument& document) override;
    void Reverse(IEditDocument& document) override;

private:
    bool TakesPart() const;
    void SwitchOn(IEditDocument& document);
    void SwitchOff(IEditDocument& document);
    void UndoSwitchOn(IEditDocument& document);
    void UndoSwitchOff(IEditDocument& document);

    int m_nMode;
    CEmbObj* m_pPreviousNameDrop = nullptr; // before the text in the name-drop list when switched off
    CAffineTrans m_SavedPlacement;          // the placement before switching on
    int m_nSavedNameIndex = -1;             // the name index before switching on
    BOOL m_bSwitchedOff = FALSE;            // the last switch-off took the text out of name drop
    CLetterList m_Letters;                  // copies in the letters' own classes
    CLineStarts m_LineStarts;
};

// The frame of a name field is kept (mode 1, with the alignments of the name in it) or follows
// the letters (mode 0); undo switches back, mode 0's undo with the alignments the command holds.
// A text on a path has no frame of its own and is left alone.
class CNameDropMaintain : public CEditCmd {
    DECLARE_DYNAMIC(CNameDropMaintain)
public:
    CNameDropMaintain(CEmbText* text, int mode, int verticalAlignment, int horizontalAlignment);

    void DoOnLists(IEditDocument& document) override;
    void UndoOnLists(IEditDocument& document) override;
    void Apply(IEditDocument& document) override { DoOnLists(document); }
    void Reverse(IEditDocument& document) override { UndoOnLists(document); }

private:
    // Keeps (TRUE) or releases the frame; with keep the alignments come from the command.
    void SwitchFrame(IEditDocument& document, BOOL keep);

    int m_nMode;
    int m_nVAlign;
    int m_nHAlign;
};

// The vertical or the horizontal alignment of the name in the kept frame, refitted; an exchange,
// so that undo is the same run again.
class CNameDropMaintainAlign : public CEditCmd {
    DECLARE_DYNAMIC(CNameDropMaintainAlign)
public:
    void DoOnLists(IEditDocument& document) override;
    void UndoOnLists(IEditDocument& document) override { DoOnLists(document); }
    void Apply(IEditDocument& document) override { DoOnLists(document); }
    void Reverse(IEditDocument& document) override { UndoOnLists(document); }

protected:
    CNameDropMaintainAlign(CEmbText* text, int value, BOOL vertical)
        : CEditCmd(text), m_nValue(value), m_bVertical(vertical) {}

private:
    int m_nValue;
    BOOL m_bVertical;
};

class CNameDropMaintainVAlign : public CNameDropMaintainAlign {
    DECLARE_DYNAMIC(CNameDropMaintainVAlign)
public:
    CNameDropMaintainVAlign(CEmbText* text, int value) : CNameDropMaintainAlign(text, value, TRUE) {}
};

class CNameDropMaintainHAlign : public CNameDropMaintainAlign {
    DECLARE_DYNAMIC(CNameDropMaintainHAlign)
public:
    CNameDropMaintainHAlign(CEmbText* text, int value) : CNameDropMaintainAlign(text, value, FALSE) {}
};
