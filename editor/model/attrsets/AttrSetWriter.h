// Writing attribute sets: a set's section line and one line per key of the table, in its order,
// with the values a source gives. The installed default set is the table's own defaults written
// so; the set dialog writes the pane's stored set the same way.
#pragma once

#include "editor/model/attrsets/AttrSetKeys.h"

#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/GradPat.h"
#include "stitch/patterns/TilePat.h"

#include <string>

class CStdioFile;

// The values of one set, by key.
class IAttrSetSource {
public:
    virtual ~IAttrSetSource() = default;
    // A number key's value: lengths in their key's unit, an inch key its own value.
    virtual int GetNumber(const AttrSetKey& key) const = 0;
    virtual const CTilePat& GetPattern(const AttrSetKey& key) const = 0;
    virtual const CGradPat& GetGradation(const AttrSetKey& key) const = 0;
    virtual const CWordArray& GetWordList(const AttrSetKey& key) const = 0;

protected:
    IAttrSetSource() = default;
    IAttrSetSource(const IAttrSetSource&) = default;
    IAttrSetSource& operator=(const IAttrSetSource&) = default;
};

// The document's built-in defaults of the table: each density pair at its own edition's value,
// every inch key at its partner's image, patterns empty at size 750, the typical gradation and
// the feather preset the table names.
class CBuiltInAttrSet : public IAttrSetSource {
public:
    CBuiltInAttrSet();
    int GetNumber(const AttrSetKey& key) const override { return key.documentDefault; }
    const CTilePat& GetPattern(const AttrSetKey&) const override { return m_Pattern; }
    const CGradPat& GetGradation(const AttrSetKey&) const override { return m_Gradation; }
    const CWordArray& GetWordList(const AttrSetKey&) const override { return m_Feather; }

private:
    CTilePat m_Pattern;
    CGradPat m_Gradation;
    CFeatherPat m_Feather;
};

class CAttrSetWriter {
public:
    // "key=value" without a line end.
    static std::string KeyLine(const AttrSetKey& key, const IAttrSetSource& source);
    // The section line "<index>" and every key's line, each ended by a line feed (the text file
    // writes CR LF).
    static void WriteSet(CStdioFile& file, int index, const IAttrSetSource& source);
};
