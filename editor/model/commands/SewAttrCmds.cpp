/*
 * Exchanges the flagged attributes of an outline or punched object with the values a command
 * holds, through one template shared by both commands. After each run the command holds what the
 * object had before, so Do and Undo are the same operation and have to alternate.
 */
#include "editor/model/commands/SewAttrCmds.h"

#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"

IMPLEMENT_DYNAMIC(CSewAttrCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CPunchAttrCmd, CEditCmd)

namespace {

// The applied attributes of the object read into a record, the values handed over, and the
// record's applied attributes kept as the next values.
template <class Object, class Values, class Apply, class Table>
void SwapAttributes(Object& object, Values& values, const Apply& apply, const Table& table,
                    void (Object::*set)(const Values&, const Apply&)) {
    Values before;
    // Read before the setter overwrites them. The table must list each attribute that can be
    // flagged, or one would be set without being kept for undo.
    for (const auto& info : table)
        if (apply.Test(info.attr))
            before.CopyFrom(object.GetAttributes(), info.attr);
    (object.*set)(values, apply);
    // With 20 held and 30 in the object, a run leaves 20 in the object and 30 here.
    for (const auto& info : table)
        if (apply.Test(info.attr))
            values.CopyFrom(before, info.attr);
}

} // namespace

CSewAttrCmd::CSewAttrCmd(CEmbPath* target, const CPathAttributes& values, const CPathAttrSet& apply)
    : CEditCmd(target), m_Values(values), m_Apply(apply) {}

void CSewAttrCmd::Do(CObList&) {
    SwapAttributes(static_cast<CEmbPath&>(*m_pTarget), m_Values, m_Apply, kPathAttrTable, &CEmbPath::SetSewAttributes);
}

void CSewAttrCmd::Undo(CObList& objects) { Do(objects); }

CPunchAttrCmd::CPunchAttrCmd(CEmbPunch* target, const CPunchAttributes& values, const CPunchAttrSet& apply)
    : CEditCmd(target), m_Values(values), m_Apply(apply) {}

void CPunchAttrCmd::Do(CObList&) {
    SwapAttributes(static_cast<CEmbPunch&>(*m_pTarget), m_Values, m_Apply, kPunchAttrTable,
                   &CEmbPunch::SetPunchAttributes);
}

void CPunchAttrCmd::Undo(CObList& objects) { Do(objects); }
