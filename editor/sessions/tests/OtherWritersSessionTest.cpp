// Files as other programs write them, opened in the editor as a user opens them (File > Open, the
// path typed into the dialog): the status bar shows each design's size and its stitches, those of
// the file's records; and a design of more colours than SEW files hold, exported to SEW, is
// refused with a message that names the colours and the limit.
#include "editor/model/io/tests/OtherWritersFiles.h"
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/ui/ribbon/RibbonStatusBar.h"

#include <QDir>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace otherwriterssession {

namespace fs = std::filesystem;
using namespace filesteps;
using namespace otherwriters;

// The sizes and stitch count the status bar shows: "Design: 8.4 mm x 6.1 mm   Stitches: 13".
struct Shown {
    // Until a number is read, each value is -1. The lowest size the test accepts for a box without
    // extent is -0.05, so an unread size fails its check and can't pass for an empty design.
    double width = -1, height = -1;
    int stitches = -1;
};
// Reads the size from the first digit on and the count after the last colon, so the labels'
// wording doesn't matter. From "Design: 8.4 mm x 6.1 mm   Stitches: 13" come 8.4, 6.1 and 13. Text
// without a digit gives -1 for all three.
Shown ParseStatus(const std::string& text) {
    Shown shown;
    const std::size_t number = text.find_first_of("0123456789");
    if (number == std::string::npos)
        return shown;
    // The units are read only to step over them and are not compared; the caller takes both
    // numbers as millimetres. The limit of 15 characters leaves room for the closing null.
    char unit[16] = {}, unit2[16] = {};
    // With fewer than four conversions the width may already be filled, so a fresh Shown is
    // returned and not the half-read one.
    if (std::sscanf(text.c_str() + number, "%lf %15s x %lf %15s", &shown.width, unit, &shown.height, unit2) != 4)
        return Shown{};
    const std::size_t count = text.rfind(':');
    if (count != std::string::npos)
        std::sscanf(text.c_str() + count + 1, "%d", &shown.stitches);
    return shown;
}

// The stream is a temporary: it is flushed and closed at the end of the statement, so the file is
// complete on disk before a dialog opens it. Binary mode keeps line-end bytes in the design data
// unchanged.
void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class OtherWritersSession : public EditorSessionTest {};

TEST_F(OtherWritersSession, EachFileOpensWholeAndThirteenColoursAreTooManyForSew) {
    const std::string folder = S().DocumentsFolder() + "/others";
    QDir().mkpath(QString::fromStdString(folder));
    for (const File& file : Files()) {
        const std::string path = folder + "/" + file.name;
        WriteFile(path, file.bytes);
        S().Step("open " + file.name + " through File > Open", [&] { OpenThroughDialog(S(), path); });
        S().Check(S().ObjectCount() == 1, file.name + " did not open as a design of its stitches");
        // Two boxes bound the size: the smaller spans the needle points alone, the larger also the
        // ends of jumps. The status bar may show any size between them.
        const std::vector<CPoint> needles = FileNeedlePoints(file.records);
        std::vector<CPoint> reached = needles;
        for (const CPoint& p : FileJumpEnds(file.records))
            reached.push_back(p);
        const CSize least = NeedleBox(needles).Size(), most = NeedleBox(reached).Size();
        S().Step("read the status bar of " + file.name, [&] {
            const std::string status = S().Frame()->GetStatusBar().GetInformation().GetString();
            const Shown shown = ParseStatus(status);
            S().Check(shown.stitches == FileShownStitches(file.records),
                      file.name + ": the status bar shows \"" + status + "\", the file has " +
                          std::to_string(FileShownStitches(file.records)) + " stitches");
            // The boxes are in tenths of a millimetre, and 0.05 is half of the last digit shown.
            // With boxes 84 and 90 wide, widths from 8.35 to 9.05 pass.
            S().Check(shown.width >= least.cx / 10.0 - 0.05 && shown.width <= most.cx / 10.0 + 0.05 &&
                          shown.height >= least.cy / 10.0 - 0.05 && shown.height <= most.cy / 10.0 + 0.05,
                      file.name + ": the status bar shows \"" + status + "\", the file's needle points span " +
                          std::to_string(least.cx) + " x " + std::to_string(least.cy));
        });
        // The answer is set up ahead of the question, which comes when the next design is opened
        // over this one.
        S().AnswerMessage("Save changes", IDNO);
    }

    // Thirteen colours: one more than SEW files hold.
    std::vector<Rec> blocks;
    std::vector<COLORREF> colors;
    for (int b = 0; b < 13; ++b) {
        // The colour change goes between blocks, so thirteen blocks hold twelve changes.
        if (b > 0)
            blocks.push_back(Cc());
        blocks.push_back(St(20, 0));
        blocks.push_back(St(0, 20));
        blocks.push_back(St(-20, 0));
        blocks.push_back(Jp(40, 15));
        // The red value differs from block to block, so no two colours are equal, and all values
        // stay within a byte: block 12 gets RGB(228, 27, 140).
        colors.push_back(RGB(19 * b, 255 - 19 * b, (97 * b) % 256));
    }
    const std::string many = folder + "/many.vip";
    WriteFile(many, *mf::vip::Write(DesignOf(blocks, colors), {}));
    S().Step("open the design of thirteen colours", [&] { OpenThroughDialog(S(), many); });
    S().Check(S().ObjectCount() == 1, "the design of thirteen colours did not open");
    // Empties the list of messages, so that the one taken after the export can only be the
    // export's own.
    S().TakeMessages();
    S().AnswerMessage("SEW files hold at most 12", IDOK);
    const std::vector<std::string> formats = OfferedTypes(S(), kExportCommand);
    // The place of SEW in the offered list is also the line chosen in the export dialog. If there
    // is none, -1 stops the test before that choice.
    const int sew = [&] {
        for (std::size_t f = 0; f < formats.size(); ++f)
            if (formats[f].find("SEW") != std::string::npos)
                return int(f);
        return -1;
    }();
    ASSERT_GE(sew, 0) << "the export dialog offers no SEW";
    S().Step("export it as SEW", [&] {
        S().OnNextDialog([&](CWnd& dialog) { ChooseTypeAndName(S(), dialog, sew, folder + "/many"); });
        S().Command(kExportCommand);
    });
    const std::vector<std::string> told = S().TakeMessages();
    // The size is tested first, so told[0] is not touched when no message came. The failure text
    // is built even when the check passes and needs its own test for an empty list.
    S().Check(told.size() == 1 && told[0].find("13 colours") != std::string::npos &&
                  told[0].find("SEW files hold at most 12") != std::string::npos,
              "the refusal does not name its cause: " + (told.empty() ? std::string("no message") : told[0]));
    S().Check(!fs::exists(folder + "/many.SEW"), "a SEW file was written");
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace otherwriterssession
