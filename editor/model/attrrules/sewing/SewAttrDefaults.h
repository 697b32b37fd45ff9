// The document's default sewing attributes as the pane reads and writes them: one value per
// attribute-set key without an inch form (a density pair and its "_J" twin share one value), the
// default patterns, the two default region colours, the kinds and switches that decide the
// panels when nothing is selected, and the loading of a set into the defaults. The editor's
// document implements it (CDocSewAttrDefaults); the tracing program has its own.
#pragma once

#include "editor/model/attrsets/AttrSetKeys.h"

#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/GradPat.h"
#include "stitch/patterns/TilePat.h"

// The document's kinds and switches of new objects.
struct SewAttrDefaultKinds {
    BOOL lineSew = FALSE;
    int lineKind = 1;
    BOOL regionSew = FALSE;
    int regionKind = 1;
    int punchKind = 0;
    BOOL textLineSew = FALSE;
    int textLineKind = 1;
    BOOL textRegionSew = TRUE;
    int textRegionKind = 0;
    BOOL monogramLineSew = FALSE;
    int monogramLineKind = 1;
    BOOL monogramRegionSew = TRUE;
    int monogramRegionKind = 0;
    // The font id of new texts (-1: a TrueType face) and the monogram font type ("MonogramFontType").
    int textFont = 0;
    int monogramFontType = 400;
};

class ISewAttrDefaults {
public:
    virtual ~ISewAttrDefaults() = default;
    // A number key's value in stored units (an inch key is never asked).
    virtual int GetNumber(const AttrSetKey& key) const = 0;
    virtual void SetNumber(const AttrSetKey& key, int value) = 0;
    virtual CTilePat GetPattern(const AttrSetKey& key) const = 0;
    virtual void SetPattern(const AttrSetKey& key, const CTilePat& pattern) = 0;
    virtual CGradPat GetGradation() const = 0;
    virtual void SetGradation(const CGradPat& gradation) = 0;
    virtual CFeatherPat GetWordList(const AttrSetKey& key) const = 0;
    virtual void SetWordList(const AttrSetKey& key, const CFeatherPat& list) = 0;
    // The shapes' default region colour, or with second the second region colour.
    virtual int GetRegionColor(BOOL second) const = 0;
    virtual void SetRegionColor(BOOL second, int color) = 0;
    virtual SewAttrDefaultKinds GetKinds() const = 0;
    // Reads set index of the attribute-set files into the defaults (0: the installed default set).
    virtual void LoadSet(int index) = 0;

protected:
    ISewAttrDefaults() = default;
    ISewAttrDefaults(const ISewAttrDefaults&) = default;
    ISewAttrDefaults& operator=(const ISewAttrDefaults&) = default;
};
