// PackFile <source> <target>: writes the container of a file, for build steps that install
// compressed data (the system thread chart).
#include "platform/compress/Compress.h"

#include <cstdio>
#include <fstream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: PackFile <source> <target>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "PackFile: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<BYTE> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<BYTE> packed = Compress::Pack(data);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "PackFile: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
