// A file of one of the converters' machine formats through its reader, and what the reader
// promises of a design it accepted: it becomes the seam's EXP data, and when the format's writer
// takes it again, the reader takes what the writer wrote, as the same design.
#pragma once

#include "fuzz/support/FuzzCheck.h"

#include "editor/model/io/converters/formats/MachineFormats.h"

#include <span>

template <class Read>
int FuzzMachineFormat(std::span<const BYTE> bytes, Read&& read,
                      std::optional<machineformat::Bytes> (*write)(const machineformat::Design&,
                                                                  const machineformat::WriteOptions&)) {
    const std::optional<machineformat::Design> design = read(bytes);
    if (!design)
        return 0;
    CByteArray exp;
    if (!machineformat::ExpFromRecords(design->records, exp))
        return 0;
    machineformat::WriteOptions options;
    options.name = "again";
    if (const std::optional<machineformat::Bytes> again = write(*design, options)) {
        // What is written reads back as the same design: written once more, the same file.
        const std::optional<machineformat::Design> back = read(*again);
        FUZZ_CHECK(back.has_value());
        const std::optional<machineformat::Bytes> third = write(*back, options);
        FUZZ_CHECK(third.has_value() && *third == *again);
    }
    return 0;
}
