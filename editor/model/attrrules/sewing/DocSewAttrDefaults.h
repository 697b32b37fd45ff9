// The editor's document as the sewing-attribute pane reads and writes its default sewing.
#pragma once

#include "editor/model/attrrules/sewing/SewAttrDefaults.h"

class CHoopdeskDoc;

class CDocSewAttrDefaults : public ISewAttrDefaults {
public:
    explicit CDocSewAttrDefaults(CHoopdeskDoc& doc) : m_Doc(doc) {}

    int GetNumber(const AttrSetKey& key) const override;
    void SetNumber(const AttrSetKey& key, int value) override;
    CTilePat GetPattern(const AttrSetKey& key) const override;
    void SetPattern(const AttrSetKey& key, const CTilePat& pattern) override;
    CGradPat GetGradation() const override;
    void SetGradation(const CGradPat& gradation) override;
    CFeatherPat GetWordList(const AttrSetKey& key) const override;
    void SetWordList(const AttrSetKey& key, const CFeatherPat& list) override;
    int GetRegionColor(BOOL second) const override;
    void SetRegionColor(BOOL second, int color) override;
    // The document keeps the kinds of new outlines and punched blocks and the letters' fonts; the
    // letters' sewing switches and kinds are the text pane's, and stand at their usual defaults.
    SewAttrDefaultKinds GetKinds() const override;
    void LoadSet(int index) override;

private:
    CHoopdeskDoc& m_Doc;
};
