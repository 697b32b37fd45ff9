// The framework's document strings (the file dialogs' titles, the untitled document's name) at
// the numbers every program's resource library gives them: where a library holds one of 61440 to
// 61446, it means what the window layer takes it for, and the layer's own text is the same.
#include "platform/framework/Ids.h"
#include "platform/ui/resources/Resources.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// What the window layer reads at each number of the range; a number it does not use holds no text.
const std::map<UINT, std::string>& LayerTexts() {
    static const std::map<UINT, std::string> texts{
        {AFX_IDS_OPENFILE, "Open"},
        {AFX_IDS_SAVEFILE, "Save As"},
        {AFX_IDS_SAVEFILECOPY, "Save Copy As"},
        {AFX_IDS_UNTITLED, "Untitled"},
    };
    return texts;
}

TEST(FrameworkStrings, TheNumbersAreTheLibrariesOwn) {
    EXPECT_EQ(AFX_IDS_OPENFILE, 61440u);
    EXPECT_EQ(AFX_IDS_SAVEFILE, 61441u);
    EXPECT_EQ(AFX_IDS_UNTITLED, 61443u);
    // Without a library the layer's own texts answer.
    for (const auto& [id, text] : LayerTexts())
        EXPECT_EQ(std::string(AfxLoadString(id).GetString()), text) << id;
}

TEST(FrameworkStrings, EveryLibraryAgreesWithTheLayer) {
    for (const char* name : {"deskres", "forgeres", "vaultres", "glyphres", "smithres", "castres"}) {
        HINSTANCE library = LoadLibrary(name);
        ASSERT_NE(library, nullptr) << name;
        for (UINT id = 61440; id <= 61446; ++id) {
            char text[256] = {};
            const int length = LoadString(library, id, text, sizeof text);
            const auto layer = LayerTexts().find(id);
            if (layer == LayerTexts().end()) {
                EXPECT_EQ(length, 0) << name << " holds " << id << ", which the window layer does not read: " << text;
                continue;
            }
            if (length > 0)
                EXPECT_EQ(std::string(text), layer->second) << name << " " << id;
            // What a program of this library shows there.
            AfxSetResourceHandle(library);
            EXPECT_EQ(std::string(AfxLoadString(id).GetString()), layer->second) << name << " " << id;
            AfxSetResourceHandle(AfxGetInstanceHandle());
        }
        FreeLibrary(library);
    }
}

} // namespace
