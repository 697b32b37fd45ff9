// The CSV list of the listed designs: a header line and one line per design, every line of the
// same cells: name, four numbers, folder, five design texts, then N colour names and N thread
// descriptions (N the largest colour count, at least 1); every cell quoted with its inner quotes
// doubled, lines ended by CR LF, the text in the program's code page without a byte-order mark.
#pragma once

#include "browser/catalogues/DesignFields.h"

#include <string>
#include <vector>

enum class CatalogueKind { Csv, Html };

// Normalises a chosen path: at most 259 characters, a final ".csv" or ".html" in any case
// dropped, the rest at most 255 (CSV) or 254 (HTML) characters, the lower-case extension added.
// FALSE (path unchanged) when too long.
BOOL CheckCatalogueFileName(CatalogueKind kind, CString& path);

// One cell: the value in double quotes, each inner double quote doubled.
std::string CsvCell(const CString& value);
// The number of colour columns for the designs: the largest colour count, at least 1.
int CsvColourColumns(const std::vector<const DesignListItem*>& designs);
std::string CsvHeaderLine(const CatalogueTexts& texts, int colourColumns);
std::string CsvDesignLine(const DesignListItem& item, const DesignFieldContext& context, int colourColumns);
// The whole file.
std::string BuildCsvCatalogue(const std::vector<const DesignListItem*>& designs, const CatalogueTexts& texts,
                              const DesignFieldContext& context);
