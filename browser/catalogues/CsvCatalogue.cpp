/*
 * Builds the CSV catalogue as one string and normalises the file name chosen for it or for the
 * HTML page. BuildCsvCatalogue fixes the number of colour columns over all designs first and
 * passes it to the header and to the design lines, which pad to it so that their columns agree.
 * The cells pass through AppendCell and CsvCell, which do the separating and quoting.
 */
#include "browser/catalogues/CsvCatalogue.h"

#include <algorithm>

namespace {

BOOL EndsWithNoCase(const CString& text, const char* ending) {
    const int n = int(std::char_traits<char>::length(ending));
    return text.GetLength() >= n && text.Right(n).CompareNoCase(ending) == 0;
}

void AppendCell(std::string& line, const CString& value) {
    // An empty line means the first cell. That holds even for an empty value, because its two
    // quotes already make the line non-empty.
    if (!line.empty())
        line += ',';
    line += CsvCell(value);
}

} // namespace

BOOL CheckCatalogueFileName(CatalogueKind kind, CString& path) {
    if (path.GetLength() > 259)
        return FALSE;
    const bool csv = kind == CatalogueKind::Csv;
    const char* extension = csv ? ".csv" : ".html";
    CString rest = path;
    // Only the extension of the wanted kind is dropped: for CSV, "List.CSV" becomes "List.csv",
    // but "List.html" becomes "List.html.csv".
    if (EndsWithNoCase(rest, extension))
        rest = rest.Left(rest.GetLength() - int(std::char_traits<char>::length(extension)));
    // The limits leave room for the extension: 255 + 4 and 254 + 5 are both 259. A CSV path of 257
    // characters without an extension passes the first test and fails here.
    if (rest.GetLength() > (csv ? 255 : 254))
        return FALSE;
    path = rest + extension;
    return TRUE;
}

// The value 5" hoop becomes "5"" hoop". Commas and line breaks need no other treatment inside the
// quotes.
std::string CsvCell(const CString& value) {
    std::string cell = "\"";
    for (int i = 0; i < value.GetLength(); ++i) {
        const char c = value[i];
        if (c == '"')
            cell += '"';
        cell += c;
    }
    cell += '"';
    return cell;
}

int CsvColourColumns(const std::vector<const DesignListItem*>& designs) {
    // Starting at 1 keeps one name and one description column when the list is empty or the counts
    // are zero or negative.
    int columns = 1;
    for (const DesignListItem* item : designs)
        if (item)
            columns = std::max(columns, item->m_nColorCount);
    return columns;
}

std::string CsvHeaderLine(const CatalogueTexts& texts, int colourColumns) {
    std::string line;
    for (const CString* text : {&texts.fileName, &texts.width, &texts.height, &texts.stitches, &texts.colours,
                                &texts.folder})
        AppendCell(line, *text);
    for (const CString& text : texts.designTexts)
        AppendCell(line, text);
    AppendCell(line, texts.colourNames);
    // Starts at 1 because the title took the first column: with 3 colour columns, two empty cells
    // follow it.
    for (int i = 1; i < colourColumns; ++i)
        AppendCell(line, CString());
    AppendCell(line, texts.colourDescriptions);
    for (int i = 1; i < colourColumns; ++i)
        AppendCell(line, CString());
    return line + "\r\n";
}

std::string CsvDesignLine(const DesignListItem& item, const DesignFieldContext& context, int colourColumns) {
    std::string line;
    AppendCell(line, item.m_strFileName);
    if (HasDesignValues(item)) {
        CString stitches, colours;
        stitches.Format("%d", item.m_nStitchCount);
        colours.Format("%d", item.m_nColorCount);
        AppendCell(line, FormatDesignLength(item.m_nWidth, context.metric));
        AppendCell(line, FormatDesignLength(item.m_nHeight, context.metric));
        AppendCell(line, stitches);
        AppendCell(line, colours);
    } else {
        // Four placeholders stand for width, height, stitches and colours, so the folder and texts
        // keep their columns.
        for (int i = 0; i < 4; ++i)
            AppendCell(line, "---");
    }
    AppendCell(line, CatalogueFolderText(item.m_strFolder));
    for (const CString& text : DesignTexts(item))
        AppendCell(line, text);
    const std::vector<ThreadField> threads = ThreadFields(item, context);
    // With 5 colour columns and 3 threads, two empty cells follow the names and two the
    // descriptions. Without the first two, the descriptions would begin under a name column.
    const int padding = std::max(0, colourColumns - int(threads.size()));
    for (const ThreadField& thread : threads)
        AppendCell(line, thread.name);
    for (int i = 0; i < padding; ++i)
        AppendCell(line, CString());
    for (const ThreadField& thread : threads)
        AppendCell(line, thread.description);
    for (int i = 0; i < padding; ++i)
        AppendCell(line, CString());
    return line + "\r\n";
}

std::string BuildCsvCatalogue(const std::vector<const DesignListItem*>& designs, const CatalogueTexts& texts,
                              const DesignFieldContext& context) {
    const int columns = CsvColourColumns(designs);
    std::string file = CsvHeaderLine(texts, columns);
    for (const DesignListItem* item : designs)
        if (item)
            file += CsvDesignLine(*item, context, columns);
    return file;
}
