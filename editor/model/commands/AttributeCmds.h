// The commands that change one sewing value of one design object: whether an outline's line and
// region are sewn, their stitch kinds, the line, region and second region colours, and a punched
// object's block kind and colour. Each holds the value that its next run sets and swaps it with
// the object's, so that undo is the same run again; they own nothing. A target of a kind that
// does not have the value is left alone.
#pragma once

#include "editor/model/commands/EditCmd.h"

// The common swap, with how each class reads and writes its value (one row of a table).
class CSwapValueCmd : public CEditCmd {
    DECLARE_DYNAMIC(CSwapValueCmd)
public:
    // FALSE when the object does not have the value.
    using Reader = bool (*)(CEmbObj& object, int& value);
    using Writer = void (*)(CEmbObj& object, int value);
    struct Access {
        Reader read;
        Writer write;
    };

    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
    // The value the next run sets.
    int GetValue() const { return m_nValue; }

protected:
    CSwapValueCmd(CEmbObj* target, int value, const Access& access)
        : CEditCmd(target), m_nValue(value), m_Access(access) {}

private:
    int m_nValue;
    const Access& m_Access;
};

#define DECLARE_SWAP_VALUE_CMD(name)                                                                       \
    class name : public CSwapValueCmd {                                                                    \
        DECLARE_DYNAMIC(name)                                                                              \
    public:                                                                                                \
        name(CEmbObj* target, int value);                                                                  \
    };

// Outline objects: the line's and the region's sewing switches, kinds and colours; the second
// region colour (sewing attribute 44).
DECLARE_SWAP_VALUE_CMD(CLineSewCmd)
DECLARE_SWAP_VALUE_CMD(CLineKindCmd)
// A cutwork line keeps its needle colour: the command then changes nothing either way.
DECLARE_SWAP_VALUE_CMD(CLineColorCmd)
DECLARE_SWAP_VALUE_CMD(CRegionSewCmd)
DECLARE_SWAP_VALUE_CMD(CRegionKindCmd)
// An outline's region colour, or a punched object's colour.
DECLARE_SWAP_VALUE_CMD(CRegionColorCmd)
DECLARE_SWAP_VALUE_CMD(CRegion2ColorCmd)
// Punched objects.
DECLARE_SWAP_VALUE_CMD(CPunchBlockKindCmd)
DECLARE_SWAP_VALUE_CMD(CPunchColorCmd)

#undef DECLARE_SWAP_VALUE_CMD
