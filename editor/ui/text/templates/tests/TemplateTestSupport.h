// What the template dialog tests share: the editor's resource library, a dialog run with actions
// taken once it shows, and a native design file of one small stitch block.
#pragma once

#include "charts/MExeEmb.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace templatetest {

inline void UseEditorResources() {
    static HINSTANCE library = LoadLibrary("deskres.dll");
    ASSERT_NE(library, nullptr);
    AfxSetResourceHandle(library);
}

// Runs the dialog with the actions taken once it shows; unless they answer that they closed it,
// Cancel does.
inline INT_PTR Run(CDialog& dialog, const std::function<bool()>& actions) {
    bool ran = false;
    UiTest::After(20, [&] {
        ran = UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
        if (!ran)
            return;
        if (!actions())
            dialog.EndDialog(IDCANCEL);
    });
    const INT_PTR result = dialog.DoModal();
    EXPECT_TRUE(ran);
    return result;
}

// A native design file of version "0090" as another program writes it: the header fields, then
// one machine part of a single stitch in a 10 x 10 box.
inline void WriteDesignPes(const std::filesystem::path& path) {
    std::vector<BYTE> fields;
    const auto le = [&](long long value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            fields.push_back(BYTE(value >> (8 * i)));
    };
    le(1, 2);
    fields.insert(fields.end(), {'1', '0'});
    fields.insert(fields.end(), {0, 0, 0, 0, 0});
    fields.insert(fields.end(), {0, 0});
    le(0, 2);
    le(0, 2);
    fields.insert(fields.end(), 8, 0);
    fields.push_back(0);
    le(0, 2);
    fields.insert(fields.end(), 4, 0);
    le(0, 2);
    le(0, 2);
    fields.insert(fields.end(), 18, 0);
    le(7, 2);

    CFile file;
    ASSERT_TRUE(file.Open(path.string().c_str(), CFile::modeCreate | CFile::modeWrite));
    std::vector<BYTE> head = {'#', 'P', 'E', 'S', '0', '0', '9', '0'};
    const long offset = long(12 + fields.size());
    for (int i = 0; i < 4; ++i)
        head.push_back(BYTE(offset >> (8 * i)));
    head.insert(head.end(), fields.begin(), fields.end());
    file.Write(head.data(), UINT(head.size()));
    CMExeEmb part;
    part.SetSewData(0, std::vector<BYTE>{0xF0, 10, 0, 10, 0, 0xE0, 0x01, 0xB0, 0x01, 1, 1, 0xFF});
    part.SetColorData(0, std::vector<BYTE>{5});
    CArchive ar(&file, CArchive::store);
    part.Serialize(ar);
    part.SerializeAdditionalColorCodes(ar);
    part.SerializeThreadLCDData(ar);
    part.SerializeRGBData(ar);
    ar << WORD(0);
    part.SerializeThreadCode(ar);
    ar.Close();
    file.Close();
}

} // namespace templatetest
