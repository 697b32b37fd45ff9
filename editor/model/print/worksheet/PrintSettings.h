// The work-sheet print settings: what the application keeps, the print options dialog edits and
// every page painter reads. The stored values live in the profile section "Hoopdesk" under the
// keys of StoredValues; the image offsets are kept only while the program runs.
#pragma once

#include <array>

struct CPrintSettings {
    int bActualSize = 1;      // "PrintActualSize": design pages at actual size, colours apart
    int bAreaBoxAxes = 0;     // "PrintAreaBoxAxes": the design box with its centre axes
    int bSnowman = 0;         // "PrintSnowman": the positioning mark instead of the axes
    int bTemplateGrid = 0;    // "PrintTemplateGrid"
    int bPartialAreaLine = 0; // "PrintPartialAreaLine": part borders on the overview page
    int bDivide2Pages = 1;    // "PrintDivide2Pages": large hoops at actual size in two halves
    int bReal = 0;            // "PrintReal": the realistic stitch image
    int bImage = 0;           // "PrintImage": the background image under the design
    int nType = 0;            // "PrintType": 0 design work sheet, 1 background image page
    int nImageType = 0;       // "PrintImageType": 0 image alone, 1 image with the design box
    int nImagePosX = 0;       // the image's shift from the page centre, design units (not stored)
    int nImagePosY = 0;
    int bFlipImage = 1;       // "PrintFlipImage": an image page of type 0 mirrored
    int nRPLineWidth = 5;     // "RPLineWidth" 1 to 9, "RPContrast" and "RPBrightness" 0 to 10
    int nRPContrast = 5;
    int nRPBrightness = 5;

    // One stored value: its profile key, its default and the member that holds it.
    struct StoredValue {
        const char* key;
        int defaultValue;
        int CPrintSettings::*member;
    };
    static constexpr const char* kSection = "Hoopdesk";
    static constexpr std::array<StoredValue, 14> StoredValues() {
        return {{
            {"PrintType", 0, &CPrintSettings::nType},
            {"PrintActualSize", 1, &CPrintSettings::bActualSize},
            {"PrintDivide2Pages", 1, &CPrintSettings::bDivide2Pages},
            {"PrintAreaBoxAxes", 0, &CPrintSettings::bAreaBoxAxes},
            {"PrintSnowman", 0, &CPrintSettings::bSnowman},
            {"PrintTemplateGrid", 0, &CPrintSettings::bTemplateGrid},
            {"PrintPartialAreaLine", 0, &CPrintSettings::bPartialAreaLine},
            {"PrintReal", 0, &CPrintSettings::bReal},
            {"PrintImage", 0, &CPrintSettings::bImage},
            {"PrintImageType", 0, &CPrintSettings::nImageType},
            {"PrintFlipImage", 1, &CPrintSettings::bFlipImage},
            {"RPLineWidth", 5, &CPrintSettings::nRPLineWidth},
            {"RPContrast", 5, &CPrintSettings::nRPContrast},
            {"RPBrightness", 5, &CPrintSettings::nRPBrightness},
        }};
    }

    // Reads every stored value through read(section, key, default) -> int; the offsets start at 0.
    template <class Read> void Load(Read read) {
        for (const StoredValue& value : StoredValues())
            this->*value.member = int(read(kSection, value.key, value.defaultValue));
        nImagePosX = 0;
        nImagePosY = 0;
    }
    // Writes every stored value through write(section, key, value).
    template <class Write> void Save(Write write) const {
        for (const StoredValue& value : StoredValues())
            write(kSection, value.key, this->*value.member);
    }
};
