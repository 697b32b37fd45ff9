// Storing an object into bytes and loading it back, for the byte-exact archive tests.
#pragma once

#include "platform/core/Archive.h"
#include "platform/core/MemFile.h"

#include <vector>

template <class T> std::vector<BYTE> StoreBytes(T& object) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

template <class T> void LoadBytes(T& object, const std::vector<BYTE>& bytes) {
    CMemFile file;
    file.Write(bytes.data(), UINT(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}
