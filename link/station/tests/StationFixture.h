// A link root, a folder of simulated machines and fake machine volumes in one temporary folder,
// and the station over them with a clock the test sets.
#pragma once

#include "link/station/LinkStation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class StationFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Simulated machine E + n with a status file of that many bytes (none for a negative count).
    fs::path SimulatedMachine(char letter, int statusBytes);
    // A fake removable volume of a link machine named name (its status file names it).
    VolumeInfo MachineVolume(const std::string& folder, const std::string& name, int statusBytes = 76);
    CStationConfig Config(bool simulated);

    // Design files in the folder (created with contents of their own); listed ones get a line.
    void Queue(const fs::path& folder, const std::vector<std::string>& names, bool listed = true);
    static std::string Contents(const std::string& name);
    // The folder's design files, in name order.
    static std::vector<std::string> DesignsIn(const fs::path& folder);
    static std::vector<std::string> ListOf(const fs::path& folder);
    static std::string Read(const fs::path& path);
    // Polls until no send runs and none starts (at most a few seconds).
    void Drain(CLinkStation& station);
    // The names sent, in the order they went out.
    static std::vector<std::string> SentInOrder(const CLinkStation& station);
    static const CQueueRow* RowOf(const CLinkStation& station, const std::string& name);

    fs::path LinkFolder(const std::string& name) const { return m_link / name; }
    fs::path Distributor() const { return m_link / "Distributor"; }
    fs::path Clip() const { return m_link / "Clip"; }
    // The queue folder of simulated machine letter.
    fs::path SimulatedQueue(char letter) const { return m_link / ("123456789" + std::to_string(letter - 'E')); }
    CString Text(const fs::path& folder) const { return CString((folder.string() + "/").c_str()); }

    fs::path m_tmp;
    fs::path m_link;
    fs::path m_simulator;
    std::vector<VolumeInfo> m_volumes;
    std::uint64_t m_now = 10'000'000;
    std::vector<fs::path> m_frozen; // folders made read-only, given back at the end
};

// Makes a folder refuse new files, for root too (the immutable flag) when the process is root;
// false when this system cannot.
bool MakeReadOnly(const fs::path& folder);
void MakeWritable(const fs::path& folder);
