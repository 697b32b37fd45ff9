#pragma once
// A design file that another program wrote, for the dialogs' tests over folders on disk.
#include "charts/MExeEmb.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

// A native design file of version "0090" as another program writes it: the header fields, then
// one machine part of a single stitch in a 10 x 10 box.
inline void WriteForeignPes(const std::filesystem::path& path) {
    std::vector<BYTE> fields;
    const auto le = [&](long long value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            fields.push_back(BYTE(value >> (8 * i)));
    };
    le(1, 2);                                     // one part
    fields.insert(fields.end(), {'1', '0'});      // not the editor's marker
    fields.insert(fields.end(), {0, 0, 0, 0, 0}); // five empty strings
    fields.insert(fields.end(), {0, 0});
    le(0, 2); // not custom
    le(0, 2); // sheet
    fields.insert(fields.end(), 8, 0);
    fields.push_back(0);
    le(0, 2); // not turned
    fields.insert(fields.end(), 4, 0);
    le(0, 2);
    le(0, 2);
    fields.insert(fields.end(), 18, 0);
    le(7, 2); // a word the editor's own files leave 0

    CFile file;
    ASSERT_TRUE(file.Open(path.string().c_str(), CFile::modeCreate | CFile::modeWrite));
    std::vector<BYTE> head = {'#', 'P', 'E', 'S', '0', '0', '9', '0'};
    const long offset = long(12 + fields.size());
    for (int i = 0; i < 4; ++i)
        head.push_back(BYTE(offset >> (8 * i)));
    head.insert(head.end(), fields.begin(), fields.end());
    file.Write(head.data(), UINT(head.size()));
    CMExeEmb part;
    part.SetSewData(0, std::vector<BYTE>{0xF0, 10, 0, 10, 0, 0xE0, 0x01, 0xB0, 0x01, 1, 1, 0xFF});
    part.SetColorData(0, std::vector<BYTE>{5});
    CArchive ar(&file, CArchive::store);
    part.Serialize(ar);
    part.SerializeAdditionalColorCodes(ar);
    part.SerializeThreadLCDData(ar);
    part.SerializeRGBData(ar);
    ar << WORD(0); // no previews
    part.SerializeThreadCode(ar);
    ar.Close();
    file.Close();
}
