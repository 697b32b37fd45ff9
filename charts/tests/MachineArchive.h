// Helpers for the machine block tests: the shared archive-bytes helpers, and small code builders.
#pragma once

#include "charts/MExeEmb.h"
#include "testsupport/ArchiveBytes.h"

#include <initializer_list>
#include <vector>

namespace machinetest {

using testsupport::Append;
using testsupport::AppendText;
using testsupport::Loaded;
using testsupport::Stored;

inline std::vector<BYTE> Bytes(std::initializer_list<int> list) { return testsupport::ByteList(list); }

inline void AppendRepeated(std::vector<BYTE>& v, size_t count, BYTE b) { v.insert(v.end(), count, b); }

// A sew block's codes: the 0xF0 header, the given codes, the end code.
inline std::vector<BYTE> Codes(int width, int height, const std::vector<BYTE>& body) {
    std::vector<BYTE> v = Bytes({0xF0, width & 0xFF, width >> 8, height & 0xFF, height >> 8});
    Append(v, body);
    v.push_back(0xFF);
    return v;
}

} // namespace machinetest
