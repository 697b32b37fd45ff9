/*
 * Checks how mounted volumes are sorted into drive kinds and which of them count as embroidery
 * machines. The tests describe volumes by hand, with mount points in a temporary tree, so no real
 * device is needed; only the status file M2P.DAT and the folders are real. The disk's texts, the
 * volume label and the size of the status file decide together, with 76 bytes as the least size
 * that counts. Later tests use a simulator folder, where access rights decide what is accepted,
 * and read machine names out of the status bytes.
 */
#include "editor/model/io/drives/MachineDrives.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Fake volumes whose mount points are folders of a temporary tree.
class MachineDrivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "drives-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }

    // A removable volume named name; status < 0 writes no status file, else one of that size.
    VolumeInfo Volume(const std::string& name, const std::string& vendor, const std::string& model,
                      const std::string& label, int status, bool usb = false) {
        // Each name gets a folder of its own, so a status file written for one volume is not seen
        // by another as long as the names differ.
        const fs::path mount = m_root / name;
        fs::create_directories(mount);
        if (status >= 0)
            WriteStatus(mount / "M2P.DAT", std::string(std::size_t(status), 'x'));
        // The defaults describe a known, removable disk with a plain file system. Tests for other
        // kinds change single fields of the result.
        VolumeInfo volume;
        volume.mount.mountPoint = mount.string();
        volume.mount.fsType = "vfat";
        volume.mount.source = "/dev/sdz1";
        volume.label = label;
        volume.disk.known = true;
        volume.disk.removable = true;
        volume.disk.usb = usb;
        volume.disk.vendor = vendor;
        volume.disk.model = model;
        return volume;
    }
    // The unnamed stream closes at the end of the statement, so the file has its full size before
    // the code under test looks at it.
    static void WriteStatus(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Builds the text without creating the folder, so a name that was not passed to Volume gives a
    // root that is no drive.
    CString RootOf(const std::string& name) const { return CString(((m_root / name).string() + "/").c_str()); }

    fs::path m_root;
};

struct KindCase {
    const char* vendor;
    const char* model;
    const char* label;
    int status; // bytes of the status file, -1 for none
    bool usb;
    int kind;
};

TEST_F(MachineDrivesTest, KindsOfRemovableDrives) {
    // The rows come in pairs around a limit: M-EMB with 75 bytes is a machine, with 76 a ready
    // one. With the label LINK6243 and a plain vendor, 76 bytes make it ready, but 75 leave it an
    // ordinary removable drive.
    const KindCase cases[] = {
        {"Generic", "Flash", "", -1, false, DRIVE_KIND_REMOVABLE},
        {"USB", "Flash", "", -1, false, DRIVE_KIND_USB},
        {"Generic", "USB DISK", "", -1, false, DRIVE_KIND_USB},
        {"Generic", "Flash", "", -1, true, DRIVE_KIND_USB},
        {"Morvane", "USB RAM Disk", "", 76, false, DRIVE_KIND_MACHINE},
        {"M-EMB", "Card", "", -1, false, DRIVE_KIND_MACHINE},
        {"M-EMB", "Card", "", 75, false, DRIVE_KIND_MACHINE},
        {"M-EMB", "Card", "", 76, false, DRIVE_KIND_MACHINE_READY},
        {"M-EMB", "Card", "", 5000, true, DRIVE_KIND_MACHINE_READY},
        {"Other", "Sewing Machine", "", 76, false, DRIVE_KIND_MACHINE}, // only the vendor makes it ready
        {"m-emb", "Card", "", 76, false, DRIVE_KIND_REMOVABLE},         // texts keep their case
        {"Generic", "Flash", "SEW6243", 76, false, DRIVE_KIND_MACHINE},
        {"Generic", "Flash", "LINK6243", 76, false, DRIVE_KIND_MACHINE_READY},
        {"Generic", "Flash", "LINK6243", 75, false, DRIVE_KIND_REMOVABLE},
        {"USB", "Flash", "LINK6243", -1, false, DRIVE_KIND_USB},
    };
    int n = 0;
    for (const KindCase& c : cases) {
        // The running number gives each row a fresh folder; with a shared one, a row without a
        // status file would find the file of an earlier row.
        const std::string name = "v" + std::to_string(n++);
        const CMountedDrives drives({Volume(name, c.vendor, c.model, c.label, c.status, c.usb)});
        EXPECT_EQ(GetDriveKind(drives, RootOf(name)), c.kind) << c.vendor << "/" << c.model << "/" << c.label << "/" << c.status;
        // The search must agree with the direct lookup when it is given the root of a single
        // drive.
        EXPECT_EQ(FindMachineDrives(drives, RootOf(name), TRUE), c.kind);
    }
}

