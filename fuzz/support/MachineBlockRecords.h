// The machine block in one of its forms with the chosen per-colour extra blocks, read or
// written alike, for the machine-block target and the writer of its seeds.
#pragma once

#include "fuzz/layouts/MachineBlockLayout.h"

#include "charts/MExeEmb.h"

inline void SerializeMachineBlock(CArchive& ar, CMExeEmb& block, MachineBlockLayout::Form form, int extras) {
    using namespace MachineBlockLayout;
    if (form == Form::Machine)
        block.SerializePEC(ar);
    else
        block.Serialize(ar);
    if (extras & ColorCodes)
        block.SerializeAdditionalColorCodes(ar);
    if (extras & DisplayImages)
        block.SerializeThreadLCDData(ar);
    if (extras & RGBValues)
        block.SerializeRGBData(ar);
    if (extras & ThreadCodes)
        block.SerializeThreadCode(ar);
}
