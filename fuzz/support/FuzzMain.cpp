// The main of a program that holds several fuzz targets (cmake/Suite.cmake, suite_add_fuzzer):
// it is started as fuzz-<target>, a link to it, and hands that target to libFuzzer's driver. A
// campaign, a rerun of a failing input and libFuzzer's own child processes all start it under
// the target's name, so each target runs as in a program of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#define SUITE_FUZZ_TARGET(name, run) int run(const uint8_t* data, size_t size);
#define SUITE_FUZZ_INITIALIZED_TARGET(name, run, initialize)                                                 \
    int run(const uint8_t* data, size_t size);                                                               \
    int initialize(int* argc, char*** argv);
#include "FuzzEntries.inc"
#undef SUITE_FUZZ_TARGET
#undef SUITE_FUZZ_INITIALIZED_TARGET

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv,
                                   int (*callback)(const uint8_t* data, size_t size));

namespace {

struct FuzzEntry {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
    int (*initialize)(int* argc, char*** argv);
};

#define SUITE_FUZZ_TARGET(name, run) {name, &run, nullptr},
#define SUITE_FUZZ_INITIALIZED_TARGET(name, run, initialize) {name, &run, &initialize},
constexpr FuzzEntry kFuzzEntries[] = {
#include "FuzzEntries.inc"
};
#undef SUITE_FUZZ_TARGET
#undef SUITE_FUZZ_INITIALIZED_TARGET

constexpr char kFuzzPrefix[] = "fuzz-";

} // namespace

int main(int argc, char** argv) {
    const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    const char* called = argc > 0 ? (slash ? slash + 1 : argv[0]) : "";
    const size_t prefix = sizeof kFuzzPrefix - 1;
    for (const FuzzEntry& entry : kFuzzEntries) {
        if (std::strncmp(called, kFuzzPrefix, prefix) != 0 || std::strcmp(called + prefix, entry.name) != 0)
            continue;
        if (entry.initialize && entry.initialize(&argc, &argv) != 0)
            return 1;
        return LLVMFuzzerRunDriver(&argc, &argv, entry.run);
    }
    std::fprintf(stderr, "%s: start it as one of its fuzz targets (the links beside it):", called);
    for (const FuzzEntry& entry : kFuzzEntries)
        std::fprintf(stderr, " %s%s", kFuzzPrefix, entry.name);
    std::fprintf(stderr, "\n");
    return 2;
}
