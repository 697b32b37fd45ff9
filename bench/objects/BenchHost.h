// The editor's services as a design without a window sees them, for the design-object
// benchmarks: built-in sewing attributes, a wavy motif, no view and no messages.
#pragma once

#include "editor/objects/base/WindowlessObjectHost.h"
#include "editor/objects/path/PathAttributes.h"

#include "stitch/patterns/PatData.h"
#include "stitch/patterns/TilePat.h"

class BenchHost : public CWindowlessObjectHost {
public:
    BenchHost() {
        m_Sewing.m_Attr = CPathAttributes::BuiltIn(0);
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
    BOOL GetTilePat(int, CTilePat*) const override { return FALSE; }
    BOOL GetMotifPat(int, CTilePat*) const override { return FALSE; }
    int GetTilePatID(const CTilePat&) override { return 0; }
    int GetMotifPatID(const CTilePat&) override { return 0; }
    CTilePatArray* GetTilePatArray() override { return nullptr; }
    int GetSaveVersion() const override { return 92; }
    int GetLoadVersion() const override { return 92; }
    CSewOrderList& GetSewOrderList() override { return m_Order; }
    CEmbThreadColArray* GetThreadColArray() override { return nullptr; }
    int GetLanguageID() const override { return 0; }
    UINT ConvToSewID(WORD basic) const override { return basic; }
    int ConvToBasicColor(UINT id) const override { return int(id); }
    COLORREF GetRGBValue(UINT) const override { return 0; }
    CColData* GetColData() override { return nullptr; }

    CPathSewing m_Sewing;
    CSewOrderList m_Order;
};
