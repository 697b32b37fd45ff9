// The allocator told to keep what a program frees for the next time it asks. A stitch generation
// builds and frees a few megabytes in many small pieces; by default the C library gives the freed
// top of the heap back to the system each time, and the next generation takes every page fault
// again, which costs more than the generation's own work. Kept, the pages are reused at once.
// Process-wide by its nature: called once by whatever owns a program's generations.
#pragma once

namespace platform {

// Freed memory up to 64 MB stays with the program; idempotent and safe from any thread.
void KeepFreedHeapForReuse();

} // namespace platform
