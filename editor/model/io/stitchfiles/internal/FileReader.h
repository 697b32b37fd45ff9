// Reads a file the way the stitch-file readers walk it, from the file's current position, with
// seeks, through a buffer of its own: one record at a time without a system call per record.
// File errors raise the file exception.
#pragma once

#include "platform/core/files/File.h"

#include <algorithm>
#include <cstring>
#include <vector>

class CFileReader {
public:
    explicit CFileReader(CFile& file) : m_file(file), m_base(file.GetPosition()) {}

    // Up to count bytes; fewer only at the end of the file.
    UINT Read(void* out, UINT count) {
        BYTE* to = static_cast<BYTE*>(out);
        UINT done = 0;
        while (done < count) {
            if (m_pos == m_end && !Fill())
                break;
            const UINT n = std::min<UINT>(count - done, UINT(m_end - m_pos));
            std::memcpy(to + done, m_buffer.data() + m_pos, n);
            m_pos += n;
            done += n;
        }
        return done;
    }
    bool ReadExactly(void* out, UINT count) { return Read(out, count) == count; }
    // The bytes read ahead and not yet taken, filling the buffer first when it is empty: at least
    // one unless the file has ended (available 0). They stay good until the next read or Skip.
    const BYTE* Ahead(size_t& available) {
        if (m_pos == m_end)
            Fill();
        available = m_end - m_pos;
        return m_buffer.data() + m_pos;
    }
    // Takes n of the bytes Ahead gave.
    void Skip(size_t n) { m_pos += std::min(n, m_end - m_pos); }

    ULONGLONG GetPosition() const { return m_base + m_pos; }
    void Seek(ULONGLONG position) {
        if (position >= m_base && position <= m_base + m_end) {
            m_pos = size_t(position - m_base);
            return;
        }
        m_file.Seek(LONGLONG(position), CFile::begin);
        m_base = position;
        m_pos = m_end = 0;
    }

private:
    bool Fill() {
        m_base += m_end;
        m_pos = m_end = 0;
        m_file.Seek(LONGLONG(m_base), CFile::begin);
        m_end = m_file.Read(m_buffer.data(), UINT(m_buffer.size()));
        return m_end > 0;
    }

    CFile& m_file;
    std::vector<BYTE> m_buffer = std::vector<BYTE>(1 << 16);
    ULONGLONG m_base; // file position of the buffer's first byte
    size_t m_pos = 0;
    size_t m_end = 0;
};

// Writes bytes collected in memory to a file, in pieces the file's count can take.
inline void WriteAll(CFile& file, const std::vector<BYTE>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const UINT n = UINT(std::min<size_t>(bytes.size() - done, 1u << 30));
        file.Write(bytes.data() + done, n);
        done += n;
    }
}
