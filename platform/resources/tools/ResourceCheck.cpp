// Checks the source of a resource library before the build makes it: every string table and
// resource file must parse, every picture they name must be a readable picture, and every key a
// menu label names must be the key a key table gives its command. Prints the faults as
// "<file>:<line>: <what>" and fails when there is one.
#include "platform/resources/ResourceModules.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ResourceCheck <library folder>\n");
        return 2;
    }
    Res::Library library;
    std::vector<std::string> errors;
    const bool ok = ResourceModules::ReadFolder(QString::fromLocal8Bit(argv[1]), library, errors);
    for (const std::string& error : errors)
        std::fprintf(stderr, "%s/%s\n", argv[1], error.c_str());
    return ok ? 0 : 1;
}
