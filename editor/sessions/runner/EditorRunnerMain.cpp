// HoopdeskSessionRunner: the editor as a program of its own for the sessions of the programs that
// hand designs to it (the design browser, the tracing program). It starts in the session folder
// it is given (the other session's home, data and settings), says so in the folder
// ("editor-ready", and its command line, a word a line, in "editor-started-with"), waits for a
// design to come into it, writes what its design then holds
// ("editor-objects": the number of objects and "stitches" when the first is a stitch object; on a
// second line that object's stitch count; when it arrived, in SteadyMilliseconds, in
// "editor-arrived") and closes. Exit 0 when a design arrived and every step passed; the failures
// go to stderr.
// With --ok-dialog the first dialog the design brings (the tracing program's import size) is
// answered with OK. The words after "--" are the editor's command line (the import switch of the
// program that started it, a design to open).
//   HoopdeskSessionRunner --folder <session folder> --wait <milliseconds> [--ok-dialog] [-- <arguments>]
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/sessions/EditorSession.h"

#include "platform/ui/testing/CompanionProgram.h"
#include "platform/ui/testing/UiTest.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string folder;
    int wait = 60000;
    bool okDialog = false;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            arguments.assign(argv + i + 1, argv + argc);
            break;
        }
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
        std::fprintf(stderr, "usage: HoopdeskSessionRunner --folder <session folder> --wait <milliseconds> [--ok-dialog] "
                             "[-- <arguments>]\n");
        return 2;
    }
    UiTest::Session windows(argc, argv);
    int failures = 0;
    int objects = 0;
    {
        CEditorSession editor("companion-editor", folder);
        editor.SetReporter([](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
        // The dialog is answered whenever the design brings it: also while the start settles, when
        // the program that started this one hands its design over at once.
        bool answered = !okDialog;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            CWnd* dialog = CEditorSession::ModalWindow();
            if (answered || !dialog)
                return;
            answered = true;
            editor.ClickControl(*dialog, IDOK);
        });
        answer.start(20);
        if (!editor.Start(false, arguments))
            return 1;
        std::ofstream(folder + "/editor-ready") << "ready";
        {
            std::ofstream startedWith(folder + "/editor-started-with");
            for (const std::string& word : arguments)
                startedWith << word << "\n";
        }
        UiTest::WaitFor([&] { return editor.ObjectCount() > 0; }, wait);
        objects = editor.ObjectCount();
        if (objects > 0)
            std::ofstream(folder + "/editor-arrived") << UiTest::SteadyMilliseconds();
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
