/*
 * Keeps one constant record for each edition and hands out references to them, chosen from a
 * language and brand flag or from a web address, so callers own nothing.
 */
#include "shared/appinfo/Editions.h"

#include "platform/core/strings/Numbers.h"

#include <cstdlib>

namespace {

const CEdition kEditionJapanese{"Kasumi9", "Morvane Industries, Ltd.\\Kasumi\\9.0", "Kasumi NEXT", 1};
const CEdition kEditionStandard{"Veldora9", "Morvane Industries, Ltd.\\Veldora\\9.0", "Veldora NEXT", 1};
const CEdition kEditionPartner{"lumesta9", "Tandrel\\Lumesta\\9.0", "Lumesta.9", 2};

} // namespace

namespace Editions {

const CEdition& Choose(int language, BOOL partnerBrand) {
    // Language wins over brand: 1041 gives the Japanese edition even when partnerBrand is TRUE.
    if (language == LanguageJapanese)
        return kEditionJapanese;
    return partnerBrand ? kEditionPartner : kEditionStandard;
}

int LanguageOf(const CString& text) {
    return LeadingInt(text.Std());
}

BOOL IsPartnerBrand(const CString& brandText) {
    return brandText != CString(StandardBrand);
}

const CEdition& ChooseByAddress(const CString& address, BOOL& japanese, BOOL& partner) {
    japanese = address == CString(JapaneseAddress);
    // At most one flag ends up TRUE; both FALSE means the standard edition.
    partner = !japanese && address == CString(PartnerAddress);
    return japanese ? kEditionJapanese : (partner ? kEditionPartner : kEditionStandard);
}

} // namespace Editions