TEST_F(MachineDrivesTest, KindsOfOtherDrives) {
    // The status file is long enough for a machine, yet a disk that is not removable stays fixed.
    VolumeInfo fixed = Volume("fixed", "ATA", "Disk", "", 76);
    fixed.disk.removable = false;
    VolumeInfo unknown = Volume("unknown", "M-EMB", "Card", "LINK6243", 76);
    // Vendor, label and status file all point to a machine here, but they count for nothing while
    // the disk is not known.
    unknown.disk.known = false;
    VolumeInfo cd = Volume("cd", "", "", "", -1);
    // The file system type alone marks a CD and the source device alone a RAM disk; both volumes
    // still say that their disk is removable.
    cd.mount.fsType = "iso9660";
    VolumeInfo ram = Volume("ram", "", "", "", -1);
    ram.mount.source = "/dev/ram0";
    const CMountedDrives drives({fixed, unknown, cd, ram});
    EXPECT_EQ(GetDriveKind(drives, RootOf("fixed")), DRIVE_KIND_FIXED);
    EXPECT_EQ(GetDriveKind(drives, RootOf("unknown")), DRIVE_KIND_FIXED);
    EXPECT_EQ(GetDriveKind(drives, RootOf("cd")), DRIVE_KIND_CDROM);
    EXPECT_EQ(GetDriveKind(drives, RootOf("ram")), DRIVE_KIND_RAMDISK);
    // Found with or without the trailing separator; a folder that is no volume is none.
    EXPECT_EQ(GetDriveKind(drives, CString((m_root / "cd").c_str())), DRIVE_KIND_CDROM);
    EXPECT_EQ(GetDriveKind(drives, RootOf("nowhere")), DRIVE_KIND_NONE);
    EXPECT_EQ(GetDriveKind(drives, ""), DRIVE_KIND_NONE);
}

TEST_F(MachineDrivesTest, StorageIdentityCarriesTheDisksTexts) {
    // The five texts and flags differ from each other, so two outputs swapped by mistake would
    // show.
    VolumeInfo stick = Volume("stick", "M-EMB", "Sewing Machine", "", 76, true);
    stick.disk.revision = "1.00";
    stick.disk.serial = "A1B2C3";
    VolumeInfo unknown = Volume("unknown", "M-EMB", "Card", "", 76);
    unknown.disk.known = false;
    const CMountedDrives drives({stick, unknown});
    StorageDeviceInfo info;
    ASSERT_TRUE(GetStorageDeviceInfo(drives, RootOf("stick"), info));
    EXPECT_EQ(info.vendorId, CString("M-EMB"));
    EXPECT_EQ(info.productId, CString("Sewing Machine"));
    EXPECT_EQ(info.productRevision, CString("1.00"));
    EXPECT_EQ(info.serialNumber, CString("A1B2C3"));
    EXPECT_TRUE(info.removable);
    EXPECT_TRUE(info.usb);
    CString vendor, product, serial;
    ASSERT_TRUE(GetStorageDeviceIds(drives, RootOf("stick"), vendor, product, serial));
    EXPECT_EQ(serial, CString("A1B2C3"));
    // An unknown disk has no identity to give, so the call fails although the volume is mounted
    // and has a vendor text.
    EXPECT_FALSE(GetStorageDeviceInfo(drives, RootOf("unknown"), info));
    EXPECT_FALSE(GetStorageDeviceInfo(drives, RootOf("nowhere"), info));
}

