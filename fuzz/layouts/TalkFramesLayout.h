// The talk-frames target's input: one choice byte, the size of the pieces in which the bytes
// arrive (as reads off a socket cut them), then the bytes a peer sent.
#pragma once

#include <cstddef>

namespace TalkFramesLayout {

// The piece size of a choice byte: 1 to 256 bytes.
constexpr std::size_t PieceSize(unsigned char choice) {
    return std::size_t(choice) + 1;
}

} // namespace TalkFramesLayout
