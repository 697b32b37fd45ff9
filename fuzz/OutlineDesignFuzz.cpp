// The tracing program's outline design file (".VTM") as a file of outside input: read in open
// mode (a refused file leaves an empty model and no item ids), imported into a design that holds
// a line, and what was read written again in the own format and in an old one, whose file reads
// back.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/OutlineDesign.h"
#include "fuzz/support/TempFolder.h"

#include <span>
#include <string>

int FuzzOutlineDesign(const uint8_t* data, size_t size) {
    fuzzfolder::Write("in.vtm", std::span<const BYTE>(data, size));
    const std::string in = fuzzfolder::Path() + "/in.vtm";
    OutlineEngine engine;
    int version = 0;
    SysenvRecord sys;
    const int read = OpenDesignFile(in.c_str(), engine.model, version, sys, engine.program.Colours());
    if (!read) {
        FUZZ_CHECK(engine.LiveItems() == 0);
        for (int id = 1; id <= engine.model.GetIdTable().GetLength(); ++id)
            FUZZ_CHECK(engine.model.GetIdTable().KindOf(id) == 0);
    } else {
        for (int format : {18, 10}) {
            const std::string out = fuzzfolder::Path() + "/out.vtm";
            if (OpenDesignFileForWrite(engine.model, out.c_str(), format) &&
                WriteDesignObjects(engine.model, sys, engine.program.Colours())) {
                OutlineEngine again;
                int v = 0;
                SysenvRecord s;
                // Our own file of what was read reads back (a tree beyond 899 nodes is refused
                // by the writer before).
                FUZZ_CHECK(OpenDesignFile(out.c_str(), again.model, v, s, again.program.Colours()) == 1);
            }
        }
    }
    OutlineEngine importer;
    LineItem* line = importer.model.NewLineItem();
    importer.model.CurrentStep().AppendEntry(0, 0, line, nullptr, STATE_NONE, nullptr);
    const int imported = ImportDesignFile(in.c_str(), importer.model, version, importer.program.Colours());
    if (!imported)
        FUZZ_CHECK(importer.LiveItems() == 1);
    return 0;
}
