// Design objects of the tests' own whose records are one word, so that golden bytes show the
// object block's own framing: an outline object, a free-standing text and a text on a path.
#pragma once

#include "editor/model/lettering/EmbNText.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/path/EmbPath.h"

#include <memory>

// An outline object whose record is its id; its part count is the test's.
class CBlockShape : public CEmbPath {
    DECLARE_SERIAL(CBlockShape)
public:
    // A shape and threads of the design's chart, as every read object must have.
    CBlockShape() {
        m_rcShape = m_rcBound = CRect(0, 0, 10, 10);
        m_Sewing.m_nLineColor = 110;
        m_Sewing.m_nRegionColor = 120;
    }
    explicit CBlockShape(WORD id, int parts = 1) : CBlockShape() {
        m_Id = id;
        m_Parts = parts;
    }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_Id;
        else
            ar >> m_Id;
    }
    int GetPartCount(int) override { return m_Parts; }
    WORD m_Id = 0;
    int m_Parts = 1;
};

// A free-standing text whose record is its id.
class CBlockText : public CEmbNText {
    DECLARE_SERIAL(CBlockText)
public:
    CBlockText() = default;
    explicit CBlockText(WORD id) : m_Id(id) {}
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_Id;
        else
            ar >> m_Id;
    }
    WORD m_Id = 0;
};

// A text on a path whose record is its id; released from its path it becomes a CBlockText of
// id + 100.
class CBlockPathText : public CEmbNText, public CFittedText {
    DECLARE_SERIAL(CBlockPathText)
public:
    CBlockPathText() = default;
    explicit CBlockPathText(WORD id) : m_Id(id) {}
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_Id;
        else
            ar >> m_Id;
    }
    CEmbObj* GetTextObject() override { return this; }
    void RecalcLayout() override { ++m_Layouts; }
    void SetMovedMark(BOOL) override {}
    void MoveAlongPath(float) override {}
    void SetFittedPath(CEmbPath* path) override { m_pPath = path; }
    std::unique_ptr<CEmbObj> MakeReleasedText() override { return std::make_unique<CBlockText>(WORD(m_Id + 100)); }
    WORD m_Id = 0;
    int m_Layouts = 0;
    CEmbPath* m_pPath = nullptr;
};
