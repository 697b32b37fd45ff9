// A fuzz input read from the front: a few choice bytes first (medium, record kind, format
// versions), then the data. Choices past the end of the input read as 0, so every input, however
// short, means something.
#pragma once

#include "platform/core/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

class CFuzzInput {
public:
    CFuzzInput(const uint8_t* data, size_t size) : m_bytes(data, size) {}

    BYTE Byte() {
        if (m_bytes.empty())
            return 0;
        const BYTE b = m_bytes.front();
        m_bytes = m_bytes.subspan(1);
        return b;
    }
    // One of count choices (count > 0), as an enumeration.
    template <class E> E Choice(int count) { return E(Byte() % count); }

    std::span<const BYTE> Rest() const { return m_bytes; }
    std::string_view RestText() const {
        return {reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size()};
    }

private:
    std::span<const BYTE> m_bytes;
};

// The parts of the data before and after the first separator; the second is empty when there is
// no separator. Several files in one input are joined this way, so that mutations keep the
// files apart.
inline std::pair<std::string_view, std::string_view> SplitAt(std::string_view data, std::string_view separator) {
    const size_t at = data.find(separator);
    if (at == std::string_view::npos)
        return {data, {}};
    return {data.substr(0, at), data.substr(at + separator.size())};
}
