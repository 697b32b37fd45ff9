// The three editions of the suite's programs, each program choosing its own by its resource
// library: a language id and a brand text (the editor's strings 8845 and 8846). Each has a
// product key (machine-wide values: the product file beside the programs) and a per-user key (the
// settings store's key path), and the folder name under which the user's documents are kept.
#pragma once

#include "platform/core/strings/String.h"

struct CEdition {
    const char* productKey;   // "Veldora9"
    const char* registryKey;  // "Morvane Industries, Ltd.\Veldora\9.0"
    const char* folderName;   // "Veldora NEXT", the documents folder of the edition
    // The bit of the sample sets' values that this edition's copy sets.
    DWORD sampleBit;
};

namespace Editions {

constexpr int LanguageJapanese = 1041;
constexpr int LanguageEnglish = 1033;
// The standard brand's text; any other text is the partner brand.
constexpr const char* StandardBrand = "MORVANE";

// The table, checked in order: Japanese language, standard brand, partner brand.
const CEdition& Choose(int language, BOOL partnerBrand);
// The language of string 8845's text: its leading decimal number as atoi reads it (0 for an
// empty text).
int LanguageOf(const CString& text);
BOOL IsPartnerBrand(const CString& brandText);

// The design browser tells its edition by the web address of its resource library (its string
// 722), compared exactly: these two are the Japanese and the partner edition's; any other is the
// standard one.
constexpr const char* JapaneseAddress = "https://www.kasumi-vantor.example.jp/";
constexpr const char* PartnerAddress = "https://www.lumesta.example.com/";
const CEdition& ChooseByAddress(const CString& address, BOOL& japanese, BOOL& partner);

} // namespace Editions
