/*
 * Builds the text of an attribute set by walking the key table in order and asking a source for
 * each key's value. The key's form decides which getter is called and which formatter writes the
 * result.
 */
#include "editor/model/attrsets/AttrSetWriter.h"

#include "editor/model/attrsets/AttrSetValues.h"

#include "platform/core/files/StdioFile.h"

namespace {

// Gives the first row of a form, or the table's first row if none has it, so the table must not be
// empty.
const AttrSetKey& KeyOfForm(AttrSetForm form) {
    for (const AttrSetKey& key : AttrSetKeys())
        if (key.form == form)
            return key;
    return AttrSetKeys().front();
}

} // namespace

CBuiltInAttrSet::CBuiltInAttrSet() : m_Feather(KeyOfForm(AttrSetForm::Words).documentDefault) {
    m_Gradation.SetTypicalPattern(KeyOfForm(AttrSetForm::Grad).documentDefault);
}

std::string CAttrSetWriter::KeyLine(const AttrSetKey& key, const IAttrSetSource& source) {
    std::string line = std::string(key.key) + "=";
    switch (key.form) {
    case AttrSetForm::Motif:
    case AttrSetForm::Tile:
        return line + CAttrSetValues::FormatTilePat(source.GetPattern(key));
    case AttrSetForm::Grad:
        return line + CAttrSetValues::FormatGradPat(source.GetGradation(key));
    case AttrSetForm::Words:
        return line + CAttrSetValues::FormatWordList(source.GetWordList(key));
    default:
        // The number passes through AttrSetWrittenValue, so the line can differ from what the
        // source gave.
        return line + std::to_string(AttrSetWrittenValue(key, source.GetNumber(key)));
    }
}

void CAttrSetWriter::WriteSet(CStdioFile& file, int index, const IAttrSetSource& source) {
    file.WriteString(("<" + std::to_string(index) + ">\n").c_str());
    for (const AttrSetKey& key : AttrSetKeys())
        file.WriteString((KeyLine(key, source) + "\n").c_str());
}
