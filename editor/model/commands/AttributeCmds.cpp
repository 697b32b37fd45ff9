/*
 * Runs the sewing value commands as swaps: a run reads the object's value, writes the command's
 * own and keeps the one it read, so undo is a second run. The shared code reaches the object
 * through a pair of functions, a reader that also tests the object's class and a writer that
 * relies on that test. The command classes differ only in their pair, chosen in the table at the
 * end.
 */
#include "editor/model/commands/AttributeCmds.h"

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"

IMPLEMENT_DYNAMIC(CSwapValueCmd, CEditCmd)

void CSwapValueCmd::Do(CObList&) {
    int current = 0;
    // An object without the value ends the run here: the writer is not called and the command
    // keeps its value.
    if (!m_Access.read(*m_pTarget, current))
        return;
    // With 3 in the object and 5 in the command, a run leaves 5 in the object and 3 in the
    // command; the next run puts both back. The old value has to be read before this write, or
    // undo would have nothing to restore.
    m_Access.write(*m_pTarget, m_nValue);
    m_nValue = current;
}

void CSwapValueCmd::Undo(CObList& objects) { Do(objects); }

namespace {

// Reads and writes through the object when it is of the class C, else reads nothing.
template <class C, auto Get, auto Set> constexpr CSwapValueCmd::Access kAccessOf{
    // The writer below casts unchecked, so it may run only after this reader has returned true for
    // the same object.
    [](CEmbObj& object, int& value) {
        auto* typed = dynamic_cast<C*>(&object);
        if (typed)
            value = int(Get(*typed));
        return typed != nullptr;
    },
    [](CEmbObj& object, int value) { Set(static_cast<C&>(object), value); },
};

// The region colour of an outline object, or the colour of a punched object.
bool ReadRegionColor(CEmbObj& object, int& value) {
    if (auto* path = dynamic_cast<CEmbPath*>(&object))
        value = int(path->GetRegionColor());
    else if (auto* punch = dynamic_cast<CEmbPunch*>(&object))
        value = int(punch->GetColor());
    else
        return false;
    return true;
}
void WriteRegionColor(CEmbObj& object, int value) {
    if (auto* path = dynamic_cast<CEmbPath*>(&object))
        path->SetRegionColor(UINT(value));
    else
        static_cast<CEmbPunch&>(object).SetColor(UINT(value));
}
// Commands keep a reference to their pair, so it must outlive them; a namespace constant does.
constexpr CSwapValueCmd::Access kRegionColorAccess{ReadRegionColor, WriteRegionColor};

} // namespace

// How each class reads and writes its value.
#define SWAP_VALUE_CMD(name, access)                                                                       \
    IMPLEMENT_DYNAMIC(name, CSwapValueCmd)                                                                 \
    name::name(CEmbObj* target, int value) : CSwapValueCmd(target, value, access) {}

// The parentheses around each pair keep the commas of its template arguments and lambdas from
// splitting the macro's arguments.
SWAP_VALUE_CMD(CLineSewCmd, (kAccessOf<CEmbPath, [](CEmbPath& p) { return p.GetLineSew(); },
                                       [](CEmbPath& p, int v) { p.SetLineSew(v, TRUE); }>))
SWAP_VALUE_CMD(CLineKindCmd, (kAccessOf<CEmbPath, [](CEmbPath& p) { return p.GetLineKind(); },
                                        [](CEmbPath& p, int v) { p.SetLineKind(LineSewKind(v)); }>))
SWAP_VALUE_CMD(CLineColorCmd, (kAccessOf<CEmbPath, [](CEmbPath& p) { return p.GetLineColor(FALSE); },
                                         [](CEmbPath& p, int v) { p.SetLineColor(UINT(v)); }>))
SWAP_VALUE_CMD(CRegionSewCmd, (kAccessOf<CEmbPath, [](CEmbPath& p) { return p.GetRegionSew(); },
                                         [](CEmbPath& p, int v) { p.SetRegionSew(v, TRUE); }>))
SWAP_VALUE_CMD(CRegionKindCmd, (kAccessOf<CEmbPath, [](CEmbPath& p) { return p.GetRegionKind(); },
                                          [](CEmbPath& p, int v) { p.SetRegionKind(RegionSewKind(v)); }>))
SWAP_VALUE_CMD(CRegionColorCmd, kRegionColorAccess)
SWAP_VALUE_CMD(CRegion2ColorCmd, (kAccessOf<CEmbPath, [](CEmbPath& p) { return p.GetRegionColor2(); },
                                            [](CEmbPath& p, int v) { p.SetRegionColor2(UINT(v)); }>))
SWAP_VALUE_CMD(CPunchBlockKindCmd, (kAccessOf<CEmbPunch, [](CEmbPunch& p) { return p.GetBlockKind(); },
                                              [](CEmbPunch& p, int v) { p.SetBlockKind(v); }>))
SWAP_VALUE_CMD(CPunchColorCmd, (kAccessOf<CEmbPunch, [](CEmbPunch& p) { return p.GetColor(); },
                                          [](CEmbPunch& p, int v) { p.SetColor(UINT(v)); }>))
