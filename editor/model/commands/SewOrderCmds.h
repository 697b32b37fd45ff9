// The commands that change where an object's stitching starts and ends, the order in which the
// parts of the design are sewn, a part's thread colour and trim flag, and the base point of a
// region pattern. Most swap the value they hold with the object's; the entry and exit
// optimisation computes its points on every run and swaps back on undo; the sewing-order change
// replaces the whole sewing order.
#pragma once

#include "editor/model/commands/EditCmd.h"

#include "editor/model/services/SewOrderElement.h"

#include "platform/core/base/Point.h"

class CEmbPath;

// One of a path's four positions (which: 0 line entry, 1 line exit, 2 region entry, 3 region
// exit), swapped with the section index and fraction the command holds. A kind outside 0 to 3
// raises the invalid-argument exception and no command is made.
class CPathEntryExitPositonCmd : public CEditCmd {
    DECLARE_DYNAMIC(CPathEntryExitPositonCmd)
public:
    CPathEntryExitPositonCmd(CEmbPath* path, int which, int section, float fraction);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    int m_nWhich;
    int m_nSection;
    float m_fFraction;
};

// Moves the exit of one part and the entry of the next part in sewing order (of the same colour)
// to where the two outlines cross or come nearest: the entry of the next part of the same path
// to the exit of the first; a path's exit or entry alone to the point of its outline nearest to
// the other object's start or end. Undo swaps the saved positions back; redo computes again.
class COptimizeEntryExitPointCmd : public CEditCmd {
    DECLARE_DYNAMIC(COptimizeEntryExitPointCmd)
public:
    COptimizeEntryExitPointCmd(CEmbObj* first, int firstPart, CEmbObj* second, int secondPart)
        : CEditCmd(first), m_pSecond(second), m_nFirstPart(firstPart), m_nSecondPart(secondPart) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
    // Its target is selected only in a step that neither adds nor deletes objects.
    void AfterUndo(CUndoPass& pass) override;

private:
    CEmbObj* m_pSecond;
    int m_nFirstPart;
    int m_nSecondPart;
    // The first part's exit and the second part's entry before the last run.
    int m_nExitSection = 0;
    int m_nEntrySection = 0;
    float m_fExitFraction = 0.0f;
    float m_fEntryFraction = 0.0f;
};

// Installs a whole sewing order on do and the former one on undo. A name-drop text may have
// changed its number of letters since the order was taken: before each is installed, the
// entries of every text of the name-drop list are made again from its letters, all region parts
// where its region part 0 stood and all line parts where its line part 1 stood; a part keeps its
// own trim flag, a part the text did not have takes that of its block's first part.
class CSewOrderChangeCmd : public CEditCmd {
    DECLARE_DYNAMIC(CSewOrderChangeCmd)
public:
    CSewOrderChangeCmd(const CSewOrderList& newOrder, const CSewOrderList& oldOrder);
    void DoOnLists(IEditDocument& document) override;
    void UndoOnLists(IEditDocument& document) override;
    void Apply(IEditDocument& document) override { DoOnLists(document); }
    void Reverse(IEditDocument& document) override { UndoOnLists(document); }
    void AfterUndo(CUndoPass&) override {}
    void AfterRedo(CUndoPass&) override {}
    const CSewOrderList& GetNewOrder() const { return m_NewOrder; }
    const CSewOrderList& GetOldOrder() const { return m_OldOrder; }

private:
    static void Install(CSewOrderList& stored, IEditDocument& document);
    CSewOrderList m_NewOrder;
    CSewOrderList m_OldOrder;
};

// A part's thread colour, swapped.
class CChangeColorCmd : public CEditCmd {
    DECLARE_DYNAMIC(CChangeColorCmd)
public:
    CChangeColorCmd(CEmbObj* object, int part, UINT color) : CEditCmd(object), m_nPart(part), m_nColor(color) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    int m_nPart;
    UINT m_nColor;
};

// The trim flag of the first sewing-order entry of the object's part, negated (0 becomes 1, any
// other value 0); undo puts back exactly the value it replaced. No entry: nothing either way.
class CChangeThreadCutCmd : public CEditCmd {
    DECLARE_DYNAMIC(CChangeThreadCutCmd)
public:
    CChangeThreadCutCmd(CEmbObj* object, int part) : CEditCmd(object), m_nPart(part) {}
    void DoOnLists(IEditDocument& document) override;
    void UndoOnLists(IEditDocument& document) override;
    void Apply(IEditDocument& document) override { DoOnLists(document); }
    void Reverse(IEditDocument& document) override { UndoOnLists(document); }

private:
    int m_nPart;
    BOOL m_bFound = FALSE;
    int m_nReplaced = 0;
};

// The base point of a region pattern (a concentric-circle or radial fill), swapped.
class CMoveSewAttrBasePointCmd : public CEditCmd {
    DECLARE_DYNAMIC(CMoveSewAttrBasePointCmd)
public:
    CMoveSewAttrBasePointCmd(CEmbObj* object, const CPoint& point) : CEditCmd(object), m_Point(point) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    CPoint m_Point;
    // After the first run the point is held in the object's units, so undo and redo are exact on
    // a scaled object.
    BOOL m_bObjectUnits = FALSE;
};
