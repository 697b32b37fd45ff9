// What the import and export tests share: the editing view over a real document on the installed
// system thread chart, a folder of the test's own, files written by our own writers, and a
// converter that the test registers for a format.
#pragma once

#include "NativeFileSupport.h"

#include "editor/ui/view/tests/EditStepFixture.h"

#include "editor/model/io/converters/DesignConverter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/StitchFilter.h"

#include "charts/ColData.h"
#include "charts/MExeEmb.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace docimport {

using nativefile::Bytes;

// A run of needle points along a row, one colour.
inline CSew RowStitches(UINT color, int x0, int x1, int y, int step = 20) {
    CPoints points;
    for (int x = x0; x < x1; x += step)
        points.Add(CPoint(x, y));
    points.Add(CPoint(x1, y));
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegStitch, color, points, 1));
    return sew;
}

// Stitches with their own box as the mask, as the stitch readers give them.
inline CMorvSew BoxedDesign(const CSew& sew) {
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    CMorvSew design;
    design.SetSewAndMask(sew, mask);
    return design;
}

class ImportFixture : public EditStepFixture {
protected:
    void SetUp() override {
        EditStepFixture::SetUp();
        int error = 0;
        colData.InitColorDB(CString(SHAREDBASE_COLOR_DIR), error);
        colData.SetDefaultColorNames();
        app.m_pColData = &colData;
        Host().m_pDesignView = view;
    }

    CWindowlessDocServices& Host() { return dynamic_cast<CWindowlessDocServices&>(doc->DocServices()); }
    std::vector<UINT> Messages() { return Host().MessageIds(); }
    size_t Reports() { return Host().m_Reports.size(); }
    void ForgetMessages() {
        Host().m_Messages.clear();
        Host().m_Reports.clear();
    }
    std::string Path(const std::string& name) const { return folder.Path(name); }
    // A thread of the system chart, which a native file's thread list can name.
    UINT Thread(int n) const { return colData.GetID(0, n); }
    int ObjectCount() const { return int(doc->m_ObjList.GetCount()); }
    CEmbObj* LastObject() const { return static_cast<CEmbObj*>(doc->m_ObjList.GetTail()); }
    void Import(const std::string& path, CPoint* drop = nullptr, int fitMode = 0, CRect* target = nullptr) {
        doc->ImportFile(CString(path.c_str()), drop, fitMode, target);
    }
    // The design's stitches as it sews them.
    CSew Sewn() {
        CSew sew;
        int all = 1;
        doc->ObjectsToStitches(doc->m_SewOrderList, &sew, &all, TRUE);
        return sew;
    }
    // The export command, its dialog answered with the path and the format's filter.
    void Export(const std::string& path, int filter) {
        Host().m_strExportAnswer = CString(path.c_str());
        Host().m_nExportFilterAnswer = filter;
        doc->OnFileExport();
    }

    // The design in the document written as a native file of the version; the document keeps it.
    void WriteNative(const std::string& path, int version) {
        doc->m_nSaveVersion = version;
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = doc.get();
        doc->Serialize(ar);
        ar.Close();
        file.Close();
    }
    // Emptied, as a new design: no objects, no steps.
    void EmptyDesign() {
        view->ClearSelection();
        view->m_SelectGroupList.RemoveAll();
        doc->DeleteContents();
        doc->m_UndoManager.Clear();
    }

    // A machine stitch block file of one to three sizes of the designs.
    Bytes PecFile(const std::vector<CMorvSew>& sizes) {
        CMExeEmb block;
        for (size_t i = 0; i < sizes.size(); ++i) {
            std::vector<BYTE> codes, colors;
            int unitsFlag = 0;
            EXPECT_TRUE(sizes[i].EncodePecStitches(codes, unitsFlag, colors, colData));
            block.SetSewData(int(i), codes);
            block.SetSewFlag(int(i), unitsFlag);
            block.SetColorData(int(i), colors);
        }
        block.m_ExtraBlocks = int(sizes.size()) - 1;
        block.m_Header36 = 32;
        const std::string path = Path("block.bin");
        {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
            CArchive ar(&file, CArchive::store);
            ar.Write("#PEC0001", 8);
            block.SerializePEC(ar);
            ar.Close();
            file.Close();
        }
        return nativefile::ReadAll(path);
    }

    CColData colData;
    nativefile::TempFolder folder;
};

// What the converter of the tests was told, and what it answers.
struct FakeConverterLog {
    std::vector<std::string> colorTexts;
    int colorCount = -1;
    std::vector<std::string> exports;
    std::vector<std::pair<int, int>> hoops;
    std::vector<BYTE> importBytes;
    std::vector<std::string> importColors;
};
inline FakeConverterLog* g_importConverterLog = nullptr;

class FakeImportConverter : public IDesignConverter {
public:
    short GetColorCount() override { return short(Log().importColors.size()); }
    void SetColorCount(short count) override { Log().colorCount = count; }
    CString GetColorText(short index) override {
        return index >= 0 && size_t(index) < Log().importColors.size()
                   ? CString(Log().importColors[size_t(index)].c_str())
                   : CString();
    }
    void SetColorText(short, const CString& text) override { Log().colorTexts.push_back(text.Std()); }
    void SetHoopWidth(short mm) override { Log().hoops.push_back({mm, -1}); }
    void SetHoopHeight(short mm) override {
        if (!Log().hoops.empty())
            Log().hoops.back().second = mm;
    }
    void SetExportMode(short) override {}
    void SetExportFlag(BOOL) override {}
    void SetImportFlag(BOOL) override {}
    BOOL ExportExp(const CString& path, const CByteArray&) override {
        Log().exports.push_back(path.Std());
        return TRUE;
    }
    BOOL ImportExp(const CString&, CByteArray& exp) override {
        for (BYTE b : Log().importBytes)
            exp.Add(b);
        return !Log().importBytes.empty();
    }

private:
    static FakeConverterLog& Log() { return *g_importConverterLog; }
};

inline std::unique_ptr<IDesignConverter> MakeFakeImportConverter() {
    return std::make_unique<FakeImportConverter>();
}

} // namespace docimport
