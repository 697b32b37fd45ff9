// The font check of a name: which names the text's font cannot sew, for embroidery fonts (the
// letters their files hold) and TrueType faces (the character sets they are installed with), and
// the grid cell it marks through the dialog.
#include "editor/ui/dialogs/namedrop/tests/NameDropSupport.h"

#include "editor/ui/dialogs/namedrop/NameDropFontCheck.h"
#include "editor/ui/dialogs/namedrop/NameDropListCtrl.h"

#include "editor/model/fonts/FontCatalogue.h"
#include "shared/letters/FontFile.h"
#include "shared/letters/TTFontList.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using namespace namedroptest;
namespace fs = std::filesystem;

// A name drop host that answers the font check with the real check over the test's fonts.
class CFontCheckingHost : public CRecordingNameDropHost {
public:
    CFontCheckingHost(const CFontCatalogue& catalogue, CTTFontList& faces)
        : m_Catalogue(catalogue), m_Faces(faces) {}
    BOOL HasUnsewableChar(CEmbText& text, const std::u16string& name) override {
        return ::HasUnsewableChar(text, name, m_Catalogue, m_Faces);
    }

private:
    const CFontCatalogue& m_Catalogue;
    CTTFontList& m_Faces;
};

LOGFONTA FontCheckFace(const char* name, BYTE charSet) {
    LOGFONTA font{};
    std::snprintf(font.lfFaceName, LF_FACESIZE, "%s", name);
    font.lfCharSet = charSet;
    return font;
}

