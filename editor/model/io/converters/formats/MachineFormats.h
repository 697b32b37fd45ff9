// The readers and writers of the six machine formats behind the converter seam, and the
// registration that links their converters into a program.
#pragma once

#include "editor/model/io/converters/formats/MachineFormat.h"

#include <memory>

namespace machineformat {

// Each format: Read gives nothing for a file it cannot read; Write nothing for a design the
// format cannot hold. The writers also take the records' summary with the design, as
// RecordsFromExp gives it (the converters' form); it must be the summary of the design's records.
namespace jef {
std::optional<Design> Read(std::span<const BYTE> file);
std::optional<Bytes> Write(const Design& design, const WriteOptions& options);
std::optional<Bytes> Write(const Design& design, const Summary& summary, const WriteOptions& options);
// The thread chart the codes 1 to 78 index (entry 0 stands for code 1).
std::span<const COLORREF> ThreadColors();
// The hoop code written for a hoop in mm; -1 for none the format establishes.
int HoopCode(int widthMm, int heightMm);
} // namespace jef

namespace sew {
// Colour blocks a file holds: its twelve code slots.
constexpr std::size_t kMaxColors = 12;
std::optional<Design> Read(std::span<const BYTE> file);
std::optional<Bytes> Write(const Design& design, const WriteOptions& options);
std::optional<Bytes> Write(const Design& design, const Summary& summary, const WriteOptions& options);
constexpr std::size_t kStitchOffset = 0x1D78;
} // namespace sew

namespace xxx {
// Colour blocks a file holds: 22 trailer slots, the last one white.
constexpr std::size_t kMaxColors = 21;
std::optional<Design> Read(std::span<const BYTE> file);
std::optional<Bytes> Write(const Design& design, const WriteOptions& options);
std::optional<Bytes> Write(const Design& design, const Summary& summary, const WriteOptions& options);
} // namespace xxx

namespace shv {
// Colour blocks a file holds: the count is one byte.
constexpr std::size_t kMaxColors = 255;
std::optional<Design> Read(std::span<const BYTE> file);
std::optional<Bytes> Write(const Design& design, const WriteOptions& options);
std::optional<Bytes> Write(const Design& design, const Summary& summary, const WriteOptions& options);
// The 43 codes' colours; codes without a public colour are marked unusable for writing.
std::span<const COLORREF> ThreadColors();
bool IsKnownCode(int code);
} // namespace shv

namespace vip {
// Colour blocks a file holds: the colours' scrambling table covers 100.
constexpr std::size_t kMaxColors = 100;
std::optional<Design> Read(std::span<const BYTE> file);
std::optional<Bytes> Write(const Design& design, const WriteOptions& options);
std::optional<Bytes> Write(const Design& design, const Summary& summary, const WriteOptions& options);
// The colour bytes (R, G, B, 0 per colour) as stored, and back.
Bytes ScrambleColors(std::span<const BYTE> plain);
Bytes UnscrambleColors(std::span<const BYTE> stored);
} // namespace vip

namespace csd {
// Colour blocks a file holds: its colour order has 14 slots.
constexpr std::size_t kMaxColors = 14;
std::optional<Design> Read(std::span<const BYTE> file);
std::optional<Bytes> Write(const Design& design, const WriteOptions& options);
std::optional<Bytes> Write(const Design& design, const Summary& summary, const WriteOptions& options);
// The whole file's bytes as stored (the kind every file seen is of: seed 0x0C, k the offset),
// and back.
Bytes Scramble(std::span<const BYTE> plain);
Bytes Unscramble(std::span<const BYTE> stored);
} // namespace csd

} // namespace machineformat

// The six converters registered by extension while the returned object lives; a program holds it
// for its whole run.
class CMachineFormatConverters {
public:
    CMachineFormatConverters();
    ~CMachineFormatConverters();
    CMachineFormatConverters(const CMachineFormatConverters&) = delete;
    CMachineFormatConverters& operator=(const CMachineFormatConverters&) = delete;

private:
    std::vector<std::unique_ptr<CDesignConverterRegistration>> m_registrations;
};
