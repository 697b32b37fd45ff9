/*
 * Runs the template output dialog modally against a scripted host and checks which targets it
 * lists, which pictures it draws beside them, which buttons it enables and what it asks the host
 * to do. A test sets the host's flags and volumes, opens the dialog through templatetest::Run,
 * acts inside the callback, then reads the log of calls the host kept. The fixture gives a running
 * test its own temporary folder whose subfolders stand for mounted drives, so saves to a drive
 * land in real files. Item indexes in the target list depend on the host's flags, because a target
 * that is not offered shifts those after it.
 */
#include "TemplateTestSupport.h"

#include "editor/ui/text/templates/TemplateOutputDlg.h"

#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/testing/UiTest.h"

#include <QImage>

#include <algorithm>
#include "platform/ui/messages/Messages.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Creates the folder as well as describing it, since the dialog looks for existing files there and
// a save writes into it. The removable flag sets both the removable and the usb property; the
// remaining disk fields are the same for each volume.
VolumeInfo OutputVolume(const std::string& mountPoint, const std::string& label, bool removable) {
    std::filesystem::create_directories(mountPoint);
    VolumeInfo volume;
    volume.mount.mountPoint = mountPoint;
    volume.mount.fsType = "vfat";
    volume.mount.source = "/dev/sdz1";
    volume.label = label;
    volume.disk.known = true;
    volume.disk.removable = removable;
    volume.disk.usb = removable;
    volume.disk.vendor = "Generic";
    volume.disk.model = "Flash";
    return volume;
}

// Answers the dialog from plain fields and logs the actions in order. The yes/no questions are not
// logged, so a test can compare the whole log with the exact actions it expects.
class CScriptedOutputHost : public ITemplateOutputHost {
public:
    // Built anew from volumes on each call, which lets a test swap the drives while the dialog is
    // open and then refresh.
    CMountedDrives Drives() override { return CMountedDrives(volumes); }
    BOOL PartnerBrand() override { return FALSE; }
    BOOL FindSimulatedLinkMachines() override { return linkMachines; }
    BOOL CardRefused() override { return cardRefused; }
    BOOL LinkRefused() override { return linkRefused; }
    BOOL WriteToCard() override {
        calls.push_back("card");
        return cardWritten;
    }
    BOOL SendToLink(const CString& name) override {
        calls.push_back("link " + name.Std());
        return TRUE;
    }
    BOOL SaveCopyAs(const CString& path) override {
        calls.push_back("save " + path.Std());
        // Only a successful save leaves a file behind; a scripted failure logs the call and writes
        // nothing.
        if (saves)
            std::ofstream(path.Std()) << "design";
        return saves;
    }
    BOOL AskExistingFile(CWnd*, const CString& name, int& choice) override {
        calls.push_back("ask " + name.Std());
        // The choice is filled in even when the answer is FALSE, so a cancelled question can still
        // carry choice 0. The dialog must look at the return value before the choice.
        choice = answer;
        return confirmed;
    }
    void FinishDesign() override { calls.push_back("finish"); }
    void DrawPreview(CDC*, const CRect&) override {}

    std::vector<VolumeInfo> volumes;
    BOOL linkMachines = FALSE, cardRefused = FALSE, linkRefused = FALSE, cardWritten = TRUE, saves = TRUE;
    BOOL confirmed = TRUE;
    int answer = 0;
    std::vector<std::string> calls;
};