TEST_F(MachineDrivesTest, ListedMachines) {
    // Traced through: short has 75 bytes and drops out, both matches by vendor and by label, plain
    // matches neither, label matches by its label and fifth by its vendor. That makes 2 + 1 + 1 =
    // 4 entries.
    const CMountedDrives drives({
        Volume("short", "M-EMB", "Card", "", 75),
        Volume("both", "M-EMB", "Card", "LINK6243", 76),
        Volume("plain", "Generic", "Flash", "", 76),
        Volume("label", "Generic", "Flash", "LINK6243", 100),
        Volume("fifth", "M-EMB", "Card", "", 76),
    });
    CStringArray roots;
    roots.Add("stale");
    // The drive found both ways is listed twice, and the one after the fourth is left out.
    ASSERT_EQ(ListMachineDrives(drives, roots), 4);
    EXPECT_EQ(roots[0], RootOf("both"));
    EXPECT_EQ(roots[1], RootOf("both"));
    EXPECT_EQ(roots[2], RootOf("label"));
    EXPECT_EQ(roots[3], RootOf("fifth"));
    // Five ready machines, each found one way only, so the limit of four cuts off m5.
    const CMountedDrives five({Volume("m1", "M-EMB", "C", "", 76), Volume("m2", "M-EMB", "C", "", 76),
                               Volume("m3", "M-EMB", "C", "", 76), Volume("m4", "M-EMB", "C", "", 76),
                               Volume("m5", "M-EMB", "C", "", 76)});
    EXPECT_EQ(FindLinkMachineDrive(five, roots, FALSE), 4);
    EXPECT_EQ(roots[3], RootOf("m4"));
}

TEST_F(MachineDrivesTest, SimulatedMachinesAreLetterFoldersOfAPrivateFolder) {
    const fs::path base = m_root / "sim";
    const CString baseText((base.string() + "/").c_str());
    // With no folder named there is no simulator. A named folder that does not exist yet is
    // created by the next call, closed to other users.
    EXPECT_FALSE(IsMachineSimulatorRunning(""));
    ASSERT_TRUE(IsMachineSimulatorRunning(baseText));
    struct stat info {};
    ASSERT_EQ(::stat(base.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    CStringArray roots;
    // No machine is found yet, as no letter folder holds a status file, but the letter folders E
    // to N must exist after this call.
    EXPECT_EQ(IsMachineDrive(10, baseText, roots, FALSE), 0);
    for (char letter = 'E'; letter <= 'N'; ++letter) {
        ASSERT_EQ(::stat((base / std::string(1, letter)).c_str(), &info), 0) << letter;
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    // G is written before E to show that the results follow the letters and not the order of
    // writing. F is one byte short and drops out; E with 80 bytes shows that longer files count.
    WriteStatus(base / "G" / "M2P.DAT", std::string(76, 'x'));
    WriteStatus(base / "F" / "M2P.DAT", std::string(75, 'x'));
    WriteStatus(base / "E" / "M2P.DAT", std::string(80, 'x'));
    ASSERT_EQ(ListSimulatedMachineDrives(10, baseText, roots), 2);
    EXPECT_EQ(roots[0], baseText + "E/");
    EXPECT_EQ(roots[1], baseText + "G/");
    // Two folders qualify, but a first argument of 1 gives only one root.
    EXPECT_EQ(ListSimulatedMachineDrives(1, baseText, roots), 1);
    // A folder others may write could carry planted machines.
    ::chmod(base.c_str(), 0777);
    EXPECT_FALSE(IsLinkProgramRunning(baseText));
}

// Below the simulator folder, "Removable/<label>/" are USB disks and "Machines/<label>/" machines
// mounted as drives; only the user's own closed folders count, and the letter machines are none.
TEST_F(MachineDrivesTest, TheSimulatorFolderStandsInForRemovableDrivesAndMachineDrives) {
    const fs::path base = m_root / "sim";
    // This text has no slash at the end, unlike in the letter folder test, so both forms of the
    // simulator folder are covered.
    const CString baseText(base.string().c_str());
    // Asking for the volumes of a folder that does not exist gives an empty list.
    EXPECT_TRUE(SimulatedVolumes(baseText).empty());
    ASSERT_TRUE(IsMachineSimulatorRunning(baseText));
    WriteStatus(base / "E" / "M2P.DAT", std::string(76, 'x'));
    for (const char* folder : {"Removable/STICK", "Removable/CARD", "Machines/SEW", "Machines/open", "Removable/.hidden"})
        fs::create_directories(base / folder);
    // create_directories sets rights by the process's umask, so the folders that should count are
    // closed explicitly, parents included.
    for (const char* folder : {"Removable", "Machines", "Removable/STICK", "Removable/CARD", "Machines/SEW"})
        ::chmod((base / folder).c_str(), 0700);
    ::chmod((base / "Machines/open").c_str(), 0777);
    // The link leads to a folder that counts by itself, but it must not lend a second drive.
    fs::create_directory_symlink(base / "Removable/STICK", base / "Removable/LINKED");
    // A status file on a machine drive makes no link machine of it.
    WriteStatus(base / "Machines/SEW/M2P.DAT", std::string(76, 'x'));

    // Starting from no drives, whatever is listed comes from the simulator folder.
    const CMountedDrives drives = WithSimulatedVolumes(CMountedDrives(), baseText);
    std::vector<std::pair<std::string, int>> seen;
    for (const VolumeInfo& volume : drives.Volumes())
        seen.emplace_back(volume.label, GetDriveKind(drives, DriveRootOf(volume)));
    // STICK was created before CARD, so the order is by name within a folder, with Removable ahead
    // of Machines. The open folder, the hidden one and the link are missing.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{
                        {"CARD", DRIVE_KIND_USB}, {"STICK", DRIVE_KIND_USB}, {"SEW", DRIVE_KIND_MACHINE}}));
    EXPECT_EQ(DriveRootOf(drives.Volumes()[0]), baseText + "/Removable/CARD/");
    // Nothing of them is a link machine drive.
    CStringArray roots;
    EXPECT_EQ(ListMachineDrives(drives, roots), 0);
    // The drives given come first and stay.
    const CMountedDrives both = WithSimulatedVolumes(CMountedDrives({Volume("stick", "Generic", "Flash", "MINE", -1, true)}), baseText);
    // One given drive and the three simulated ones.
    ASSERT_EQ(both.Volumes().size(), 4u);
    EXPECT_EQ(both.Volumes()[0].label, "MINE");
    // A "Removable" folder others may write lends no drives, nor does a simulator folder so.
    ::chmod((base / "Removable").c_str(), 0777);
    // CARD and STICK drop out with their parent, while SEW stays, since each of the two parents is
    // judged by itself.
    EXPECT_EQ(SimulatedVolumes(baseText).size(), 1u);
    ::chmod(base.c_str(), 0777);
    EXPECT_TRUE(SimulatedVolumes(baseText).empty());
    EXPECT_TRUE(SimulatedVolumes("").empty());
}

