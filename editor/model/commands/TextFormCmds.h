// Commands that change what kind of object a text is: fitted to a path and released from it, an
// envelope or arc deformation given and taken away, and the settings of the two kinds.
//
// A text changes its kind by being replaced by a new object of the other class. The replacing
// commands make the new object when they are built, swap the two in every place of the design
// that refers to them (object list, name-drop list, sewing order, group, selection) and always own
// the one of the two that is not in the design, deleting it with themselves. Each records the
// object before the text in the object list when it is built; the store's strict last-in first-out
// order keeps that neighbour valid.
#pragma once

#include "editor/model/commands/EditCmd.h"

#include "geometry/AffineTrans.h"

class CEmbAText;
class CEmbDText;
class CEmbPath;
class CEmbText;

// The shared swap of the replacing commands.
class CTextSwapCmd : public CEditCmd {
    DECLARE_DYNAMIC(CTextSwapCmd)
public:
    ~CTextSwapCmd() override;
    CEmbObj* GetHeld() const { return m_pHeld; }

protected:
    // The text must be in the object list (else the invalid-argument exception, and the held
    // object is deleted); its predecessor there is recorded.
    CTextSwapCmd(CEmbText* text, CEmbObj* held, const CObList& objects);
    // Exchanges the target and the held object and puts the new target in the old one's place in
    // the object list and the sewing order; a name-drop text also in the name-drop list.
    void SwapIn(IEditDocument& document);
    // The old object's group takes the new target, the view's selection too; both are repainted.
    void ReplaceAround(IEditDocument& document);

    CEmbObj* m_pPrevious = nullptr; // before the text in the object list; null at the head
    CEmbObj* m_pHeld = nullptr;     // owned
};

// A text replaced by a text on a path with the four fit settings; undo puts the text back.
class CFitTextToPathCmd : public CTextSwapCmd {
    DECLARE_DYNAMIC(CFitTextToPathCmd)
public:
    CFitTextToPathCmd(CEmbText* text, CEmbPath* path, int hAlign, int vAlign, int orientation, BOOL reverse,
                      const CObList& objects);
    void Apply(IEditDocument& document) override;
    void Reverse(IEditDocument& document) override;

protected:
    CFitTextToPathCmd(CEmbText* text, CEmbObj* held, CEmbPath* path, const CObList& objects)
        : CTextSwapCmd(text, held, objects), m_pPath(path) {}
    // Swaps in, links the path to the new target (or unlinks it) and lays it out.
    void Fit(IEditDocument& document, BOOL link);

    CEmbPath* m_pPath; // not owned
};

// A text on a path replaced by a free-standing text (a small one when it was made from one);
// undo fits the same path text to the same path again.
class CReleaseTextFromPathCmd : public CFitTextToPathCmd {
    DECLARE_DYNAMIC(CReleaseTextFromPathCmd)
public:
    CReleaseTextFromPathCmd(CEmbAText* pathText, const CObList& objects);
    void Apply(IEditDocument& document) override;
    void Reverse(IEditDocument& document) override;
};

// The placement of a text on a path: the five fit settings, an exchange, with the placement
// transform and the text spacing that alignments 3 and 4 change.
class CFitTextToPathAttrCmd : public CEditCmd {
    DECLARE_DYNAMIC(CFitTextToPathAttrCmd)
public:
    CFitTextToPathAttrCmd(CEmbAText* pathText, int hAlign, int vAlign, int orientation, BOOL reverse, float offset);
    void Do(CObList&) override { Exchange(TRUE); }
    void Undo(CObList&) override { Exchange(FALSE); }

private:
    void Exchange(BOOL forward);

    int m_HAlign;
    int m_VAlign;
    int m_Orientation;
    BOOL m_bReverse;
    float m_Offset;
    // The placement and text spacing before the change.
    CAffineTrans m_Placement;
    float m_fSpacing = 0.0f;
};

// A text replaced by a deformed text of the kind and rate (a deformed text by a deformed copy of
// it); undo, and every later run, is the same swap again.
class CSetDeformTextCmd : public CTextSwapCmd {
    DECLARE_DYNAMIC(CSetDeformTextCmd)
public:
    CSetDeformTextCmd(CEmbText* text, int kind, float rate, const CObList& objects);
    void Apply(IEditDocument& document) override;
    void Reverse(IEditDocument& document) override { Apply(document); }

protected:
    CSetDeformTextCmd(CEmbText* text, CEmbObj* held, const CObList& objects) : CTextSwapCmd(text, held, objects) {}
    // Swaps in and lays out; the new object of a name field takes the old one's letters and
    // name-drop data when it comes in for the first time.
    void Swap(IEditDocument& document);

private:
    BOOL m_bPrepared = FALSE;
};

// A deformed text replaced by an ordinary text of its letters, and back.
class CClearDeformTextCmd : public CSetDeformTextCmd {
    DECLARE_DYNAMIC(CClearDeformTextCmd)
public:
    CClearDeformTextCmd(CEmbDText* text, const CObList& objects);
    void Apply(IEditDocument& document) override;
    void Reverse(IEditDocument& document) override { Apply(document); }
};

// The deformation rate, exchanged.
class CDeformRateCmd : public CEditCmd {
    DECLARE_DYNAMIC(CDeformRateCmd)
public:
    CDeformRateCmd(CEmbDText* text, float rate);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override { Do(objects); }

private:
    float m_fRate;
};

// An arc deformation turned by the angle (degrees), back by its negation; nothing for the
// envelope kinds.
class CDeformArcRotateCmd : public CEditCmd {
    DECLARE_DYNAMIC(CDeformArcRotateCmd)
public:
    CDeformArcRotateCmd(CEmbDText* text, float angle);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    float m_fAngle;
};
