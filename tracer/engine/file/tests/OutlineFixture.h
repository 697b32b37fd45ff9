// What the outline file's tests share: a folder of their own, the file's bytes, and a small
// design of one tree of three lines, one area with a hole and a stamp, in the colours of a user
// chart.
#pragma once

#include "tracer/engine/file/OutlineFile.h"
#include "tracer/engine/top/tests/TopFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class OutlineTest : public TopTest {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "/vtmXXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // A user chart of our own: its threads read back to the same ids.
        program.colours.SetDefaultColorNames();
        program.colours.AddNewChart("My Chart");
        const int chart = program.colours.IsUserChartExist("My Chart");
        ASSERT_GE(chart, 0);
        black = int(program.colours.GetID(chart, 0)) - 1;
        white = int(program.colours.GetID(chart, 1)) - 1;
    }
    void TearDown() override {
        TopTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // The file as text with LF line ends.
    static std::string Text(const std::string& path) {
        std::string b = Bytes(path), t;
        for (size_t i = 0; i < b.size(); ++i)
            if (!(b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n'))
                t += b[i];
        return t;
    }
    int Save(const std::string& path, int format, const SysenvRecord& sys = {}) {
        if (!OpenDesignFileForWrite(model, path.c_str(), format))
            return 0;
        return WriteDesignObjects(model, sys, program.colours);
    }
    int Load(const std::string& path, SysenvRecord* sys = nullptr) {
        SysenvRecord s;
        int version = 0;
        const int r = OpenDesignFile(path.c_str(), model, version, s, program.colours);
        lastVersion = version;
        if (sys)
            *sys = s;
        return r;
    }
    int LiveItems() {
        int n = 0;
        for (int i = 0; i < model.CurrentStep().GetCount(); ++i)
            n += !model.CurrentStep().Entry(i).IsDeleted();
        return n;
    }

    static CTilePat LinePattern(std::initializer_list<CPoint> pts) {
        CPoints poly;
        for (const CPoint& p : pts)
            poly.Add(p);
        CTilePat pat;
        CPatData piece(PolyTypeLine, &poly, CPoint(0, 0));
        pat.Add(piece);
        return pat;
    }

    // A tree of three lines meeting at (1100, 1000): a from the left, b to the right, c down.
    void BuildTree(int colour = -2) {
        if (colour == -2)
            colour = black;
        a = Line({{1000.0f, 1000.0f}, {1100.0f, 1000.0f}});
        b = Line({{1100.0f, 1000.0f}, {1200.0f, 1000.0f}, {1250.0f, 1050.0f}});
        c = Line({{1100.0f, 1000.0f}, {1100.0f, 1100.0f}});
        for (LineItem* l : {a, b, c})
            l->colour = colour;
        SetLinkPair(a, 1, b, 0, false);
        SetLinkPair(b, 0, c, 0, false);
        Add({a, b, c});
    }
    // An area with one hole and one stamp of a line pattern.
    void BuildArea() {
        // Ids in the order the file holds the items, so that a read gives them the same ones.
        hole = Area({{2100.0f, 2100.0f}, {2200.0f, 2100.0f}, {2200.0f, 2200.0f}, {2100.0f, 2200.0f}});
        area = Area({{2000.0f, 2000.0f}, {2400.0f, 2000.0f}, {2400.0f, 2300.0f}, {2000.0f, 2300.0f}});
        area->regionColour = white;
        area->lineColour = black;
        area->seedPoint = CPoint(2010, 2010);
        hole->regionSew.regionKind = 0;
        hole->regionColour = white;
        hole->lineColour = black;
        hole->parent = area;
        area->child = hole;
        CTilePat pat = LinePattern({{0, 0}, {512, 1024}, {1024, 0}});
        CStampInfo stamp(&pat, 2300, 2250, 60, 40, 30);
        area->stamps.Add(stamp);
        Add({area});
    }

    std::string dir;
    int lastVersion = 0;
    int black = -1, white = -1; // thread ids - 1 of the user chart
    LineItem *a = nullptr, *b = nullptr, *c = nullptr;
    AreaItem *area = nullptr, *hole = nullptr;
};
