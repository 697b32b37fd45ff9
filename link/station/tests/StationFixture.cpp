/*
 * Builds the throwaway world the station tests run in: one temporary folder holds the link root
 * with its Distributor and Clip folders, the simulated machines and the fake volumes, and TearDown
 * deletes it whole. A test first lays out machines and queued designs, then builds a station from
 * Config and lets Drain poll it until its sends end. The remaining helpers read back folders,
 * lists and rows for comparison. File contents follow from the name alone, so a test can work out
 * the expected bytes again instead of storing them.
 */
#include "link/station/tests/StationFixture.h"

#include "editor/model/io/linkfolders/LinkFolders.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A status file of size bytes naming the machine in bytes 3 to 12.
std::string StatusBytes(const std::string& name, int size) {
    std::string bytes(std::size_t(size), '\0');
    // Both limits cut the name: "SIM" in 76 bytes fills bytes 3 to 5 and leaves the rest zero,
    // while a size of 5 keeps only "SI".
    for (std::size_t i = 0; i < name.size() && i < 10 && 3 + i < bytes.size(); ++i)
        bytes[3 + i] = name[i];
    return bytes;
}

// Reads the flags first and changes one bit, so the folder's other flags survive. False when the
// folder cannot be opened or either ioctl is refused.
bool SetImmutable(const fs::path& folder, bool on) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

// Root passes over permission bits, so mode 0555 would not stop it from creating files; the
// immutable flag does.
bool MakeReadOnly(const fs::path& folder) {
    if (::geteuid() != 0)
        return ::chmod(folder.c_str(), 0555) == 0;
    return SetImmutable(folder, true);
}

// The flag has to go first, since an immutable folder refuses chmod as well.
void MakeWritable(const fs::path& folder) {
    if (::geteuid() == 0)
        SetImmutable(folder, false);
    ::chmod(folder.c_str(), 0700);
}

void StationFixture::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "station-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the pattern holds the real path only after
    // this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_tmp = pattern;
    m_link = m_tmp / "Link";
    m_simulator = m_tmp / "machines";
    fs::create_directories(m_link / "Distributor");
    fs::create_directories(m_link / "Clip");
    ASSERT_EQ(::mkdir(m_simulator.c_str(), 0700), 0);
}

void StationFixture::TearDown() {
    // Entries of a folder that is still frozen cannot be deleted, so this comes before remove_all.
    for (const fs::path& folder : m_frozen)
        MakeWritable(folder);
    fs::remove_all(m_tmp);
}

fs::path StationFixture::SimulatedMachine(char letter, int statusBytes) {
    const fs::path root = m_simulator / std::string(1, letter);
    fs::create_directories(root);
    // A second call with a negative count thus takes the status file away from a machine that had
    // one.
    fs::remove(root / "M2P.DAT");
    if (statusBytes >= 0)
        WriteBytes(root / "M2P.DAT", StatusBytes("SIM", statusBytes));
    return root;
}

// The volume is only returned; a station sees it once the test adds it to m_volumes.
VolumeInfo StationFixture::MachineVolume(const std::string& folder, const std::string& name, int statusBytes) {
    const fs::path mount = m_tmp / "volumes" / folder;
    fs::create_directories(mount);
    if (statusBytes >= 0)
        WriteBytes(mount / "M2P.DAT", StatusBytes(name, statusBytes));
    VolumeInfo volume;
    volume.mount.mountPoint = mount.string();
    volume.mount.fsType = "vfat";
    volume.mount.source = "/dev/sdz1";
    volume.disk.known = true;
    volume.disk.removable = true;
    volume.disk.usb = true;
    volume.disk.vendor = "M-EMB";
    volume.disk.model = "Sewing Machine";
    return volume;
}

CStationConfig StationFixture::Config(bool simulated) {
    CStationConfig config;
    config.linkRoot = Text(m_link);
    config.simulatorFolder = simulated ? CString(m_simulator.c_str()) : CString();
    // Both lambdas read the fixture's members when called, so volumes and time changed after the
    // station is built still reach it. The fixture must outlive the station.
    config.drives = [this] { return CMountedDrives(m_volumes); };
    config.clock = [this] { return m_now; };
    return config;
}

std::string StationFixture::Contents(const std::string& name) {
    const bool block = name.size() > 4 && name.compare(name.size() - 4, 4, ".PEC") == 0;
    std::string bytes = (block ? "#PEC0001 " : "#PES0001 ") + name + "\n";
    for (int i = 0; i < 300; ++i)
        bytes += char('a' + (i * 7 + int(name.size())) % 26);
    return bytes;
}

void StationFixture::Queue(const fs::path& folder, const std::vector<std::string>& names, bool listed) {
    fs::create_directories(folder);
    CStringArray lines;
    for (const std::string& name : names) {
        WriteBytes(folder / name, Contents(name));
        lines.Add(name.c_str());
    }
    // The files are written before their lines are added. A failed assertion here leaves only this
    // helper, and the test runs on.
    if (listed)
        ASSERT_TRUE(AppendToFileList(Text(folder), lines));
}

std::vector<std::string> StationFixture::DesignsIn(const fs::path& folder) {
    CStringArray names;
    ListDesignFiles(CString((folder.string() + "/").c_str()), "*.PE?", names);
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.push_back(names[i].Std());
    // Directory order is arbitrary. Sorting is by byte, so "rose(2).PES" comes before "rose.PES".
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> StationFixture::ListOf(const fs::path& folder) {
    CStringArray names;
    ReadFileList(CString((folder.string() + "/").c_str()), names);
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.push_back(names[i].Std());
    return out;
}

// A file that cannot be opened reads as an empty string, just like an empty one.
std::string StationFixture::Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One send's end can let the next begin, so the outer loop polls again until a poll leaves nothing
// running. The 20 seconds cover all sends together and use the real clock, as m_now moves only
// when a test sets it.
void StationFixture::Drain(CLinkStation& station) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        station.Poll();
        if (!station.IsSending())
            return;
        while (station.IsSending() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            station.Poll();
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "the sends did not end";
            return;
        }
    }
}

// Rows list the latest send first; inserting each at the front turns rows c, b, a into a, b, c.
std::vector<std::string> StationFixture::SentInOrder(const CLinkStation& station) {
    std::vector<std::string> sent;
    for (const CQueueRow& row : station.Rows())
        if (row.state == ERowState::Sent)
            sent.insert(sent.begin(), row.name.Std());
    return sent;
}

// Skips sent rows, so a design queued again under a name already sent is found. Only the name is
// compared, not the folder, and the first match wins; null when none is left.
const CQueueRow* StationFixture::RowOf(const CLinkStation& station, const std::string& name) {
    for (const CQueueRow& row : station.Rows())
        if (row.name.Std() == name && row.state != ERowState::Sent)
            return &row;
    return nullptr;
}