class TemplateOutputDialog : public ::testing::Test {
protected:
    void SetUp() override {
        templatetest::UseEditorResources();
        // The test's name is part of the path, which keeps the tests of this fixture out of each
        // other's folders.
        m_dir =
            std::filesystem::temp_directory_path() /
            ("templateout-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since a leftover file would bring
        // up the question about existing files.
        std::filesystem::remove_all(m_dir);
        // Stick without a label, sewing machine known by its label, and a fixed disk. The fixed
        // disk appears in no expected list, and the unlabelled stick shows string 9317 instead of
        // a label.
        host.volumes = {OutputVolume(Stick(), "", true),
                        OutputVolume((m_dir / "machine").string(), "SEW6243", true),
                        OutputVolume((m_dir / "disk").string(), "DATA", false)};
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    std::string Stick() const { return (m_dir / "stick").string(); }
    static std::vector<std::string> Targets(CTemplateOutputDlg& dialog) {
        // The combo box exists only while the dialog's window does, so this helper and those below
        // belong inside the callback given to Run.
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(CTemplateOutputDlg::TargetComboId));
        std::vector<std::string> texts;
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            texts.emplace_back(text.GetString());
        }
        return texts;
    }
    static void Choose(CTemplateOutputDlg& dialog, int index) {
        static_cast<CComboBox*>(dialog.GetDlgItem(CTemplateOutputDlg::TargetComboId))->SetCurSel(index);
    }
    static bool Enabled(CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    std::filesystem::path m_dir;
    CScriptedOutputHost host;
};

} // namespace

TEST_F(TemplateOutputDialog, TargetsAreTheCardTheLinkProgramAndTheRemovableAndMachineDrives) {
    const std::string card = AfxLoadString(9313).GetString();
    const std::string link = AfxLoadString(9314).GetString();
    const std::string stick = "[" + Stick() + "/] " + AfxLoadString(9317).GetString();
    const std::string machine = "[" + (m_dir / "machine").string() + "/] " + AfxLoadString(9315).GetString();
    // The card is listed unless refused; the link program needs both a found machine and no
    // refusal. In the last case linkMachines is TRUE but linkRefused is too, which leaves card,
    // stick and machine.
    struct Case {
        BOOL linkMachines, cardRefused, linkRefused;
        std::vector<std::string> targets;
    } cases[] = {
        {FALSE, FALSE, FALSE, {card, stick, machine}},
        {TRUE, FALSE, FALSE, {card, link, stick, machine}},
        {TRUE, TRUE, FALSE, {link, stick, machine}}, // hoop 19 or cutwork lines, card side
        {TRUE, FALSE, TRUE, {card, stick, machine}}, // a custom page
    };
    for (const Case& c : cases) {
        host.linkMachines = c.linkMachines;
        host.cardRefused = c.cardRefused;
        host.linkRefused = c.linkRefused;
        CTemplateOutputDlg dialog(nullptr, host);
        templatetest::Run(dialog, [&] {
            EXPECT_EQ(Targets(dialog), c.targets);
            // With a target present, writing is possible at once, while OK waits for an output
            // that succeeded.
            EXPECT_TRUE(Enabled(dialog, CTemplateOutputDlg::OutputId));
            EXPECT_FALSE(Enabled(dialog, IDOK));
            return false;
        });
    }
    // Drives that come and go show up on a refresh.
    host.volumes.clear();
    CTemplateOutputDlg dialog(nullptr, host);
    // The loop left cardRefused FALSE, so the list is empty only if the dialog asks the host when
    // it opens, not in its constructor.
    host.cardRefused = TRUE;
    host.linkMachines = FALSE;
    templatetest::Run(dialog, [&] {
        EXPECT_TRUE(Targets(dialog).empty());
        EXPECT_FALSE(Enabled(dialog, CTemplateOutputDlg::OutputId));
        // Why gives the string number of the reason a control is greyed, and 0 for a control that
        // is enabled.
        EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(CTemplateOutputDlg::OutputId)), 9787u)
            << "a greyed Write says why";
        // A label of its own replaces the general text: this stick reads MINE after its path,
        // where the unlabelled one showed string 9317.
        host.volumes = {OutputVolume(Stick(), "MINE", true)};
        dialog.RefreshTargets();
        EXPECT_EQ(Targets(dialog), std::vector<std::string>{"[" + Stick() + "/] MINE"});
        EXPECT_TRUE(Enabled(dialog, CTemplateOutputDlg::OutputId));
        EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(CTemplateOutputDlg::OutputId)), 0u);
        return false;
    });
}

