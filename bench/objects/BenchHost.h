// The editor's services as a design without a window sees them, for the design-object
// benchmarks: a document with built-in sewing attributes and a wavy motif, no pattern tables, no
// threads; the windowless view and application, which show nothing.
#pragma once

#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/punch/PunchAttributes.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"
#include "stitch/patterns/PatData.h"
#include "stitch/patterns/TilePat.h"

// Answers the questions design objects put to their document, with fixed values and one changeable
// set of sewing attributes. A host joins the document to the windowless services, and objects are
// constructed with what Services() returns, so callers declare the host before their objects and
// it is destroyed after them. Attributes changed through the host's m_Sewing are the ones
// GetDefaultSewing returns, as both refer to the same member.
class BenchDocument : public IDesignDocument {
public:
    BenchDocument() {
        m_Sewing.m_Attr = CPathAttributes::BuiltIn(0);
        // The bump starts and ends at y 512 and swings to 900 and 124 between, so repeats set end
        // to end join without a step.
        CPoints bump;
        for (const CPoint& p :
             {CPoint(0, 512), CPoint(256, 900), CPoint(512, 512), CPoint(768, 124), CPoint(1024, 512)})
            bump.Add(p);
        CPatData piece(PolyTypeLine, &bump, CPoint(0, 0));
        m_Sewing.m_Attr.Get<PathAttr::LineMotifPat>().Add(piece);
    }
    const CPathSewing& GetDefaultSewing() const override { return m_Sewing; }
    UINT GetThreadID(int) const override { return 103; }
    int GetThreadIndex(UINT) const override { return 0; }
    // FALSE reports no pattern and leaves the caller's pattern as it was.
    BOOL GetTilePat(int, CTilePat*) const override { return FALSE; }
    BOOL GetMotifPat(int, CTilePat*) const override { return FALSE; }
    int GetTilePatID(const CTilePat&) override { return 0; }
    int GetMotifPatID(const CTilePat&) override { return 0; }
    CTilePatArray* GetTilePatArray() override { return nullptr; }
    int GetSaveVersion() const override { return 92; }
    int GetLoadVersion() const override { return 92; }
    CSewOrderList& GetSewOrderList() override { return m_Order; }
    int GetCornerRadius() const override { return 100; }
    CEmbThreadColArray* GetThreadColArray() override { return nullptr; }
    void SetPointEditResult(int) override {}
    BOOL IsMultiNeedleHoop() const override { return FALSE; }
    BOOL IsDesignTurned90() const override { return FALSE; }
    BOOL IsDividerMessageSuppressed() const override { return TRUE; }
    const CPunchSewing& GetPunchSewing() const override { return m_Punch; }
    BOOL GetFeatherPat(int, CFeatherPat*) const override { return FALSE; }
    int GetFeatherPatID(const CFeatherPat&) override { return 0; }
    void InvalidateOrderStitchData() override {}
    // Both outputs are overwritten with empty patterns, so neither pointer may be null.
    void GetLetterPatterns(BOOL, CTilePat* fill, CTilePat* motif) const override {
        *fill = CTilePat();
        *motif = CTilePat();
    }

    CPathSewing m_Sewing;
    CPunchSewing m_Punch;
    CSewOrderList m_Order;
};

class BenchHost {
public:
    const CDesignServices& Services() const { return m_Windowless.Services(); }

    BenchDocument m_Document;
    // An alias of the document's member; a copied host would still refer to the original's
    // attributes.
    CPathSewing& m_Sewing = m_Document.m_Sewing;

private:
    CColData m_ColData;
    // Comes last because members are built in declaration order and this one takes the two before
    // it.
    CWindowlessServices m_Windowless{m_Document, 0, m_ColData};
};
