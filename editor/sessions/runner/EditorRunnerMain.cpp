// HoopdeskSessionRunner: the editor as a program of its own for the sessions of the programs that
// hand designs to it (the design browser, the tracing program). It starts in the session folder
// it is given (the other session's home, data and settings), says so in the folder
// ("editor-ready"), waits for a design to come into it, writes what its design then holds
// ("editor-objects": the number of objects and "stitches" when the first is a stitch object; on a
// second line that object's stitch count) and closes. Exit 0 when a design arrived and every step
// passed; the failures go to stderr.
// With --ok-dialog the first dialog the design brings (the tracing program's import size) is
// answered with OK.
//   HoopdeskSessionRunner --folder <session folder> --wait <milliseconds> [--ok-dialog]
#include "editor/objects/stitchdata/EmbOne.h"
#include "editor/sessions/EditorSession.h"

#include "platform/ui/testing/UiTest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    std::string folder;
    int wait = 60000;
    bool okDialog = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ok-dialog") == 0)
            okDialog = true;
        else if (i + 1 >= argc)
            break;
        else if (std::strcmp(argv[i], "--folder") == 0)
            folder = argv[++i];
        else if (std::strcmp(argv[i], "--wait") == 0)
            wait = std::atoi(argv[++i]);
    }
    if (folder.empty() || wait < 1) {
        std::fprintf(stderr, "usage: HoopdeskSessionRunner --folder <session folder> --wait <milliseconds> [--ok-dialog]\n");
        return 2;
    }
    UiTest::Session windows(argc, argv);
    int failures = 0;
    int objects = 0;
    {
        CEditorSession editor("companion-editor", folder);
        editor.SetReporter([](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
        if (!editor.Start())
            return 1;
        if (okDialog)
            editor.OnNextDialog([&](CWnd& dialog) { editor.ClickControl(dialog, IDOK); });
        std::ofstream(folder + "/editor-ready") << "ready";
        UiTest::WaitFor([&] { return editor.ObjectCount() > 0; }, wait);
        objects = editor.ObjectCount();
        std::ofstream out(folder + "/editor-objects");
        out << objects;
        if (objects > 0)
            if (auto* stitches = dynamic_cast<CEmbOne*>(editor.Object(0)))
                out << " stitches\n" << (stitches->GetSew() ? stitches->GetSew()->GetStitchCount() : 0);
        out.close();
        editor.Stop();
        failures = editor.FailureCount();
    }
    return failures == 0 && objects > 0 ? 0 : 1;
}