// The target list is drawn by the dialog: each target shows its own picture beside its text, and
// the painted list shows it.
TEST_F(TemplateOutputDialog, EachTargetShowsItsPicture) {
    // Needed for all four kinds of target to be in the list; otherwise the link program and its
    // picture are missing.
    host.linkMachines = TRUE;
    CTemplateOutputDlg dialog(nullptr, host);
    templatetest::Run(dialog, [&] {
        CBitmapPickerCombo& combo = dialog.m_TargetCombo;
        // The handle must lead back to the member itself, which shows that the member is attached
        // to the control and does the drawing.
        EXPECT_EQ(&combo, CWnd::FromHandle(dialog.GetDlgItem(CTemplateOutputDlg::TargetComboId)->GetSafeHwnd()));
        const DWORD style = combo.GetStyle();
        EXPECT_TRUE(style & CBS_OWNERDRAWFIXED);
        // An owner-drawn combo box keeps its texts only with this style. Without it GetLBText
        // could not return the target names.
        EXPECT_TRUE(style & CBS_HASSTRINGS);
        // The card, the link program, the stick and the machine, in that order.
        const UINT pictures[] = {CTemplateOutputDlg::CardBitmap, CTemplateOutputDlg::LinkBitmap,
                                 CTemplateOutputDlg::DriveBitmap, CTemplateOutputDlg::MachineBitmap};
        EXPECT_EQ(combo.GetCount(), 4);
        // The failed count check above does not stop the test, so the second bound keeps i inside
        // pictures.
        for (int i = 0; i < combo.GetCount() && i < 4; ++i) {
            auto* shown = static_cast<CBitmap*>(combo.GetItemDataPtr(i));
            CBitmap expected;
            const bool loaded = expected.LoadBitmap(pictures[i]) != FALSE;
            const QImage* a = shown && shown->GetSafeHandle() ? BitmapImage(*shown) : nullptr;
            const QImage* b = loaded ? BitmapImage(expected) : nullptr;
            EXPECT_TRUE(a && b) << i;
            // Both sides are converted to one format, so the comparison is about pixels and not
            // about how each bitmap is stored.
            if (a && b)
                EXPECT_EQ(a->convertToFormat(QImage::Format_RGB32), b->convertToFormat(QImage::Format_RGB32)) << i;
        }
        EXPECT_EQ(combo.GetLargestHeight(), 24);
        // The selection field, painted, holds the card writer's picture at its left.
        const QImage field = UiTest::Grab(&combo).convertToFormat(QImage::Format_RGB32);
        auto* card = static_cast<CBitmap*>(combo.GetItemDataPtr(0));
        // Leaves before a null picture is used; returning false still has Run close the dialog.
        if (!card || !BitmapImage(*card))
            return false;
        const QImage picture = BitmapImage(*card)->convertToFormat(QImage::Format_RGB32);
        // The picture's inked pixels, found in the field at the offset where most of them match.
        int inked = 0, same = 0;
        // The mask drops the alpha byte, so a pixel counts as inked when its colour is anything
        // but white.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                inked += (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        // Tries each height at which the picture fits, but only the first ten columns, which is
        // what ties the picture to the left side. A picture 16 high in a field 24 high would be
        // tried at dy 0 to 8.
        for (int dy = 0; dy + picture.height() <= field.height(); ++dy)
            for (int dx = 0; dx < 10 && dx + picture.width() <= field.width(); ++dx) {
                int matched = 0;
                // White pixels are skipped, so the field's background behind the picture may have
                // another colour.
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        if ((picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF &&
                            field.pixel(dx + x, dy + y) == picture.pixel(x, y))
                            ++matched;
                same = std::max(same, matched);
            }
        // Without a minimum, a nearly blank picture would make the next check mean little.
        EXPECT_GT(inked, 20);
        // Integer arithmetic: with 100 inked pixels the limit is 90, so at least 91 must match at
        // one offset.
        EXPECT_GT(same, inked * 9 / 10);
        return false;
    });
}

// The simulator folder's removable disk and machine drive are targets, each with its picture.
TEST_F(TemplateOutputDialog, TheSimulatorFoldersDrivesAreTargetsWithTheirPictures) {
    const std::filesystem::path machines = m_dir / "machines";
    // Parents come before their children, and the empty entry is the machines folder itself.
    // Replacing the permissions gives each folder owner-only access whatever the process's umask
    // produced.
    for (const char* folder : {"", "/Removable", "/Removable/STICK", "/Machines", "/Machines/SEW"}) {
        std::filesystem::create_directories(machines.string() + folder);
        std::filesystem::permissions(machines.string() + folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }
    // Replaces the volumes from SetUp, so only the simulated drives can follow the card. The stick
    // takes its folder's name as label, while SEW is shown with the machine text.
    host.volumes = SimulatedVolumes(machines.string().c_str());
    CTemplateOutputDlg dialog(nullptr, host);
    templatetest::Run(dialog, [&] {
        const std::string stick = "[" + (machines / "Removable/STICK").string() + "/] STICK";
        const std::string sew = "[" + (machines / "Machines/SEW").string() + "/] " + AfxLoadString(9315).GetString();
        EXPECT_EQ(Targets(dialog), (std::vector<std::string>{AfxLoadString(9313).GetString(), stick, sew}));
        CBitmapPickerCombo& combo = dialog.m_TargetCombo;
        // Starts at 1 because item 0 is the card.
        for (int i = 1; i < 3 && i < combo.GetCount(); ++i) {
            CBitmap expected;
            expected.LoadBitmap(i == 1 ? CTemplateOutputDlg::DriveBitmap : CTemplateOutputDlg::MachineBitmap);
            auto* shown = static_cast<CBitmap*>(combo.GetItemDataPtr(i));
            const QImage* a = shown ? BitmapImage(*shown) : nullptr;
            const QImage* b = BitmapImage(expected);
            EXPECT_TRUE(a && b && a->convertToFormat(QImage::Format_RGB32) == b->convertToFormat(QImage::Format_RGB32))
                << i;
        }
        return false;
    });
}

TEST_F(TemplateOutputDialog, OkIsPossibleOnlyAfterAnOutputSucceeded) {
    // Collects the message boxes of the whole test, so the count checked after the loop covers all
    // four cases.
    UiTest::MessageBoxes boxes;
    struct Case {
        int target; // 0 card, 2 the stick
        BOOL cardWritten, saves;
        bool ok;
    } cases[] = {
        {0, FALSE, TRUE, false}, {0, TRUE, TRUE, true}, {2, TRUE, FALSE, false}, {2, TRUE, TRUE, true}};
    // Puts the link program at index 1 and thereby the stick at index 2.
    host.linkMachines = TRUE;
    for (const Case& c : cases) {
        host.cardWritten = c.cardWritten;
        host.saves = c.saves;
        host.calls.clear();
        // A successful save leaves Name Tag.pes on the stick. Emptying it for each case keeps the
        // existing-file question out of the log.
        std::filesystem::remove_all(Stick());
        std::filesystem::create_directories(Stick());
        CTemplateOutputDlg dialog(nullptr, host);
        dialog.m_strTemplatePath = "/library/Sample/Name Tag.pes";
        templatetest::Run(dialog, [&] {
            Choose(dialog, c.target);
            dialog.OnOutput();
            EXPECT_EQ(Enabled(dialog, IDOK), c.ok) << c.target << " " << c.cardWritten << " " << c.saves;
            // Greyed, Next Design says why.
            EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK)), c.ok ? 0u : 9786u) << c.target;
            return false;
        });
        if (c.target == 2) {
            // Only the file name is taken from the template's path; the folder is the drive's.
            EXPECT_EQ(host.calls, std::vector<std::string>{"save " + Stick() + "/Name Tag.pes"});
        }
    }
    // One message: the successful save to the drive.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    // The failed save and both card cases added no box of their own.
    EXPECT_EQ(boxes.Texts()[0], AfxLoadString(9325));

    host.calls.clear();
    CTemplateOutputDlg dialog(nullptr, host);
    dialog.m_strTemplatePath = "/library/Sample/Name Tag.pes";
    templatetest::Run(dialog, [&] {
        Choose(dialog, 1);
        dialog.OnOutput();
        EXPECT_TRUE(Enabled(dialog, IDOK));
        return false;
    });
    // The link program is handed the bare file name, without the library's path.
    EXPECT_EQ(host.calls, std::vector<std::string>{"link Name Tag.pes"});
}

