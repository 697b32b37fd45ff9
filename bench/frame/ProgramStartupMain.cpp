// The browser, the tracer and the two makers as bench/startup times them (see StartupWatch.h): each
// program's own application class, built into one binary per program (STARTUP_PROGRAM picks it).
// The tracer's start-up wizard stays away, as after a start with it turned off (the editor's does
// too): the start ends with the main window, not with the wizard's dialog over it.
#include "bench/frame/StartupWatch.h"

#if defined(STARTUP_DESIGNVAULT)
#include "browser/app/DesignvaultApp.h"
#include "editor/model/io/converters/formats/MachineFormats.h"
using ProgramApp = CDesignvaultApp;
#elif defined(STARTUP_TRACEFORGE)
#include "tracer/app/TraceforgeApp.h"
class CTracerWithoutWizard : public CTraceforgeApp {
protected:
    void RunStartWizard() override {}
};
using ProgramApp = CTracerWithoutWizard;
#elif defined(STARTUP_GLYPHWRIGHT)
#include "fontmaker/app/GlyphwrightApp.h"
using ProgramApp = CGlyphwrightApp;
#elif defined(STARTUP_FILLSMITH)
#include "patternmaker/app/FillsmithApp.h"
using ProgramApp = CFillsmithApp;
#endif

int main(int argc, char** argv) {
#if defined(STARTUP_DESIGNVAULT)
    // As the browser's own main: the further machine formats' converters, for the whole run.
    const CMachineFormatConverters converters;
#endif
    CTimedStart<ProgramApp> app;
    return AfxWinMain(argc, argv);
}
