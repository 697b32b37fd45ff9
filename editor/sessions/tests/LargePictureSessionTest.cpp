// A picture far larger than the editor holds, taken in from a file as a user does: a valid PNG of
// 20000 x 20000 pixels comes in (read reduced, then fitted by the editor's own resolution rule),
// without a message.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"
#include "editor/ui/view/HoopdeskView.h"
#include "testsupport/PngRows.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class SessionLargePicture : public EditorSessionTest {};

TEST_F(SessionLargePicture, ATwentyThousandPixelPictureComesInReduced) {
    const int side = 20000;
    PngRows png(side, side, 0, 7874); // 200 dots per inch
    std::vector<unsigned char> row(side), same(side, 0);
    for (int x = 0; x < side; ++x)
        row[size_t(x)] = x < side / 2 ? 40 : 220;
    png.Row(0, row.data(), row.size());
    for (int y = 1; y < side; ++y)
        png.Row(2, same.data(), same.size()); // each row as the one above
    std::filesystem::create_directories(S().DocumentsFolder());
    const std::string path = S().DocumentsFolder() + "/huge.png";
    {
        std::ofstream out(path, std::ios::binary);
        const std::string& bytes = png.Finish();
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    S().Step("File > picture: the 20000-pixel PNG", [&] {
        S().OnNextDialog([&](CWnd& dialog) { filesteps::TypeNameAndOk(S(), dialog, path); });
        S().Command(filesteps::kImportPictureCommand);
    });
    CHoopdeskView* view = S().View();
    ASSERT_NE(view, nullptr);
    S().Check(!view->m_Image.IsEmpty(), "the large picture was not taken in");
    const CRect placed = view->m_Image.GetPlacedRect();
    S().Check(placed.Width() > 0 && placed.Width() == placed.Height(), "the square picture is not placed square");
}

} // namespace
