// Seeds of the design document's files: the user hoop file as the hoop dialog keeps it, one
// hoop given in millimetres, one in inches, and a record the editor drops.
#include "fuzz/writers/Seeds.h"

#include "fuzz/support/Media.h"
#include "fuzz/support/TempFolder.h"

#include "editor/document/DesignSerialContext.h"
#include "editor/document/HoopdeskDoc.h"
#include "editor/objects/path/EmbPath.h"
#include "editor/services/WindowlessServices.h"

#include "charts/ColData.h"

#include "platform/core/files/StdioFile.h"

#include <fstream>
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
