// PngRows: writes a PNG row by row into memory, for pictures far larger than a QImage holds (the
// reduced reading's tests, benchmarks and sessions). Each row is given with its filter type as
// the file holds it (0 none, 2 the row above added); the rows are deflated as they come. Header
// only, over zlib: the test or benchmark links ZLIB::ZLIB.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class PngRows {
public:
    // colour: 0 grey, 2 red-green-blue, 6 with alpha; depth 8. dotsPerMetre 0 writes no pHYs.
    PngRows(int width, int height, int colour, int dotsPerMetre = 0, int level = 1) {
        static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        m_bytes.assign(reinterpret_cast<const char*>(signature), 8);
        unsigned char header[13];
        Put32(header, std::uint32_t(width));
        Put32(header + 4, std::uint32_t(height));
        header[8] = 8;
        header[9] = std::uint8_t(colour);
        header[10] = header[11] = header[12] = 0;
        Chunk("IHDR", header, 13);
        if (dotsPerMetre > 0) {
            unsigned char density[9];
            Put32(density, std::uint32_t(dotsPerMetre));
            Put32(density + 4, std::uint32_t(dotsPerMetre));
            density[8] = 1;
            Chunk("pHYs", density, 9);
        }
        deflateInit(&m_stream, level);
        m_out.resize(1 << 20);
    }
    ~PngRows() { deflateEnd(&m_stream); }
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // One row of samples (width x channels bytes) with its filter byte.
    void Row(int filter, const unsigned char* samples, size_t length) {
        const unsigned char type = std::uint8_t(filter);
        Deflate(&type, 1, Z_NO_FLUSH);
        Deflate(samples, length, Z_NO_FLUSH);
    }
    // The end of the rows: the rest of the stream and the end chunk. The file's bytes.
    const std::string& Finish() {
        Deflate(nullptr, 0, Z_FINISH);
        FlushData();
        Chunk("IEND", nullptr, 0);
        return m_bytes;
    }

private:
    static void Put32(unsigned char* p, std::uint32_t v) {
        p[0] = std::uint8_t(v >> 24);
        p[1] = std::uint8_t(v >> 16);
        p[2] = std::uint8_t(v >> 8);
        p[3] = std::uint8_t(v);
    }
    void Chunk(const char* type, const unsigned char* body, size_t length) {
        unsigned char head[8];
        Put32(head, std::uint32_t(length));
        std::memcpy(head + 4, type, 4);
        m_bytes.append(reinterpret_cast<const char*>(head), 8);
        if (length)
            m_bytes.append(reinterpret_cast<const char*>(body), length);
        uLong crc = crc32(0, head + 4, 4);
        if (length)
            crc = crc32(crc, body, uInt(length));
        unsigned char tail[4];
        Put32(tail, std::uint32_t(crc));
        m_bytes.append(reinterpret_cast<const char*>(tail), 4);
    }
    void Deflate(const unsigned char* data, size_t length, int flush) {
        m_stream.next_in = const_cast<Bytef*>(data);
        m_stream.avail_in = uInt(length);
        do {
            m_stream.next_out = m_out.data() + m_nFilled;
            m_stream.avail_out = uInt(m_out.size() - m_nFilled);
            const int result = deflate(&m_stream, flush);
            m_nFilled = m_out.size() - m_stream.avail_out;
            if (m_nFilled == m_out.size())
                FlushData();
            if (result == Z_STREAM_END)
                break;
        } while (m_stream.avail_in > 0 || (flush == Z_FINISH) || m_stream.avail_out == 0);
    }
    void FlushData() {
        if (m_nFilled)
            Chunk("IDAT", m_out.data(), m_nFilled);
        m_nFilled = 0;
    }

    std::string m_bytes;
    z_stream m_stream{};
    std::vector<unsigned char> m_out;
    size_t m_nFilled = 0;
};
