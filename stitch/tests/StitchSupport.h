// What the stitch tests share: segments and long needle paths, the archive helpers of the shared
// test support (the colour and pattern forms tell a memory file from a file on disk), and a thread
// colour database with the installed system chart.
#pragma once

#include "charts/ColData.h"
#include "geometry/Points.h"
#include "charts/EmbThreadColArray.h"
#include "stitch/model/SewSeg.h"
#include "testsupport/ArchiveBytes.h"
#include "testsupport/Figures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

using Bytes = testsupport::ByteVector;
using testsupport::ArchiveBytes;
using testsupport::AsVector;
using testsupport::Medium;
using testsupport::NewClassTag;
using testsupport::operator+;
using testsupport::Pts;
using testsupport::PutWord;
using testsupport::Words;

inline CSewSeg Seg(SewSegType type, UINT color, std::initializer_list<CPoint> points, int cut = 1) {
    return CSewSeg(type, color, Pts(points), cut);
}

// Points first to first + count - 1 of one long needle path whose point k is (k % 30000,
// k / 30000), so that every point of a long list is told apart.
inline CPoints Line(int count, int first = 0) {
    CPoints list;
    list.SetSize(count);
    for (int i = 0; i < count; ++i)
        list.SetAt(i, (first + i) % 30000, (first + i) / 30000);
    return list;
}

// A design thread list of the given colour ids, in order.
inline CEmbThreadColArray ThreadList(std::initializer_list<UINT> ids) {
    CEmbThreadColArray list;
    for (UINT id : ids) {
        CEmbThreadCol thread("", 0, "", 1, "", "", id);
        list.Add(thread);
    }
    return list;
}

// Archives on the medium whose serialisation context holds the given forms (CSewSeg::SerialForm
// and the like), as a host sets them.
template <class... Forms> ArchiveBytes WithForms(Medium medium, const Forms&... forms) {
    return ArchiveBytes(medium, [=](CArchive& ar) { ((ar.Context<Forms>() = forms), ...); });
}

// The installed system chart loaded: basic colour n of the first set is id 104 + n, of the
// second set (66 to 94) id 100 + n.
class InstalledColors {
public:
    InstalledColors() {
        m_dir = std::filesystem::temp_directory_path() / ("seamcore-colors-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        std::filesystem::copy_file(std::filesystem::path(SHAREDBASE_COLOR_DIR) / "chart1.qch", m_dir / "chart1.qch");
        int error = 0;
        m_loaded = m_db.InitColorDB(CString(m_dir.string().c_str()), error);
        m_db.SetDefaultColorNames();
    }
    ~InstalledColors() { std::filesystem::remove_all(m_dir); }
    CColData* Get() { return &m_db; }
    bool Loaded() const { return m_loaded != 0; }

private:
    std::filesystem::path m_dir;
    CColData m_db;
    int m_loaded = 0;
};
