// The mounted volumes: the kernel's mount table read with its escapes and optional fields; only
// block devices with a disk file system count, network and pseudo file systems never; the
// removable flag and the bus of a volume's disk from a sys tree given by the test; a watcher that
// reports the volumes that came and went.
#include "platform/os/devices/MountWatcher.h"
#include "platform/os/devices/Volumes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Feeds the volume code mount tables and sys folders written by the tests themselves, starting
// from the four table lines below. One line at a time is parsed and judged as a volume or not. The
// sys tree test then pairs the volumes with their disks by device number, and the watcher test
// rewrites a table file and compares the reports. The numbers 8:2 and 8:17 tie these lines to the
// disks AddDisk lays out, so changing them here breaks the removable checks there.
const char* const kRoot = "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n";
const char* const kProc = "23 22 0:21 / /proc rw,nosuid - proc proc rw\n";
// The file holds \040, octal for 32, a space, so the mount point reads "/media/ann/MY STICK". Two
// optional fields stand before the lone dash here, one in the root line and none in the proc line,
// so the file system type has no fixed column.
const char* const kStick = "120 22 8:17 / /media/ann/MY\\040STICK rw,nosuid,nodev shared:60 master:3 - vfat /dev/sdb1 rw,uid=1000\n";
const char* const kShare = "121 22 0:55 / /mnt/share rw - cifs //server/designs rw,vers=3.0\n";

TEST(MountTableTest, EntriesReadWithEscapesAndOptionalFields) {
    // Seven lines go in and four entries come out: the one without fields, the one with x:y for
    // device numbers and the one with a relative mount point are dropped without ending the parse.
    // The last line has no newline and must still be read.
    const std::string text = std::string(kRoot) + kProc + "not a mount line\n" + kStick + "7 1 x:y / /bad - ext4 /dev/sdz rw\n" +
                             "8 1 8:3 / relative - ext4 /dev/sda3 rw\n" + "9 1 8:4 / /ro ro,noatime - ext4 /dev/sda4 rw";
    const std::vector<MountEntry> entries = ParseMountTable(text);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], (MountEntry{22, 8, 2, "/", "ext4", "/dev/sda2", false}));
    EXPECT_EQ(entries[1].fsType, "proc");
    EXPECT_EQ(entries[2], (MountEntry{120, 8, 17, "/media/ann/MY STICK", "vfat", "/dev/sdb1", false}));
    EXPECT_EQ(entries[3].mountPoint, "/ro");
    // The mount's own options say ro while the file system's options at the end of the line say
    // rw; the mount's own decide.
    EXPECT_TRUE(entries[3].readOnly);
}

TEST(MountTableTest, OnlyBlockDevicesWithADiskFileSystemAreVolumes) {
    struct Case {
        const char* type;
        const char* source;
        bool volume;
    };
    // Neither column is enough alone: nfs4, fuse.sshfs and squashfs stay out even with a source
    // under /dev. fuseblk counts and fuse.sshfs does not, so a match on the prefix "fuse" would be
    // wrong.
    const Case cases[] = {
        {"ext4", "/dev/sda2", true},        {"vfat", "/dev/sdb1", true},         {"exfat", "/dev/sdc1", true},
        {"fuseblk", "/dev/sdb1", true},     {"iso9660", "/dev/sr0", true},       {"nfs", "server:/export", false},
        {"nfs4", "/dev/odd", false},        {"cifs", "//server/share", false},   {"fuse.sshfs", "ann@host:", false},
        {"fuse.sshfs", "/dev/sdb1", false}, {"tmpfs", "tmpfs", false},           {"tmpfs", "/dev/shm", false},
        {"proc", "proc", false},            {"sysfs", "sysfs", false},           {"devtmpfs", "/dev", false},
        {"squashfs", "/dev/loop3", false},  {"overlay", "overlay", false},       {"9p", "/dev/host", false},
    };
    for (const Case& c : cases) {
        MountEntry entry;
        entry.fsType = c.type;
        entry.source = c.source;
        entry.mountPoint = "/m";
        EXPECT_EQ(IsVolumeMount(entry), c.volume) << c.type << " " << c.source;
    }
}

// Builds a small sys tree in a temporary folder, so that the disk flags can be read without real
// hardware.
class SysTreeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string Root() const { return m_dir.path().toStdString() + "/sys"; }
    // A disk as the kernel lays it out: its folder under devices, a link in block/ and one in
    // dev/block/ for the disk and each partition.
    void AddDisk(const std::string& busPath, const std::string& name, int major, int firstMinor, bool removable,
                 int partitions, const std::string& vendor = {}, const std::string& revision = {}) {
        const fs::path disk = fs::path(Root()) / "devices" / busPath / "block" / name;
        fs::create_directories(disk / "device");
        // Only the disk's folder gets this file, so a partition's flag has to be looked up in the
        // folder above it.
        std::ofstream(disk / "removable") << (removable ? "1\n" : "0\n");
        // The vendor is padded with spaces and the test expects "M-EMB", so the reader has to trim
        // it. An empty argument writes no file, which must read as an empty text.
        if (!vendor.empty())
            std::ofstream(disk / "device" / "vendor") << vendor << "   \n";
        if (!revision.empty())
            std::ofstream(disk / "device" / "rev") << revision << "\n";
        fs::create_directories(fs::path(Root()) / "block");
        fs::create_directories(fs::path(Root()) / "dev" / "block");
        // A relative link resolves from the folder that holds it, so each target is computed from
        // there: in block/ it becomes ../devices/ and so on. The link folders must exist before
        // this step.
        fs::create_symlink(fs::relative(disk, fs::path(Root()) / "block"), fs::path(Root()) / "block" / name);
        fs::create_symlink(fs::relative(disk, fs::path(Root()) / "dev" / "block"),
                           fs::path(Root()) / "dev" / "block" / (std::to_string(major) + ":" + std::to_string(firstMinor)));
        // Partition p takes the minor number firstMinor + p: sdb at 8:16 gives sdb1 8:17, and sda
        // at 8:0 gives sda2 8:2, the devices of the stick and root lines.
        for (int p = 1; p <= partitions; ++p) {
            const fs::path part = disk / (name + std::to_string(p));
            fs::create_directories(part);
            std::ofstream(part / "partition") << p << "\n";
            fs::create_symlink(fs::relative(part, fs::path(Root()) / "dev" / "block"),
                               fs::path(Root()) / "dev" / "block" / (std::to_string(major) + ":" + std::to_string(firstMinor + p)));
        }
    }

    QTemporaryDir m_dir;
};

