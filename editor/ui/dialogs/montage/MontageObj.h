// CMontageObj: one montage face, its colours (line, hair, skin and features), its layout and its
// square on the device. It draws the whole face, or one part for the chooser's cells, from
// glyphs of the face fonts, and runs the montage sheet that makes the face picture.
#pragma once

#include "editor/ui/dialogs/montage/FaceLayout.h"
#include "editor/ui/dialogs/montage/PtObj.h"

#include "platform/core/memory/GlobalMemory.h"

class CFont;

class CMontageObj : public CPtObj {
    DECLARE_DYNCREATE(CMontageObj)
public:
    explicit CMontageObj(IPartsHost* host = nullptr);

    void GetTypeName(CString& name) const override;
    CPtPanel* GetPanel() override;
    int GetAttributeMask(int mask) const override { return mask & 47; }
    BOOL CopyAttributes(const CPtObj& source, int mask) override;
    BOOL LoadAttributes(int mask, int which, CPtPanel* panel) override;
    BOOL StoreAttributes(int mask, int which, CPtPanel* panel) override;
    std::unique_ptr<CPtObj> Clone() const override;
    void Draw(CDC* dc, int flags) override;
    int GetProperty(int id, int argument, RECT* out) const override;
    // The parts object's part writes nothing; then the layout.
    void Serialize(CArchive& ar) override;

    // One part alone, filling m_rect (a chooser's cell).
    void DrawPart(CDC* dc, int kind, int flags);
    BOOL GetPartRect(int kind, RECT& rect) const;
    BOOL SetPartRect(int kind, const RECT& rect);
    // The montage sheet over this face: on OK the face picture (a packed 390 x 390 DIB that the
    // caller frees) and TRUE; the face becomes the next montage's start when the tag is 0.
    virtual BOOL RunMontageDialog(HGLOBAL* picture);
    BOOL FontsInstalled() const;

    FaceLayout m_layout;
};

// Makes the face font of number fontNumber fitted so that glyph code fills (cx, cy): its ascent
// the height, its advance the width (width 0: the face's own). FALSE, nothing made, when the
// face gives no metrics for the glyph.
BOOL CreateFittedPartFont(CDC* dc, CFont& font, int code, int cx, int cy, int fontNumber, int escapement = 0);
