// The commands that set any subset of the sewing attributes of one outline object (its 109
// attributes) or of one punched object (its 50), as the object's own attribute tables hold them:
// the values to set with one apply flag per attribute. A run reads every applied attribute of
// the object first, hands all values to the object in one call of its attribute setter (which
// also drops its generated stitches) and keeps what it read, so that undo is the same run again.
// Attributes whose flag is clear are neither read, set nor restored.
#pragma once

#include "editor/model/commands/EditCmd.h"

#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/punch/PunchAttributes.h"

class CEmbPath;
class CEmbPunch;

class CSewAttrCmd : public CEditCmd {
    DECLARE_DYNAMIC(CSewAttrCmd)
public:
    CSewAttrCmd(CEmbPath* target, const CPathAttributes& values, const CPathAttrSet& apply);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
    // The values the next run sets (the applied ones only mean anything).
    const CPathAttributes& GetValues() const { return m_Values; }

private:
    CPathAttributes m_Values;
    CPathAttrSet m_Apply;
};

class CPunchAttrCmd : public CEditCmd {
    DECLARE_DYNAMIC(CPunchAttrCmd)
public:
    CPunchAttrCmd(CEmbPunch* target, const CPunchAttributes& values, const CPunchAttrSet& apply);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
    const CPunchAttributes& GetValues() const { return m_Values; }

private:
    CPunchAttributes m_Values;
    CPunchAttrSet m_Apply;
};
