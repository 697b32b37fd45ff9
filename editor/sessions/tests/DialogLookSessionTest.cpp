// How the file dialogs meet the user: the import dialog made larger than it opens keeps its
// buttons below its thumbnails, which show each design on white; the file dialogs of the program
// start in the program's folder of the user's documents; the pages of a design made from a
// template show the template's stitches in their preview frames.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/io/ImportDlg.h"
#include "editor/ui/text/templates/TemplateEditTextDlg.h"
#include "editor/ui/text/templates/TemplateOutputDlg.h"
#include "editor/ui/text/templates/TemplatePreview.h"
#include "editor/ui/text/templates/TemplateSelectDlg.h"
#include "editor/model/services/FrameIds.h"

#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/testing/UiTest.h"

#include <QColor>
#include <QDir>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace filesteps;

constexpr int kThumbnail = 64;

CRect InDialog(CWnd& dialog, CWnd& child, CRect rect) {
    child.ClientToScreen(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

CRect WindowInDialog(CWnd& dialog, CWnd& child) {
    CRect rect;
    child.GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

bool IsWhite(QRgb pixel) {
    return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245;
}

// The thumbnail in an item's rectangle of the picture: the 64 x 64 square near the top middle of
// the item that holds the most of its non-white pixels.
struct Thumbnail {
    CRect square;
    int designPixels = 0;
    bool whiteBorder = false;
};

Thumbnail FindThumbnail(const QImage& picture, const CRect& item) {
    Thumbnail best;
    auto nonWhite = [&](int x, int y) {
        return picture.rect().contains(x, y) && !IsWhite(picture.pixel(x, y));
    };
    const int left = item.left + (item.Width() - kThumbnail) / 2;
    for (int dx = -4; dx <= 4; ++dx)
        for (int top = item.top; top <= item.top + 12; ++top) {
            const CRect square(left + dx, top, left + dx + kThumbnail, top + kThumbnail);
            int count = 0;
            for (int y = square.top + 2; y < square.bottom - 2; ++y)
                for (int x = square.left + 2; x < square.right - 2; ++x)
                    count += nonWhite(x, y);
            if (count > best.designPixels) {
                best.square = square;
                best.designPixels = count;
            }
        }
    // The design is drawn on white: most of the square's edge is white (a design may reach it).
    int white = 0;
    for (int i = 0; i < kThumbnail; ++i) {
        const CRect& s = best.square;
        white += !nonWhite(s.left + i, s.top) + !nonWhite(s.left + i, s.bottom - 1) + !nonWhite(s.left, s.top + i) +
                 !nonWhite(s.right - 1, s.top + i);
    }
    best.whiteBorder = best.designPixels > 0 && white > 2 * kThumbnail;
    return best;
}

class SessionDialogLooks : public EditorSessionTest {};

TEST_F(SessionDialogLooks, TheImportDialogMadeLargerKeepsItsButtonsBelowWhiteThumbnails) {
    const fs::path samples = fs::path(S().DocumentsFolder()) / "Veldora NEXT";
    const fs::path folder = fs::path(S().DocumentsFolder()) / "looks";
    fs::create_directories(folder);
    std::vector<std::string> names;
    for (const char* name : {"Flower.pes", "Squares.pes", "Shape.pes", "Hello.pes"}) {
        ASSERT_TRUE(fs::is_regular_file(samples / name)) << name << " was not copied at the start";
        fs::copy_file(samples / name, folder / name);
        names.push_back(name);
    }
    CImportDlg* dialog = nullptr;
    S().Step("the import dialog on a folder of four designs", [&] { dialog = ShowImportFolder(S(), folder.string()); });
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->m_List.GetItemCount(), 4);

    CRect opened;
    dialog->GetWindowRect(&opened);
    for (const CSize grow : {CSize(0, 0), CSize(0, 220), CSize(260, 60)}) {
        const std::string size = "+" + std::to_string(grow.cx) + " x +" + std::to_string(grow.cy);
        S().Step("the import dialog's border dragged to " + size, [&] {
            // no user path: the window system's border, which the sessions' screen draws no frame for
            dialog->MoveWindow(opened.left, opened.top, opened.Width() + grow.cx, opened.Height() + grow.cy);
        });
        CRect client;
        dialog->GetClientRect(&client);
        const CRect list = WindowInDialog(*dialog, dialog->m_List);
        for (int id : {IDOK, IDCANCEL}) {
            CWnd* button = dialog->GetDlgItem(id);
            if (!S().Check(button != nullptr, "the import dialog has no button " + std::to_string(id)))
                continue;
            const CRect rect = WindowInDialog(*dialog, *button);
            CRect overlap;
            S().Check(!overlap.IntersectRect(rect, list), size + ": button " + std::to_string(id) + " lies over the list");
            S().Check(rect.bottom <= client.bottom && rect.right <= client.right,
                      size + ": button " + std::to_string(id) + " is cut off by the dialog's edge");
        }
        S().Check(list.bottom > client.bottom - 60, size + ": the list does not fill the dialog down to its buttons");

        const QImage picture = UiTest::Grab(dialog);
        QDir().mkpath(QString::fromStdString(S().OutputFolder()));
        picture.save(QString::fromStdString(S().OutputFolder() + "/import-dialog-" + std::to_string(grow.cx) + "x" +
                                            std::to_string(grow.cy) + ".png"));
        CRect listClient;
        dialog->m_List.GetClientRect(&listClient);
        const CRect shown = InDialog(*dialog, dialog->m_List, listClient);
        for (int i = 0; i < dialog->m_List.GetItemCount(); ++i) {
            CRect item;
            dialog->m_List.GetItemRect(i, &item, LVIR_BOUNDS);
            item = InDialog(*dialog, dialog->m_List, item);
            const std::string which = size + ": the thumbnail of " + names[size_t(i)];
            CRect inside;
            inside.IntersectRect(item, shown);
            if (!S().Check(inside == item, which + " is not wholly in view"))
                continue;
            const Thumbnail thumbnail = FindThumbnail(picture, item);
            S().Check(thumbnail.designPixels > 40, which + " shows no design");
            S().Check(thumbnail.whiteBorder, which + " is not white around the design");
        }
    }
    S().Step("close the import dialog", [&] { S().ClickControl(*dialog, IDCANCEL); });
    EXPECT_EQ(S().FailureCount(), 0);
}

// The dialogs of Open, Save As and Export start in the program's folder of the user's documents.
TEST_F(SessionDialogLooks, FileDialogsStartInTheDocumentsFolder) {
    const std::string expected = (fs::path(S().DocumentsFolder()) / "Veldora NEXT").string();
    // Export needs a design to write.
    S().Step("draw a rectangle", [&] {
        S().ChooseGalleryItem(FrameIds::ShapeGallery, 0);
        S().DragOnView(CPoint(600, 600), CPoint(900, 900));
    });
    for (const auto& [id, label] : {std::pair{kOpenCommand, "Open"}, std::pair{kSaveAsCommand, "Save As"},
                                    std::pair{kExportCommand, "Export"}}) {
        const UINT command = id;
        const std::string name = label;
        S().Step("the " + name + " dialog opened and cancelled", [&] {
            S().OnNextDialog([&](CWnd& dialog) {
                // The folder the dialog shows in its look-in box.
                CString folder;
                dialog.GetDlgItemText(1137, folder);
                S().Check(std::string(folder.GetString()) == expected,
                          "the " + name + " dialog starts in \"" + std::string(folder.GetString()) + "\"");
                S().ClickControl(dialog, IDCANCEL);
            });
            S().Command(command);
        });
    }
    EXPECT_EQ(S().FailureCount(), 0);
}

// The start-up wizard's fourth choice: a new design from a template.
constexpr UINT kStartUpTemplateChoice = 9258;

// The pixels of the rectangle of the dialog's picture that show thread: clearly coloured,
// neither white, grey nor black.
int ThreadPixels(CWnd& dialog, const CRect& rect) {
    const QImage picture = UiTest::Grab(&dialog);
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            if (!picture.rect().contains(x, y))
                continue;
            const QColor c = picture.pixelColor(x, y);
            count += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
        }
    return count;
}

// The texts page's preview frame, less its border.
CRect FrameOf(CWnd& dialog, int frameId) {
    CWnd* frame = dialog.GetDlgItem(frameId);
    if (!frame)
        return CRect();
    CRect rect = WindowInDialog(dialog, *frame);
    rect.DeflateRect(3, 3);
    return rect;
}

// The output page draws its preview left of its target box and above its buttons.
CRect OutputPreviewOf(CWnd& dialog) {
    CWnd* target = dialog.GetDlgItem(CTemplateOutputDlg::TargetComboId);
    CWnd* back = dialog.GetDlgItem(CTemplateOutputDlg::BackId);
    if (!target || !back)
        return CRect();
    return CRect(0, 0, WindowInDialog(dialog, *target).left, WindowInDialog(dialog, *back).top);
}

void SavePage(CEditorSession& session, CWnd& page, const std::string& name) {
    QDir().mkpath(QString::fromStdString(session.OutputFolder()));
    UiTest::Grab(&page).save(QString::fromStdString(session.OutputFolder() + "/" + name + ".png"));
}

class FirstStartTemplate : public ::testing::Test {};

// The start-up wizard's "New from a Template": the first template of the first category chosen,
// its texts page and its output page each show its stitches in their preview, Finish keeps it.
TEST_F(FirstStartTemplate, EachPageShowsTheTemplatesStitchesInItsPreview) {
    CEditorSession session("FirstStartTemplate");
    session.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    int textsPage = 0, outputPage = 0;
    session.OnNextDialog([&](CWnd& wizard) {
        session.OnNextDialog([&](CWnd& select) {
            auto* chooser = dynamic_cast<CTemplateSelectDlg*>(&select);
            if (!session.Check(chooser != nullptr, "no template chooser") ||
                !session.Check(chooser->m_List.GetItemCount() > 0, "the template chooser lists no template"))
                return;
            CRect item;
            chooser->m_List.GetItemRect(0, &item, LVIR_ICON);
            session.ClickControlAt(select, CTemplateSelectDlg::ListId, item.CenterPoint());
            session.OnNextDialog([&](CWnd& texts) {
                session.Check(dynamic_cast<CTemplateEditTextDlg*>(&texts) != nullptr, "no texts page");
                UiTest::ProcessEvents();
                textsPage = ThreadPixels(texts, FrameOf(texts, CTemplateEditTextDlg::PreviewId));
                // The stitch count the status bar shows for the same stitches: records that move
                // nothing are no stitches.
                CString count;
                texts.GetDlgItemText(CTemplateEditTextDlg::StitchCountId, count);
                const long shown = templatepreview::DesignOf(*session.Document()).m_Sew.GetShownStitchCount();
                session.Check(atol(count.GetString()) == shown, "the texts page counts " +
                                                                    std::string(count.GetString()) + " stitches of " +
                                                                    std::to_string(shown));
                // The first text chosen with the mouse and retyped from its first key.
                if (auto* page = dynamic_cast<CTemplateEditTextDlg*>(&texts)) {
                    CRect row;
                    page->m_List.GetItemRect(0, &row, LVIR_LABEL);
                    session.ClickControlAt(texts, CTemplateEditTextDlg::ListId, row.CenterPoint());
                    session.TypeToFocus("LIONS");
                    session.KeyToFocus(VK_RETURN);
                    UiTest::ProcessEvents();
                    session.Check(page->m_List.GetItemText(0, 0) == "LIONS",
                                  "the retyped text shows \"" + std::string(page->m_List.GetItemText(0, 0).GetString()) +
                                      "\"");
                }
                SavePage(session, texts, "template-texts");
                session.OnNextDialog([&](CWnd& output) {
                    session.Check(dynamic_cast<CTemplateOutputDlg*>(&output) != nullptr, "no output page");
                    UiTest::ProcessEvents();
                    outputPage = ThreadPixels(output, OutputPreviewOf(output));
                    SavePage(session, output, "template-output");
                    session.ClickControl(output, CTemplateOutputDlg::FinishId);
                });
                session.ClickControl(texts, IDOK);
            });
            session.ClickControl(select, IDOK);
        });
        session.ClickControl(wizard, kStartUpTemplateChoice);
    });
    ASSERT_TRUE(session.Start(true));
    session.Settle();
    EXPECT_GT(textsPage, 200);
    EXPECT_GT(outputPage, 200);
    EXPECT_GT(session.ObjectCount(), 0);
    // The design kept holds the retyped text.
    CObList* fields = session.Document() ? &session.Document()->GetNameDropList() : nullptr;
    auto* field = fields && !fields->IsEmpty() ? dynamic_cast<CEmbText*>(fields->GetHead()) : nullptr;
    ASSERT_NE(field, nullptr);
    std::string letters;
    for (int i = 0; i < field->GetLetterCount(); ++i)
        letters += char(field->GetLetter(i)->m_Code);
    EXPECT_EQ(letters, "LIONS");
    EXPECT_EQ(session.FailureCount(), 0);
}

} // namespace