TEST_F(MachineDrivesTest, StatusFilesThatAreNoRegularFileAreRefused) {
    const fs::path dir = m_root / "d";
    // The status name is taken by a folder here, so finding the name is not enough.
    fs::create_directories(dir / "M2P.DAT");
    EXPECT_FALSE(ReadMachineStatus(CString((dir / "M2P.DAT").c_str())));
    const fs::path fifo = m_root / "fifo";
    // A blocking open of a fifo for reading waits for a writer. None comes here, so a reader that
    // opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(ReadMachineStatus(CString(fifo.c_str())));
    EXPECT_FALSE(ReadMachineStatus(CString((m_root / "missing").c_str())));
}

TEST_F(MachineDrivesTest, MachineNamesComeOutClean) {
    struct NameCase {
        std::string field; // bytes 3 to 12
        const char* name;
    };
    // The lengths are given because the fields hold zero bytes, where a plain literal would end.
    // The name stops at the first zero byte; slashes, backslashes and control characters are
    // dropped, and a name of dots alone becomes empty. Ten characters without a zero byte fill the
    // field and are all kept.
    const NameCase cases[] = {
        {std::string("Emb-1000\0\0", 10), "Emb-1000"},
        {std::string("ab/c\x01" "d\\e\x7f" "f\xe9", 10), "abcdef"},
        {std::string("..\0xxxxxxx", 10), ""},
        {std::string("../..\0xxxx", 10), ""},
        {"0123456789", "0123456789"},
        {std::string("\0abcdefghi", 10), ""},
    };
    for (const NameCase& c : cases) {
        // 3 bytes before the field, 10 in it and 63 after it make 76, the least size that gives a
        // name; the pop_back below takes it to 75.
        std::string status = "abc" + c.field + std::string(63, 'z');
        ASSERT_EQ(status.size(), 76u);
        EXPECT_EQ(MachineNameFromStatus(reinterpret_cast<const BYTE*>(status.data()), status.size()), c.name);
        status.pop_back();
        EXPECT_EQ(MachineNameFromStatus(reinterpret_cast<const BYTE*>(status.data()), status.size()), "");
    }
    const CMountedDrives drives({Volume("m", "M-EMB", "Card", "", -1)});
    WriteStatus(m_root / "m" / "M2P.DAT", "abcRose/../x" + std::string(64, 'z'));
    // Bytes 3 to 12 are Rose/../x and the first z. Dropping the two slashes leaves Rose..xz; dots
    // inside a longer name stay, as without a separator they lead nowhere.
    EXPECT_EQ(ReadM2PFile(RootOf("m")), "Rose..xz");
    EXPECT_EQ(GetMachineName(RootOf("nowhere")), "");
}

} // namespace
