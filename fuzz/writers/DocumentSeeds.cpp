// Seeds of the design document's files: the user hoop file as the hoop dialog keeps it (one hoop
// given in millimetres, one in inches, and a record the editor drops), and the native design file.
#include "fuzz/writers/Seeds.h"

#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/Media.h"
#include "fuzz/support/TempFolder.h"

#include "editor/model/attrsets/AttrSetWriter.h"
#include "editor/model/document/DesignSerialContext.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"
#include "shared/NativeFileVersions.h"
#include "stitch/model/Mask.h"

#include "platform/core/files/StdioFile.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

SeedList UserHoopsSeeds() {
    const std::string path = fuzzfolder::Path() + "/uhi.txt";
    {
        CStdioFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        for (const char* line : {"130,180,51,70,", "Large frame,", "254,127,100,50,", "Inches,", "20,20,7,7,",
                                 "Too small,"}) {
            out.WriteString(line);
            out.WriteString("\n");
        }
        out.Close();
    }
    std::ifstream in(path, std::ios::binary);
    SeedBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fuzzfolder::Remove("uhi.txt");
    return {{"hoops", bytes}};
}

// Attribute-set files as the set dialog writes them: the installed default set, and a user's file
// of two sets, one with patterns, a gradation, feathers and undersew types 3 and 4, read by the
// Japanese edition.
SeedList AttributeSetsSeeds() {
    struct Drawn : CBuiltInAttrSet {
        Drawn() {
            m_Drawn.m_wSize = 600;
            CPoints outline = Points({{0, 0}, {40, 0}, {20, 30}});
            CPatData piece(PolyTypeArea, &outline, CPoint(20, 10));
            m_Drawn.Add(piece);
            m_Steps.SetParameterNum(3);
            m_Steps.SetPercentAt(0, 20);
            m_Feathers.SetSize(2);
            m_Feathers.SetAt(0, 80);
            m_Feathers.SetAt(1, 40);
        }
        int GetNumber(const AttrSetKey& key) const override {
            return std::string(key.key).find("UndersewType") != std::string::npos ? 4
                                                                                  : key.documentDefault + 1;
        }
        const CTilePat& GetPattern(const AttrSetKey&) const override { return m_Drawn; }
        const CGradPat& GetGradation(const AttrSetKey&) const override { return m_Steps; }
        const CWordArray& GetWordList(const AttrSetKey&) const override { return m_Feathers; }
        CTilePat m_Drawn;
        CGradPat m_Steps;
        CFeatherPat m_Feathers;
    };
    const auto written = [](const std::function<void(CStdioFile&)>& write) {
        const std::string path = fuzzfolder::Path() + "/sets.txt";
        {
            CStdioFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
            write(out);
            out.Close();
        }
        std::ifstream in(path, std::ios::binary);
        SeedBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        fuzzfolder::Remove("sets.txt");
        return bytes;
    };
    // Seeds stay small: the outline line keys of the installed set, and the keys of the special
    // forms of a user's set (patterns, lists, twins, limits).
    const auto lines = [](CStdioFile& out, const IAttrSetSource& source, bool (*take)(const AttrSetKey&)) {
        for (const AttrSetKey& key : AttrSetKeys())
            if (take(key))
                out.WriteString((CAttrSetWriter::KeyLine(key, source) + "\n").c_str());
    };
    SeedBytes installed = written([&](CStdioFile& out) {
        out.WriteString("<0>\n");
        lines(out, CBuiltInAttrSet(), [](const AttrSetKey& key) {
            return key.cls == AttrSetClass::Path && key.part == AttrSetPart::Line;
        });
    });
    SeedBytes user = written([&](CStdioFile& out) {
        out.WriteString("2\n1,Mine\n2,Other\n<1>\n");
        lines(out, Drawn(), [](const AttrSetKey& key) {
            const bool special = key.edition != AttrSetEdition::Any || key.flags != 0 || key.attr < 0 ||
                                 std::string_view(key.key).find("UndersewType") != std::string_view::npos;
            return key.cls != AttrSetClass::Path ? !key.isNumber() && key.cls == AttrSetClass::Punch
                                                 : !key.isNumber() || special;
        });
        out.WriteString("/ a comment\n\n<2>\n");
        lines(out, CBuiltInAttrSet(), [](const AttrSetKey& key) {
            return key.cls == AttrSetClass::Punch && key.part == AttrSetPart::Run;
        });
    });
    return {{"installed", Compose({0}, installed)}, {"user-sets", Compose({1}, user)}};
}

