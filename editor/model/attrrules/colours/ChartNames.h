// The names of the colour user interface: the Japanese edition's display names of the system
// charts and of the flesh-tone chart's colours (the stored names stay English; callers translate
// copies, and only in that edition), the basic-colour conversion of the second set, and the
// character check of chart names and thread texts.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

class CColData;
class CEmbThreadCol;

// The maker's name as its system charts' names begin.
inline constexpr const char* kMakerChartPrefix = "MORVANE";

// Translates the chart name of a thread of the status (and the flesh-tone chart's colour names).
void LocalizeChartNames(int status, CString& chartName, CString& colourName);
// Translates the name of one of the maker's system charts.
void LocalizeMakerChartName(CString& chartName);
// The same with a program's own strings for the EMBROIDERY, COUNTRY and flesh-tone charts (the
// tracing program has its own).
void LocalizeMakerChartName(CString& chartName, UINT embroidery, UINT country, UINT fleshTone);

// A thread of the second basic colour set (status 11, description 66 to 94) becomes the
// equivalent thread of the first set's chart; anything else is left.
void ConvertCountryThread(CEmbThreadCol& thread, const CColData* db);

// Every byte allowed in a chart name or thread text of the edition (1041 Japanese); an empty
// text is valid.
BOOL IsValidChartText(const CString& text, int languageId);

// The check of a new user chart's name (trimmed in place): 0 when it can be taken, else the
// message: 1437 empty, 1435 a character refused, 1432 the name of a chart of db (ignoring case;
// in the Japanese edition also "Ver4 Option Color" and the translated maker chart names).
UINT CheckNewChartName(CString& name, const CColData& db, int languageId);
