// What the work-sheet painters read of the design page in one go (CWrkSheet::GetSheet).
#pragma once

#include "editor/model/document/WrkSheet.h"

struct CSheetFacts {
    int custom = 0;
    int sheetId = 0;
    int rotate = 0;
    int partialId = 0;
    int background = 0;
    int pageColor = 0;
    UserHoopInfo userHoop{};
    CSize customSize;
    float overlap = 0.0f;

    static CSheetFacts Of(const CWrkSheet& sheet) {
        CSheetFacts f;
        sheet.GetSheet(&f.custom, &f.sheetId, &f.userHoop, &f.rotate, &f.customSize, &f.partialId, &f.overlap,
                       &f.background, &f.pageColor);
        return f;
    }
};
