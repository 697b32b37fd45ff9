// Fixtures of the font maker's model tests: a host that records what the document asks of it,
// letters of figures with a given extent, and files in a folder of their own.
#pragma once

#include "fontmaker/model/GlyphwrightDoc.h"

#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct RecordingHost : IFontMakerHost {
    void ClearSelection() override { ++selectionClears; }
    void ResetTemplate() override { ++templateResets; }
    void GetGridSettings(fontfile::UserFontHeader& h) override {
        h.showGrid = grid[0];
        h.showGridAxes = grid[1];
        h.snapToGrid = grid[2];
        h.gridInterval = grid[3];
    }
    void SetGridSettings(const fontfile::UserFontHeader& h) override {
        grid[0] = h.showGrid;
        grid[1] = h.showGridAxes;
        grid[2] = h.snapToGrid;
        grid[3] = h.gridInterval;
    }
    void GetTemplate(fontfile::UserFontTemplate& t) override {
        if (failTemplate)
            AfxThrowArchiveException(CArchiveException::genericException);
        t = tmpl;
    }
    void SetTemplate(const fontfile::UserFontTemplate& t) override {
        tmpl = t;
        ++templatesSet;
    }
    bool FindFace(const CString& face) override { return face == installedFace; }
    void SelectTool() override { ++toolSwitches; }
    void SetLetterControl(WORD code) override { letterControl = code; }
    void Message(UINT id) override { messages.push_back(id); }
    bool EditLetterSet(const std::vector<LetterListEntry>&, std::vector<WORD>& codes) override {
        codes = chosen;
        return true;
    }

    BYTE grid[4] = {0, 0, 0, 1};
    fontfile::UserFontTemplate tmpl;
    CString installedFace = "Sans";
    bool failTemplate = false;
    std::vector<WORD> chosen;
    int selectionClears = 0, templateResets = 0, templatesSet = 0, toolSwitches = 0;
    WORD letterControl = 0;
    std::vector<UINT> messages;
};

inline CAnchorPoints TestRail(std::initializer_list<CPoint> points) {
    CAnchorPoints rail;
    for (const CPoint& p : points) {
        CAnchorPoint a;
        a.x = p.x;
        a.y = p.y;
        rail.Add(a);
    }
    return rail;
}

// A run from the box's top left to its bottom right: its shape rectangle is the box.
inline std::unique_ptr<CFntPunch> TestFigure(const CRect& box) {
    auto punch = std::make_unique<CFntPunch>();
    CSewFig figure;
    figure.Add(CSewFigSeg(SewFigRun, TestRail({{box.left, box.top}, {box.right, box.bottom}}), CFntPunch::kFontFigureColor));
    punch->SetSewFig(figure);
    punch->UpdateShapeRect();
    return punch;
}

inline void AddTestFigure(COneLetter& letter, const CRect& box = CRect(350, 320, 500, 580)) {
    letter.AddFigure(TestFigure(box));
}

// The document's file in bytes, as its Serialize writes it.
inline std::vector<BYTE> StoreDocument(CGlyphwrightDoc& doc) {
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
    }
    const UINT size = UINT(memory.GetLength());
    BYTE* data = memory.Detach();
    std::vector<BYTE> bytes(data, data + size);
    std::free(data);
    return bytes;
}

// Reads bytes into the document as the framework's open does: emptied, then Serialize.
inline void LoadDocument(CGlyphwrightDoc& doc, std::vector<BYTE> bytes) {
    doc.DeleteContents();
    CMemFile memory(bytes.data(), UINT(bytes.size()));
    CArchive ar(&memory, CArchive::load);
    doc.Serialize(ar);
}

inline WORD WordAt(const std::vector<BYTE>& b, size_t at) { return WORD(b.at(at) | b.at(at + 1) << 8); }
inline DWORD DwordAt(const std::vector<BYTE>& b, size_t at) {
    return DWORD(b.at(at)) | DWORD(b.at(at + 1)) << 8 | DWORD(b.at(at + 2)) << 16 | DWORD(b.at(at + 3)) << 24;
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fontmaker-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string Path(const std::string& name) const { return (m_path / name).string(); }
    static std::vector<BYTE> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& path, const std::vector<BYTE>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    std::filesystem::path m_path;
};
