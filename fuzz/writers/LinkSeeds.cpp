// Seeds of the link folders' readers: lists written by AppendToFileList, and machine status files
// (written by the machines, so composed here in their layout: the name at bytes 3 to 12).
#include "fuzz/writers/Seeds.h"

#include "fuzz/support/TempFolder.h"

#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/model/io/drives/MachineDrives.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

SeedList MachineStatusSeeds() {
    SeedList seeds;
    SeedBytes ready = TextBytes("\x01\x02\x03" "Emb 1000\0\0");
    ready.resize(MachineStatusMinBytes, 0x20);
    seeds.push_back({"ready", ready});
    SeedBytes shortStatus = ready;
    shortStatus.pop_back();
    seeds.push_back({"short", shortStatus});
    return seeds;
}

SeedList FileListSeeds() {
    SeedList seeds;
    const std::string folder = fuzzfolder::Path() + "/seed-list";
    std::filesystem::create_directories(folder);
    CStringArray names;
    names.Add("rose.pes");
    names.Add("tulip(2).pes");
    names.Add("rose.pes");
    AppendToFileList(CString(folder.c_str()) + "/", names);
    std::ifstream in(folder + "/FileList.txt", std::ios::binary);
    seeds.push_back({"list", SeedBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    std::filesystem::remove_all(folder);
    return seeds;
}
