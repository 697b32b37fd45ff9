// The attribute-set files ("sastu.txt", "sastd.txt"), which the user and other programs write, as
// the document reads them into its defaults: the set found by name, then set 0. Whatever is read
// keeps the line run times at most 5, sizes nothing beyond the input, and writes back to values
// that read as the same patterns, gradation and word lists.
//
// Input: a language byte (even: international, odd: the Japanese edition), then the file.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/TempFolder.h"

#include "editor/model/attrsets/AttrSetKeys.h"
#include "editor/model/attrsets/AttrSetValues.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"

#include <filesystem>

namespace {

// The patterns' pieces, polylines and points, the gradation's steps and the word lists' values.
INT_PTR ListItems(CHoopdeskDoc& doc, int language) {
    INT_PTR items = 0;
    for (const AttrSetKey& key : AttrSetKeys()) {
        if (!DocumentReadsAttrSetKey(key, language) || key.isNumber())
            continue;
        if (key.form == AttrSetForm::Grad) {
            items += doc.DefaultSewGradation().GetParameterNum();
        } else if (key.form == AttrSetForm::Words) {
            items += doc.DefaultSewWordList(key).GetSize();
        } else {
            const CTilePat& pattern = doc.DefaultSewPattern(key);
            for (INT_PTR p = 0; p < pattern.GetSize(); ++p) {
                items += 1;
                for (int l = 0; l < pattern.GetAt(p).GetPolyNum(); ++l)
                    items += 1 + pattern.GetAt(p).GetPolyAt(l).GetSize();
            }
        }
    }
    return items;
}

// Reads the value written from the pattern back and finds it equal.
template <class Value, class Parse, class Format>
void CheckWritesBack(const Value& value, Parse parse, Format format) {
    Value back;
    FUZZ_CHECK(parse(back, format(value)));
    FUZZ_CHECK(back == value);
}

} // namespace

int FuzzAttributeSets(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const int language = input.Byte() % 2 ? kJapaneseLanguageID : 1033;
    static const bool folder = std::filesystem::create_directories(fuzzfolder::Path() + "/Settings");
    (void)folder;
    fuzzfolder::Write("Settings/sastu.txt", input.Rest());
    fuzzfolder::Write("Settings/sastd.txt", input.Rest());

    CColData colData;
    CWindowlessDocServices host;
    host.m_strInstallFolder = CString(fuzzfolder::Path());
    host.m_strUserDataFolder = CString(fuzzfolder::Path());
    CHoopdeskDoc doc;
    CWindowlessServices services(doc, language, colData);
    doc.SetDocServices(host);
    doc.SetDesignServices(services.Services());
    doc.FillBuiltInSewDefaults(language);
    const INT_PTR builtIn = ListItems(doc, language);
    doc.LoadDefaultSewAttrs(doc.FindDefaultSetIndex("Mine"));
    doc.LoadDefaultSewAttrs(0);

    for (const AttrSetKey& key : AttrSetKeys()) {
        if (!DocumentReadsAttrSetKey(key, language))
            continue;
        if (key.isNumber()) {
            if (key.flags & AttrSetRunTimeLimit)
                FUZZ_CHECK(doc.GetDefaultSewNumber(key) <= kAttrSetMaxRunTime);
        } else if (key.form == AttrSetForm::Grad) {
            CheckWritesBack(doc.DefaultSewGradation(), CAttrSetValues::ParseGradPat,
                            CAttrSetValues::FormatGradPat);
        } else if (key.form == AttrSetForm::Words) {
            CheckWritesBack(doc.DefaultSewWordList(key), CAttrSetValues::ParseWordList,
                            CAttrSetValues::FormatWordList);
        } else {
            CheckWritesBack(doc.DefaultSewPattern(key), CAttrSetValues::ParseTilePat,
                            CAttrSetValues::FormatTilePat);
        }
    }
    // A list holds no more items than its value had characters and commas: each key's last value
    // comes from a line of its own.
    FUZZ_CHECK(ListItems(doc, language) <= builtIn + INT_PTR(size) + kAttrSetKeyCount);
    return 0;
}
