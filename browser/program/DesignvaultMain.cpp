// The design browser: its application object, started by the framework.
#include "browser/app/DesignvaultApp.h"

#include "editor/model/io/converters/formats/MachineFormats.h"

int main(int argc, char** argv) {
    // The further machine formats' converters, for the whole run.
    const CMachineFormatConverters converters;
    CDesignvaultApp app;
    return AfxWinMain(argc, argv);
}