TEST_F(TemplateOutputDialog, AnExistingFileIsOverwrittenOrWrittenUnderANewNameAsTheUserChooses) {
    UiTest::MessageBoxes boxes;
    // Choice 0 overwrites, 2 saves under a new name and 1 writes nothing; a question answered
    // FALSE writes nothing whatever the choice. The new name is not fixed here, so choice 2 is
    // checked by its prefix below.
    struct Case {
        BOOL confirmed;
        int choice;
        const char* saved; // null: nothing written
    } cases[] = {{TRUE, 0, "tag.pes"}, {TRUE, 2, nullptr}, {TRUE, 1, nullptr}, {FALSE, 0, nullptr}};
    for (const Case& c : cases) {
        std::filesystem::remove_all(Stick());
        std::filesystem::create_directories(Stick());
        // This file is what makes the dialog ask.
        std::ofstream(Stick() + "/tag.pes") << "older";
        host.confirmed = c.confirmed;
        host.answer = c.choice;
        host.calls.clear();
        CTemplateOutputDlg dialog(nullptr, host);
        dialog.m_strTemplatePath = "/library/Sample/tag.pes";
        templatetest::Run(dialog, [&] {
            // No link machines are set in this test, so the stick is at index 1 here and not at 2.
            Choose(dialog, 1);
            dialog.OnOutput();
            return false;
        });
        ASSERT_GE(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0], "ask tag.pes");
        if (c.saved)
            EXPECT_EQ(host.calls,
                      (std::vector<std::string>{"ask tag.pes", "save " + Stick() + "/" + c.saved}));
        else if (c.choice == 2 && c.confirmed) {
            ASSERT_EQ(host.calls.size(), 2u);
            EXPECT_NE(host.calls[1], "save " + Stick() + "/tag.pes");
            // rfind from position 0 is a starts-with test: a name such as tag2.pes would pass, and
            // the check before it rules out tag.pes itself.
            EXPECT_EQ(host.calls[1].rfind("save " + Stick() + "/tag", 0), 0u);
        } else {
            EXPECT_EQ(host.calls.size(), 1u) << c.choice;
        }
    }
}

TEST_F(TemplateOutputDialog, TheDialogsCodesAreOkBackAndFinish) {
    struct Case {
        int button;
        INT_PTR code;
        bool finished;
    } cases[] = {{IDOK, IDOK, false},
                 {CTemplateOutputDlg::BackId, 1182, false},
                 {CTemplateOutputDlg::FinishId, 9274, true},
                 {IDCANCEL, IDCANCEL, false}};
    for (const Case& c : cases) {
        host.calls.clear();
        CTemplateOutputDlg dialog(nullptr, host);
        const INT_PTR code = templatetest::Run(dialog, [&] {
            // The command goes straight to the dialog, so IDOK ends it even though nothing was
            // output and its button is greyed. The dialog closes itself, hence the callback
            // returns true and Run adds no Cancel.
            dialog.SendMessage(WM_COMMAND, WPARAM(c.button), 0);
            return true;
        });
        EXPECT_EQ(code, c.code) << c.button;
        // The empty check must come first, because back() on an empty vector is undefined.
        EXPECT_EQ(!host.calls.empty() && host.calls.back() == "finish", c.finished) << c.button;
    }
}
