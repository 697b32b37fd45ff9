// The pane's stored attribute set: one value per key of the attribute-set table, as the set
// files hold a set (both units of every length and density, both density pairs), with its
// factory defaults, its reader and its conversion from the document's defaults. The set writer
// (CAttrSetWriter) writes it as it stands.
#pragma once

#include "editor/model/attrsets/AttrSetKeys.h"
#include "editor/model/attrsets/AttrSetWriter.h"

#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/GradPat.h"
#include "stitch/patterns/TilePat.h"

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

class ISewAttrDefaults;

// A subset of the key table, by row.
class CAttrSetKeySet {
public:
    bool Has(const AttrSetKey& key) const;
    int Count() const { return int(m_Rows.count()); }

    // Every key: what the editor writes.
    static CAttrSetKeySet All();
    // What the editor's pane reads: every key but the cut and net-fill pattern keys, whose values
    // come from the document and the selection.
    static CAttrSetKeySet PaneReader();
    // What the tracing program's pane reads: exactly what its set writer writes in full, which
    // leaves out the monograms' connection-point keys.
    static CAttrSetKeySet TracingReader();
    // What the tracing program does not edit itself and so takes from the section it stores
    // over: the shapes' motif, E/V, stem, candlewicking and cut line keys, the second region
    // colour switch, the region motifs' offsets, the piping and net-fill keys, every punched-block
    // key, and the letters' keys but their stem, candlewicking, motif start-and-end and
    // connection-point keys.
    static CAttrSetKeySet TracingKeptFromFile();
    // What the tracing program writes when it stores over a set: every key but the letters'
    // stem, candlewicking, motif start-and-end and connection-point keys.
    static CAttrSetKeySet TracingStoreOver();
    // No key.
    static CAttrSetKeySet None() { return {}; }

private:
    std::bitset<kAttrSetKeyCount> m_Rows;
};

// The key lines of a set section ("key=value"), one per key of keys in writing order.
std::vector<std::string> SetSectionLines(const IAttrSetSource& set, const CAttrSetKeySet& keys);

class CSewAttrSet : public IAttrSetSource {
public:
    // The factory defaults.
    CSewAttrSet();

    // Every field to its factory default: patterns without pieces, the gradation without steps,
    // the word lists without values.
    void SetFactoryDefaults();

    // A key's own value (a "V8" key shares its twin's field).
    int GetNumber(const AttrSetKey& key) const override;
    void SetNumber(const AttrSetKey& key, int value);
    const CTilePat& GetPattern(const AttrSetKey& key) const override;
    CTilePat& Pattern(const AttrSetKey& key);
    const CGradPat& GetGradation(const AttrSetKey& key) const override;
    CGradPat& Gradation() { return m_Gradation; }
    const CWordArray& GetWordList(const AttrSetKey& key) const override;
    CFeatherPat& WordList(const AttrSetKey& key);
    // By key name; a name the table does not hold raises the invalid-argument exception.
    int GetNumber(std::string_view key) const;

    // One "key=value" line into its field when keys holds the key: numbers as atoi reads them
    // (the lines' run times at most 5), patterns with the size value of their kind (500 motifs,
    // 750 tiles) unless the value names its own. A list value whose counts its numbers cannot
    // meet is refused and the field keeps its value. Other lines change nothing.
    void ParseSetLine(std::string_view line, const CAttrSetKeySet& keys);

    // Reads set index of the file at path: from the factory defaults, so a set that lacks keys
    // takes nothing from the set read before. FALSE, and the set unchanged, when the file cannot
    // be read or holds no section of the index.
    BOOL LoadSet(const char* path, int index, const CAttrSetKeySet& keys);

    // The stored form of the document's defaults: every value without a unit and every metric
    // value as the document holds it, each inch key the rounded image of its metric value
    // (CAttrSetValues), the patterns copied. Of the densities that have a "_J" twin only the pair
    // of the edition in force is written; the other keeps what it held.
    void ConvertFrom(const ISewAttrDefaults& defaults, bool japanese);

    bool operator==(const CSewAttrSet& other) const;

private:
    static size_t Row(const AttrSetKey& key);
    // The field of a number key: its own row, or its twin's for a "V8" key.
    static size_t NumberRow(const AttrSetKey& key);
    size_t PatternSlot(const AttrSetKey& key) const;
    size_t WordListSlot(const AttrSetKey& key) const;

    std::array<int, kAttrSetKeyCount> m_Numbers{};
    std::array<CTilePat, 12> m_Patterns;
    CGradPat m_Gradation;
    std::array<CFeatherPat, 2> m_WordLists;
};