TEST_F(SysTreeTest, TheRemovableFlagIsThatOfTheVolumesDisk) {
    AddDisk("pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host6/target6:0:0/6:0:0:0", "sdb", 8, 16, true, 1, "M-EMB", "1.00");
    // The stick's serial number sits with its USB device, above the interface and the disk.
    std::ofstream(fs::path(Root()) / "devices/pci0000:00/0000:00:14.0/usb1/1-2/serial") << "A1B2C3\n";
    AddDisk("pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0", "sda", 8, 0, false, 2);
    // A serial number outside the devices folder is never taken.
    std::ofstream(fs::path(Root()) / "serial") << "outside\n";
    struct Case {
        int major, minor;
        bool known, removable, usb;
        const char* vendor;
        const char* revision;
        const char* serial;
    };
    // The stick's serial is found by climbing from the disk to the USB device. For 8:2 the same
    // climb meets no serial below devices and must stop there, or it would return "outside" from
    // the root of the tree.
    const Case cases[] = {
        {8, 17, true, true, true, "M-EMB", "1.00", "A1B2C3"}, // a partition answers for its disk
        {8, 16, true, true, true, "M-EMB", "1.00", "A1B2C3"},
        {8, 2, true, false, false, "", "", ""},
        {8, 99, false, false, false, "", "", ""},   // not in the tree
    };
    for (const Case& c : cases) {
        const DiskFlags flags = ReadDiskFlags(Root(), std::uint32_t(c.major), std::uint32_t(c.minor));
        EXPECT_EQ(flags.known, c.known) << c.major << ":" << c.minor;
        EXPECT_EQ(flags.removable, c.removable) << c.major << ":" << c.minor;
        EXPECT_EQ(flags.usb, c.usb) << c.major << ":" << c.minor;
        EXPECT_EQ(flags.vendor, c.vendor) << c.major << ":" << c.minor;
        EXPECT_EQ(flags.revision, c.revision) << c.major << ":" << c.minor;
        EXPECT_EQ(flags.serial, c.serial) << c.major << ":" << c.minor;
    }

    const std::string table = m_dir.path().toStdString() + "/mountinfo";
    std::ofstream(table) << kRoot << kProc << kStick << kShare;
    // Of the four lines proc and the share drop out; the two volumes keep the table's order, each
    // with the flags of its own disk.
    const std::vector<VolumeInfo> volumes = MountedVolumes({table, Root()});
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].mount.source, "/dev/sda2");
    EXPECT_FALSE(volumes[0].disk.removable);
    EXPECT_EQ(volumes[1].mount.mountPoint, "/media/ann/MY STICK");
    EXPECT_TRUE(volumes[1].disk.removable);
    EXPECT_TRUE(volumes[1].disk.usb);
}

TEST(MountWatcherTest, AVolumeThatComesAndGoesIsReportedOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string table = dir.path().toStdString() + "/mountinfo";
    // The temporary stream closes at the end of the statement, so the whole table is on disk
    // before the watcher reads it.
    std::ofstream(table) << kRoot << kProc;
    // Declared before the watcher, so it outlives the callback that appends to it. Each pair holds
    // the volumes that arrived, then those removed.
    std::vector<std::pair<std::vector<MountEntry>, std::vector<MountEntry>>> reports;
    MountWatcher watcher(table, [&](const auto& arrived, const auto& removed) { reports.emplace_back(arrived, removed); });
    EXPECT_EQ(watcher.Volumes().size(), 1u);

    // A share and a pseudo file system are no volumes: nothing to report.
    std::ofstream(table) << kRoot << kProc << kShare << "30 22 0:40 / /run/x rw - tmpfs tmpfs rw\n";
    watcher.Rescan();
    // Rescan reports before it returns, so this can be checked at once. The root volume, there
    // from the start, was not reported as arrived either.
    EXPECT_TRUE(reports.empty());

    std::ofstream(table) << kRoot << kProc << kStick;
    watcher.Rescan();
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].first.size(), 1u);
    EXPECT_EQ(reports[0].first[0].source, "/dev/sdb1");
    // The share and the tmpfs left the table in this same step, yet only volumes are compared, so
    // nothing counts as removed.
    EXPECT_TRUE(reports[0].second.empty());
    watcher.Rescan();
    EXPECT_EQ(reports.size(), 1u);

    // The watcher sees the file change without being asked.
    std::ofstream(table) << kRoot << kProc;
    QElapsedTimer clock;
    clock.start();
    // No event loop runs in a test, so events are pumped by hand until the second report comes;
    // after five seconds the loop gives up and the size check below fails.
    while (reports.size() < 2 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[1].first.empty());
    ASSERT_EQ(reports[1].second.size(), 1u);
    EXPECT_EQ(reports[1].second[0].mountPoint, "/media/ann/MY STICK");
}

} // namespace
