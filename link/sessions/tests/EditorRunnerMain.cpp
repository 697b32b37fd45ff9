// HoopcastEditorRunner: the editor as a program of its own for the link program's sessions. It
// starts in the session folder it is given (the same home, data and settings as the link
// program's session), draws a rectangle, sends the design to the link program as often as asked
// (command 8298, which queues it in a link folder and starts Hoopcast), noting the time of each
// send in the folder ("editor-sent-<n>"), and closes. Exit 0 when every step passed; the failures
// go to stderr.
//   HoopcastEditorRunner --folder <session folder> --sends <n>
#include "editor/model/services/FrameIds.h"
#include "editor/sessions/EditorSession.h"

#include "platform/ui/testing/UiTest.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr UINT SendToLinkCommand = 8298;
const CRect Rectangle(700, 800, 1300, 1200);

} // namespace

int main(int argc, char** argv) {
    std::string folder;
    int sends = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--folder") == 0)
            folder = argv[++i];
        else if (std::strcmp(argv[i], "--sends") == 0)
            sends = std::atoi(argv[++i]);
    }
    if (folder.empty() || sends < 1) {
        std::fprintf(stderr, "usage: HoopcastEditorRunner --folder <session folder> --sends <n>\n");
        return 2;
    }
    UiTest::Session windows(argc, argv);
    int failures = 0;
    {
        CEditorSession editor("link-editor", folder);
        editor.SetReporter([](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
        if (!editor.Start())
            return 1;
        editor.Step("choose the rectangle tool", [&] { editor.ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
        editor.Step("drag a rectangle on the page", [&] { editor.DragOnView(Rectangle.TopLeft(), Rectangle.BottomRight()); });
        editor.Check(editor.ObjectCount() == 1, "no rectangle was drawn");
        for (int i = 1; i <= sends; ++i) {
            editor.Step("send the design to the link program", [&] { editor.Command(SendToLinkCommand); });
            // When the design was queued, for the link program's session to time its way.
            const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count();
            std::ofstream(folder + "/editor-sent-" + std::to_string(i)) << now;
        }
        editor.Stop();
        failures = editor.FailureCount();
    }
    return failures == 0 ? 0 : 1;
}
