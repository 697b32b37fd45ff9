// A current thread colour as the profile (a settings file the user can edit) keeps it: six
// comma-separated fields with backslash escapes. Whatever parses writes back to a text that parses
// to the same thread.
#include "fuzz/support/FuzzCheck.h"

#include "editor/model/document/HoopdeskDoc.h"

#include <cstdint>
#include <string>

int FuzzColorProfileText(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CEmbThreadCol thread;
    if (!CHoopdeskDoc::ParseColorProfileText(CString(text.c_str()), &thread))
        return 0;
    CEmbThreadCol back;
    FUZZ_CHECK(CHoopdeskDoc::ParseColorProfileText(CHoopdeskDoc::FormatColorProfileText(thread), &back));
    FUZZ_CHECK(back == thread);
    return 0;
}
