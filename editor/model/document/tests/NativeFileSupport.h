// What the tests of the native design file share: a folder of the test's own, a byte builder for
// the golden bytes (written from the file's layouts, never from a file), a document with the
// system thread chart whose objects it owns, and the writes and reads through real files (an
// object record in a memory file takes its clipboard form, not the file's).
#pragma once

#include "StitchDataSupport.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "charts/ColData.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace nativefile {

using Bytes = std::vector<BYTE>;

// Little-endian fields in the file's forms.
struct ByteBuilder {
    Bytes bytes;

    ByteBuilder& Raw(std::string_view text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    ByteBuilder& Byte(int v) {
        bytes.push_back(BYTE(v));
        return *this;
    }
    ByteBuilder& U16(int v) {
        bytes.push_back(BYTE(v & 0xFF));
        bytes.push_back(BYTE((v >> 8) & 0xFF));
        return *this;
    }
    ByteBuilder& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(BYTE((v >> (8 * i)) & 0xFF));
        return *this;
    }
    ByteBuilder& F32(float v) {
        uint32_t bits = 0;
        static_assert(sizeof(bits) == sizeof(v));
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    // The framework's string form, short strings.
    ByteBuilder& Str(std::string_view text) {
        Byte(int(text.size()));
        return Raw(text);
    }
    ByteBuilder& Identity() { return F32(1).F32(0).F32(0).F32(1).F32(0).F32(0); }
    ByteBuilder& Append(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    size_t Size() const { return bytes.size(); }
};

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("native-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                 (info ? info->name() : "x"));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_dir, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    const std::filesystem::path& Dir() const { return m_dir; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_dir;
};

inline Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A document on the installed system chart, owning its objects; the view and frame a recording
// fake whose stitch clip keeps the points inside each tile.
struct NativeDocFixture : ::testing::Test {
    NativeDocFixture() {
        int error = 0;
        colData.InitColorDB(CString(SHAREDBASE_COLOR_DIR), error);
        colData.SetDefaultColorNames();
        doc.SetDocServices(host);
        doc.SetDesignServices(windowless.Services());
        doc.DeleteContents();
    }
    ~NativeDocFixture() override { doc.DeleteContents(); }

    // A stitch-data object of the stitches, in the design and its sewing order.
    CEmbOne& AddStitchObject(const CSew& sew, int scalable = 1) {
        CRect box;
        sew.GetMinRect(&box, 1);
        CMask mask;
        mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
        auto* one = new CEmbOne(doc.GetDesignServices(), sew, mask, scalable);
        doc.m_ObjList.AddTail(one);
        one->AppendSewOrderElements(doc.m_SewOrderList);
        return *one;
    }
    // A run of stitches in one thread colour along a row.
    static CSew Row(UINT color, int x0, int x1, int y, int step = 20) {
        return stitchdata::SewOf({{SewSegStitch, color, stitchdata::Line(x0, x1, y, step)}});
    }
    void Page(int custom, int sheet, int rotate = 0, int partial = 0, float overlap = 10.0f, int width = 200,
              int height = 200) {
        doc.m_WrkSheet.SetSheet(custom, sheet, UserHoopInfo(), rotate, width, height, partial, overlap, 7, 19);
    }
    int SheetId() const { return Sheet().sheetId; }
    struct SheetValues {
        int custom = 0, sheetId = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
        UserHoopInfo hoop;
        CSize size;
        float overlap = 0;
    };
    SheetValues Sheet() const {
        SheetValues v;
        doc.m_WrkSheet.GetSheet(&v.custom, &v.sheetId, &v.hoop, &v.rotate, &v.size, &v.partial, &v.overlap, &v.bk,
                                &v.pg);
        return v;
    }

    // Serialize alone, through a real file: the header, tables, objects and sewing order.
    void WriteDesign(const std::string& path) {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        ar.Close();
        file.Close();
    }
    // The framework's open of the file: emptied, read, the modified flag cleared.
    BOOL Open(const std::string& path) { return doc.OnOpenDocument(path.c_str()); }

    CColData colData;
    stitchdata::CRecordingDocServices host;
    CHoopdeskDoc doc;
    CWindowlessServices windowless{doc, 1033, colData};
    TempFolder folder;
};

} // namespace nativefile