// A built-in font 1 with 'A', 'n', 'B', 'o', 'b' and a space, and a user font (id 600) with 'A'
// only; the faces "Western" (ANSI) and "Eastern" (ANSI and Shift-JIS) installed.
struct NameDropFontCheck : NameDropDoc {
    NameDropFontCheck() {
        dir = fs::temp_directory_path() / ("namedrop-fontcheck-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "install" / "Font");
        fs::create_directories(dir / "user" / "MyFont");
        const COneLetter shape = lettertest::ShapeH();
        std::vector<fontfile::Letter> builtIn;
        for (const WORD code : {WORD('A'), WORD('n'), WORD('B'), WORD('o'), WORD('b'), WORD(' ')})
            builtIn.push_back({code, &shape});
        Write(dir / "install" / "Font" / "vgfnt002Sans.vg1", fontfile::Kind::BuiltIn, builtIn);
        Write(dir / "user" / "MyFont" / "Mine.vgf", fontfile::Kind::User, {{WORD('A'), &shape}});
        catalogue.Build(CString((dir / "install").string().c_str()),
                        CString((dir / "user").string().c_str()));
        faces.AddFont(FontCheckFace("Western", ANSI_CHARSET));
        faces.AddFont(FontCheckFace("Eastern", ANSI_CHARSET));
        faces.AddFont(FontCheckFace("Eastern", SHIFTJIS_CHARSET));
    }
    ~NameDropFontCheck() override { fs::remove_all(dir); }

    static void Write(const fs::path& path, fontfile::Kind kind,
                      const std::vector<fontfile::Letter>& letters) {
        const std::vector<BYTE> bytes = fontfile::MakeFontFileBytes(kind, fontfile::Revision{}, letters);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // A plain text of two letters in the font (a face name for TrueType, of that character set).
    std::unique_ptr<CEmbNText> TextIn(int font, const char* face = "", BYTE charSet = ANSI_CHARSET) {
        CLetterList letters;
        for (const WORD code : {WORD('A'), WORD('n')}) {
            if (font == fontid::TrueType) {
                auto letter = std::make_unique<lettertest::TestTrueTypeLetter>();
                letter->SetFaceName(face);
                letter->m_Face.lfCharSet = charSet;
                letter->m_Code = code;
                letters.push_back(std::move(letter));
            } else {
                letters.push_back(lettertest::FontLetter(font, code, 200, lettertest::ShapeH(), 5));
            }
        }
        return std::make_unique<CEmbNText>(design.services, std::move(letters), CLineStarts{}, 1000, 1000, 10,
                                           100, 0, FALSE, 0, 0, TRUE, FALSE, 1, 1);
    }

    fs::path dir;
    CFontCatalogue catalogue;
    CTTFontList faces{CTTFontList::Source::Empty};
};

TEST_F(NameDropFontCheck, ANameFailsOnTheFirstCharacterItsFontCannotSew) {
    struct Case {
        int font;
        const char* face;
        BYTE charSet;
        std::u16string name;
        BOOL unsewable;
    };
    const Case cases[] = {
        // built-in font: its letters pass, a missing letter fails wherever it stands
        {1, "", 0, u"Bob", FALSE},
        {1, "", 0, u"Ann Bob", FALSE},
        {1, "", 0, u"Bo\r\rb", FALSE}, // line breaks are no letters
        {1, "", 0, u"", FALSE},
        {1, "", 0, u"Zob", TRUE},
        {1, "", 0, u"BobZ", TRUE},
        {1, "", 0, u"Bo\u00E9", TRUE},
        // user font: only its own letter
        {600, "", 0, u"AAA", FALSE},
        {600, "", 0, u"An", TRUE},
        // a font without a file entry sews nothing
        {7, "", 0, u"A", TRUE},
        // TrueType: a character some character set of the face writes passes
        {fontid::TrueType, "Western", ANSI_CHARSET, u"Caf\u00E9 Bob", FALSE},
        {fontid::TrueType, "Western", ANSI_CHARSET, u"Bob\u4E00", TRUE},
        {fontid::TrueType, "Eastern", ANSI_CHARSET, u"Bob\u4E00", FALSE},
        {fontid::TrueType, "Eastern", ANSI_CHARSET, u"\u05D0", TRUE}, // Hebrew: in no set of the face
        {fontid::TrueType, "Missing", ANSI_CHARSET, u"A", TRUE},      // a face not installed writes nothing
        {fontid::TrueType, "Western", SYMBOL_CHARSET, u"\u4E00", FALSE}, // a symbol face takes any code
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CEmbNText> text = TextIn(c.font, c.face, c.charSet);
        EXPECT_EQ(HasUnsewableChar(*text, c.name, catalogue, faces), c.unsewable)
            << c.font << " " << c.face << " " << std::string(c.name.begin(), c.name.end());
    }
}

TEST_F(NameDropFontCheck, TheGridCellOfANameTheFontCannotSewIsMarked) {
    static HINSTANCE library = LoadLibrary("deskres.dll");
    ASSERT_NE(library, nullptr);
    AfxSetResourceHandle(library);

    CEmbNText& text = AddNameText("Ann", {u"Ann", u"Bob", u"Zed"});
    OrderAroundStubs(text);
    CFontCheckingHost host(catalogue, faces);
    auto dialog = std::make_unique<CNameDropListDlg>(nullptr, doc, host);
    ASSERT_TRUE(dialog->Create(CNameDropListDlg::IDD, nullptr));
    for (const auto& [row, failed] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 0}}) {
        dialog->m_list.m_nCheckRow = row;
        dialog->m_list.m_nCheckCol = 1;
        dialog->m_list.m_bCheckFailed = -1;
        dialog->SendMessage(WM_COMMAND, CNameDropListCtrl::CheckCellCommand, 0);
        EXPECT_EQ(dialog->m_list.m_bCheckFailed, failed) << row;
    }

    // As drawn: only the row of the name the font cannot sew shows red.
    dialog->ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    const QImage shown = UiTest::Grab(&dialog->m_list);
    for (const auto& [row, red] : {std::pair{0, false}, std::pair{1, false}, std::pair{2, true}}) {
        CRect rect;
        ASSERT_TRUE(dialog->m_list.GetItemRect(row, &rect, LVIR_BOUNDS)) << row;
        int redPixels = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                redPixels += shown.valid(x, y) && shown.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        EXPECT_EQ(redPixels > 0, red) << row;
    }
    dialog->DestroyWindow();
    AfxSetResourceHandle(AfxGetInstanceHandle());
}

} // namespace
