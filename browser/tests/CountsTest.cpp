// One stitch count everywhere: a design with records of no length on each side of its colour
// change (as other programs' files put them), written in each format the
// browser writes, is counted alike by the browser's list, its CSV list and the editor's status
// bar, none of them counting the records that move nothing.
#include "browser/catalogues/CsvCatalogue.h"
#include "browser/catalogues/DesignFields.h"
#include "browser/convert/ConvertDesigns.h"
#include "browser/formats/DesignReading.h"

#include "editor/model/document/DocumentServices.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Two runs of 40 stitches in two colours, the second starting where the first ends: the first run
// ends with its last point twice, and the second starts with its first point twice, as other
// programs' files put a record of no length before and after a colour change.
CMorvSew RunsWithEmptyRecords(UINT first, UINT second) {
    CSew sew;
    CPoint at(100, 100);
    for (int run = 0; run < 2; ++run) {
        CPoints points;
        points.Add(at);
        if (run == 1)
            points.Add(at);
        for (int i = 1; i <= 40; ++i) {
            at = CPoint(at.x + (run == 0 ? 15 : -15), 100 + (i & 1) * 30 + run * 60);
            points.Add(at);
        }
        if (run == 0)
            points.Add(at);
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, run == 0 ? first : second, points, 1));
    }
    CMorvSew design;
    CMask mask;
    mask.SetMask(100, 100, 700, 330, 0, 0, 0, 0);
    design.SetSewAndMask(sew, mask);
    return design;
}

// The editing view as far as an import asks it: the imported object selected, then added to the
// design as the view's new-object step adds it.
class ImportingView : public CWindowlessView {
public:
    explicit ImportingView(CHoopdeskDoc& doc) : m_doc(doc) {}
    void AddToSelection(CEmbObj* object, BOOL) override { m_selected.push_back(object); }
    void AddNewObjects(const CSewOrderList*) override {
        for (CEmbObj* object : m_selected) {
            m_doc.m_ObjList.AddTail(object);
            object->AppendSewOrderElements(m_doc.m_SewOrderList);
        }
        m_selected.clear();
    }

private:
    CHoopdeskDoc& m_doc;
    std::vector<CEmbObj*> m_selected;
};

// The count at the end of the editor's status bar text, -1 without one.
int StatusCount(const CString& text) {
    std::smatch match;
    const std::string s = text.Std();
    return std::regex_search(s, match, std::regex("(\\d+)\\s*$")) ? std::stoi(match[1]) : -1;
}

} // namespace

TEST(StitchCounts, TheBrowserItsCsvAndTheEditorCountOneDesignAlike) {
    CColData colData;
    int error = 0;
    colData.InitColorDB(CString((fs::read_symlink("/proc/self/exe").parent_path() / "color").c_str()), error);
    const fs::path folder = fs::temp_directory_path() / ("vault-counts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const CString where((folder.string() + "/").c_str());

    // Two threads of the system chart.
    const CMorvSew source = RunsWithEmptyRecords(colData.GetID(0, 1), colData.GetID(0, 2));
    EXPECT_EQ(source.m_Sew.GetStitchCount(), 82) << "the records as they stand";
    EXPECT_EQ(source.m_Sew.GetShownStitchCount(), 80) << "the stitches that move the needle";
    DesignListItem original;
    original.m_strFolder = where;
    original.m_strFileName = "runs.sew";
    original.m_pSew = std::make_shared<CMorvSew>(source);
    // The formats of the browser's own writers; the converters' formats are read and written as
    // their own rules say.
    for (const char* format : {"DST", "EXP", "PCS", "HUS", "PES"}) {
        Convert::Planned planned;
        planned.item = &original;
        planned.format = format;
        planned.target = Convert::TargetPath(original, where, format);
        planned.action = Convert::Action::Write;
        Convert::EncodeSettings settings;
        settings.colData = &colData;
        const Convert::Encoded file = Convert::Encode(planned, settings);
        ASSERT_EQ(file.failure, 0u) << format << " reason " << file.reason;
        std::ofstream(planned.target.GetString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(file.bytes.data()), std::streamsize(file.bytes.size()));

        // The browser's list.
        DesignListItem item;
        item.m_strFolder = where;
        item.m_strFileName = CString("runs.") + format;
        item.m_strExt = format;
        DesignReadSettings reading;
        reading.colData = &colData;
        reading.converterReady = TRUE;
        ASSERT_TRUE(ReadDesignFile(item, reading)) << format;
        // Its CSV list: the fourth cell of the design's line.
        const std::string csv = BuildCsvCatalogue({&item}, CatalogueTexts(), DesignFieldContext());
        const std::string line = csv.substr(csv.find("\r\n") + 2);
        std::vector<std::string> cells;
        for (std::size_t at = 0; at < line.size();) {
            const std::size_t open = line.find('"', at);
            const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
            if (close == std::string::npos)
                break;
            cells.push_back(line.substr(open + 1, close - open - 1));
            at = close + 1;
        }
        ASSERT_GE(cells.size(), 4u) << format;
        // The editor's status bar, over the design opened (a PES) or imported (the others).
        CWindowlessDocServices host;
        host.m_nDisplayMode = 1;
        CHoopdeskDoc doc;
        ImportingView view(doc);
        host.m_pDesignView = &view;
        CWindowlessServices services(doc, 1033, colData);
        doc.SetDocServices(host);
        doc.SetDesignServices(services.Services());
        doc.DeleteContents();
        if (std::string(format) == "PES")
            ASSERT_TRUE(doc.OnOpenDocument(planned.target)) << format;
        else
            doc.ImportFile(planned.target, nullptr, 0, nullptr);
        ASSERT_FALSE(doc.m_ObjList.IsEmpty()) << format;
        const int editor = StatusCount(doc.UpdateStatusText());
        doc.DeleteContents();

        EXPECT_EQ(item.m_nStitchCount, editor) << format << ": the browser and the editor";
        EXPECT_EQ(cells[3], std::to_string(item.m_nStitchCount)) << format << ": the browser and its CSV";
        // The two records of no length at the colour change are the ones not counted (a writer
        // may put a needle point where a run starts after its jump; that one moves the needle).
        EXPECT_EQ(item.m_pSew->m_Sew.GetStitchCount() - item.m_nStitchCount, 2) << format;
    }
    fs::remove_all(folder);
}
