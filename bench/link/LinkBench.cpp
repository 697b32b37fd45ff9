// The link program's work each second and per design: one poll over four ready machines and 500
// queued designs (goal: under 20 ms), and one 5 MB design copied, checked and taken out of its
// queue into a local folder (goal: under 1 s).
#include "link/station/LinkStation.h"

#include "editor/model/io/linkfolders/LinkFolders.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class CScratch {
public:
    CScratch() {
        std::string pattern = (fs::temp_directory_path() / "linkbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_root = pattern;
    }
    ~CScratch() {
        if (!m_root.empty())
            fs::remove_all(m_root);
    }
    const fs::path& Root() const { return m_root; }

private:
    fs::path m_root;
};

CString Folder(const fs::path& path) {
    return CString((path.string() + "/").c_str());
}

void WriteFile(const fs::path& path, std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    std::mt19937 random(seed);
    for (char& c : bytes)
        c = char(random());
    std::ofstream(path, std::ios::binary) << bytes;
}

void QueueDesigns(const fs::path& folder, int count) {
    fs::create_directories(folder);
    CStringArray names;
    for (int i = 0; i < count; ++i) {
        const std::string name = "design" + std::to_string(i) + ".PES";
        WriteFile(folder / name, 4000, unsigned(i));
        names.Add(name.c_str());
    }
    AppendToFileList(Folder(folder), names);
}

// Four simulated machines are ready, so the Distributor's 500 designs wait for a choice: the poll
// finds the machines and reads every queue, and starts no send.
void BM_PollFourMachinesFiveHundredDesigns(benchmark::State& state) {
    CScratch scratch;
    const fs::path link = scratch.Root() / "Link";
    const fs::path machines = scratch.Root() / "machines";
    ::mkdir(machines.c_str(), 0700);
    for (char letter = 'E'; letter < 'I'; ++letter) {
        fs::create_directories(machines / std::string(1, letter));
        WriteFile(machines / std::string(1, letter) / "M2P.DAT", 76, 1);
    }
    QueueDesigns(link / "Distributor", 500);
    CStationConfig config;
    config.linkRoot = Folder(link);
    config.simulatorFolder = CString(machines.c_str());
    CLinkStation station(config);
    for (auto _ : state) {
        station.Poll();
        benchmark::DoNotOptimize(station.Rows().size());
    }
    if (station.Rows().size() != 500 || station.ReadyMachineCount() != 4 || station.IsSending())
        state.SkipWithError("the poll did not see four machines and 500 waiting designs");
}
BENCHMARK(BM_PollFourMachinesFiveHundredDesigns)->Unit(benchmark::kMillisecond);

// The same over four machine drives of the volume list.
void BM_PollFourMachineDrivesFiveHundredDesigns(benchmark::State& state) {
    CScratch scratch;
    const fs::path link = scratch.Root() / "Link";
    std::vector<VolumeInfo> volumes;
    for (int i = 0; i < 4; ++i) {
        const fs::path mount = scratch.Root() / ("drive" + std::to_string(i));
        fs::create_directories(mount);
        std::string status(76, '\0');
        status.replace(3, 5, "SEW0" + std::to_string(i));
        std::ofstream(mount / "M2P.DAT", std::ios::binary) << status;
        VolumeInfo volume;
        volume.mount.mountPoint = mount.string();
        volume.mount.fsType = "vfat";
        volume.mount.source = "/dev/sdz1";
        volume.disk.known = true;
        volume.disk.removable = true;
        volume.disk.usb = true;
        volume.disk.vendor = "M-EMB";
        volumes.push_back(volume);
    }
    QueueDesigns(link / "Distributor", 500);
    CStationConfig config;
    config.linkRoot = Folder(link);
    config.drives = [&volumes] { return CMountedDrives(volumes); };
    CLinkStation station(config);
    for (auto _ : state) {
        station.Poll();
        benchmark::DoNotOptimize(station.Rows().size());
    }
    if (station.Rows().size() != 500 || station.ReadyMachineCount() != 4 || station.IsSending())
        state.SkipWithError("the poll did not see four machines and 500 waiting designs");
}
BENCHMARK(BM_PollFourMachineDrivesFiveHundredDesigns)->Unit(benchmark::kMillisecond);

// One 5 MB design: copied into the machine's folder, written to disk, read back and compared,
// renamed, the folder written to disk, and the design moved into Clip with its line dropped.
void BM_SendFiveMegabyteDesign(benchmark::State& state) {
    CScratch scratch;
    const fs::path queue = scratch.Root() / "Link" / "SEW01";
    const fs::path clip = scratch.Root() / "Link" / "Clip";
    const fs::path machine = scratch.Root() / "machine";
    fs::create_directories(queue);
    fs::create_directories(clip);
    fs::create_directories(machine);
    WriteFile(queue / "big.PES", std::size_t(5) << 20, 7);
    const std::atomic<bool> cancel{false};
    for (auto _ : state) {
        state.PauseTiming();
        if (!fs::exists(queue / "big.PES"))
            fs::rename(clip / "big.PES", queue / "big.PES");
        fs::remove(machine / "big.PES");
        CStringArray names;
        names.Add("big.PES");
        AppendToFileList(Folder(queue), names);
        state.ResumeTiming();
        const CSendResult result = SendDesign(CSendOrder{Folder(queue), "big.PES", Folder(machine), Folder(clip)}, cancel);
        if (!result.Succeeded()) {
            state.SkipWithError("the send failed");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * (int64_t(5) << 20));
}
BENCHMARK(BM_SendFiveMegabyteDesign)->Unit(benchmark::kMillisecond);

} // namespace