// The tables of a design with two programmable fills, a motif outline and three threads, written
// by the document on both media in a current and an old version.
SeedList DesignTablesSeeds() {
    SeedList seeds;
    const struct {
        Medium medium;
        int versionIndex;
        int version;
        const char* name;
    } forms[] = {{Medium::DesignFile, 12, 90, "file-90"},
                 {Medium::Memory, 12, 90, "memory-90"},
                 {Medium::DesignFile, 8, 60, "file-60"}};
    for (const auto& form : forms) {
        CColData colData;
        colData.InitColorDB_Glyphwright();
        CHoopdeskDoc doc;
        CWindowlessServices services(doc, 1033, colData);
        doc.SetDesignServices(services.Services());
        for (int i = 0; i < 3; ++i) {
            CPoints line;
            line.Add(CPoint(0, 0));
            line.Add(CPoint(10 * (i + 1), 20));
            CTilePat pattern;
            CPatData piece(PolyTypeLine, &line, CPoint(0, 0));
            pattern.Add(piece);
            doc.m_PathSewing.m_bRegionSew = TRUE;
            doc.m_PathSewing.m_RegionKind = i == 2 ? REGION_MOTIF : REGION_PROG;
            doc.m_PathSewing.m_nRegionColor = UINT(97 + i);
            doc.m_PathSewing.m_Attr.Get<PathAttr::RegionTilePat>() = pattern;
            doc.m_PathSewing.m_Attr.Get<PathAttr::RegionMotif1Pat>() = pattern;
            doc.m_ObjList.AddTail(new CEmbPath(services.Services(), CRect(0, 0, 200, 200), FALSE));
        }
        const auto bytes = StoreOn(form.medium, [&](CArchive& ar) {
            CDesignSerialContext context(doc, ar, DesignTransfer::NativeFile, form.version, SewSegVersionThreadList,
                                         StampVersionMirrors);
            doc.WriteTilePatTable(ar);
            doc.WriteMotifPatTable(ar);
            doc.WriteFeatherPatTable(ar);
            doc.WriteThreadList(ar, FALSE);
        });
        doc.DeleteContents();
        seeds.push_back({form.name, Compose({int(form.medium), form.versionIndex}, bytes.value())});
    }
    return seeds;
}

// Current colours as the profile keeps them: one written with escapes, one older unescaped value.
SeedList ColorProfileTextSeeds() {
    const CEmbThreadCol thread("12,3", 255, "Red, bright \\ glossy", 4, "Chart, A", "My,User", 0);
    return {{"escaped", TextBytes(CHoopdeskDoc::FormatColorProfileText(thread).GetString())},
            {"old", TextBytes("1234,255,0,Red, bright,ChartX,User")}};
}

// Native design files as the editor writes them (header, tables, objects and sewing order; the
// machine section is not read by the document), one per version: stitch data in two threads, a
// rectangle and a circle in a group, on the small hoop.
SeedList NativeFileSeeds() {
    SeedList seeds;
    for (const NativeFile::Version& version : NativeFile::kVersions) {
        CColData colData(SystemColorDB());
        CWindowlessDocServices host;
        CHoopdeskDoc doc;
        CWindowlessServices services(doc, 1033, colData);
        doc.SetDocServices(host);
        doc.SetDesignServices(services.Services());
        doc.DeleteContents();
        CSew stitches;
        for (int i = 0; i < 2; ++i) {
            CPoints run;
            for (int x = 0; x <= 60; x += 20)
                run.Add(CPoint(x + 100 * i, 40 * i));
            stitches.Add(CSewSeg(SewSegStitch, UINT(110 + i), run, 1));
        }
        CMask mask;
        mask.SetMask(0, 0, 160, 40, 0, 0, 0, 0);
        auto* one = new CEmbOne(services.Services(), stitches, mask, 1);
        auto* rect = new CEmbRect(services.Services(), CRect(200, 200, 400, 300), FALSE);
        auto* circle = new CEmbCirc(services.Services(), CRect(500, 200, 600, 300), 0);
        // Running lines alone keep the old versions' stitch object small; "0092" takes a net fill,
        // "0091" and "0093" their hoops.
        for (CEmbPath* path : {static_cast<CEmbPath*>(rect), static_cast<CEmbPath*>(circle)}) {
            path->SetLineColor(112);
            path->SetRegionColor(113);
            path->SetLineKind(LINE_RUN);
            path->SetRegionSew(FALSE, FALSE);
        }
        if (version.number == 92) {
            rect->SetRegionSew(TRUE, FALSE);
            rect->SetRegionKind(REGION_NETFILL);
        }
        if (version.number == 91 || version.number == 93)
            doc.m_WrkSheet.SetSheet(0, version.number == 91 ? 26 : 27, UserHoopInfo(), 0, 200, 200,
                                    version.number == 91 ? 0 : 7, 10.0f, 7, 19);
        for (CEmbObj* object : {static_cast<CEmbObj*>(one), static_cast<CEmbObj*>(rect), static_cast<CEmbObj*>(circle)}) {
            doc.m_ObjList.AddTail(object);
            for (int part = 0; part < object->GetPartCount(90); ++part)
                doc.m_SewOrderList.AddTail(CSewOrderElement(object, part));
        }
        auto* group = new CGroupObject;
        CObList members, none;
        members.AddTail(rect);
        members.AddTail(circle);
        group->SetMembers(members, none);
        doc.m_GroupList.AddTail(group);
        doc.m_nSaveVersion = version.number;
        doc.m_nMachinePartCount = 1;
        const auto bytes = StoreOn(Medium::DesignFile, [&](CArchive& ar) { doc.Serialize(ar); });
        doc.DeleteContents();
        seeds.push_back({std::string("pes-") + version.text, Compose({0}, bytes.value())});
    }
    return seeds;
}

// Imports into an open design: native files of the three object layouts (no groups; groups;
// groups, marks and the sewing order's block) fitted, and a machine stitch block file, each
// from the readers' own seeds with the import's choice and fit-mode bytes first.
SeedList DesignImportSeeds() {
    SeedList seeds;
    for (const Seed& native : NativeFileSeeds())
        if (native.name == "pes-0030" || native.name == "pes-0050" || native.name == "pes-0090")
            seeds.push_back({native.name, Compose({0, 2}, SeedBytes(native.bytes.begin() + 1, native.bytes.end()))});
    for (const Seed& block : PecFileSeeds())
        seeds.push_back({"pec-" + block.name, Compose({1, 0}, SeedBytes(block.bytes.begin() + 1, block.bytes.end()))});
    return seeds;
}
