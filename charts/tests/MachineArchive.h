// Helpers for the machine block tests: bytes through an archive in memory, and small code builders.
#pragma once

#include "charts/MExeEmb.h"
#include "platform/core/Archive.h"
#include "platform/core/MemFile.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace machinetest {

inline std::vector<BYTE> Bytes(std::initializer_list<int> list) {
    std::vector<BYTE> v;
    for (int b : list)
        v.push_back(BYTE(b));
    return v;
}

inline void Append(std::vector<BYTE>& v, const std::vector<BYTE>& more) { v.insert(v.end(), more.begin(), more.end()); }

inline void AppendText(std::vector<BYTE>& v, const std::string& text) { v.insert(v.end(), text.begin(), text.end()); }

inline void AppendRepeated(std::vector<BYTE>& v, size_t count, BYTE b) { v.insert(v.end(), count, b); }

// What write(ar) stores.
template <class Write>
std::vector<BYTE> Stored(Write&& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Runs read(ar) over the bytes; returns how many bytes it left unread.
template <class Read>
size_t Loaded(const std::vector<BYTE>& bytes, Read&& read) {
    CMemFile file;
    file.Write(bytes.data(), UINT(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    read(ar);
    return size_t(ar.GetRemaining());
}

// A sew block's codes: the 0xF0 header, the given codes, the end code.
inline std::vector<BYTE> Codes(int width, int height, const std::vector<BYTE>& body) {
    std::vector<BYTE> v = Bytes({0xF0, width & 0xFF, width >> 8, height & 0xFF, height >> 8});
    Append(v, body);
    v.push_back(0xFF);
    return v;
}

} // namespace machinetest
