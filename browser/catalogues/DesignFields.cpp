/*
 * Turns a design list item into the values and texts that the catalogues print. The functions keep
 * no state: what depends on the unit, edition or colour database comes in through
 * DesignFieldContext. HasDesignValues tells the caller whether the item's numbers mean anything;
 * the formatting functions do not check that themselves.
 */
#include "browser/catalogues/DesignFields.h"

#include "browser/formats/DesignReading.h"

#include "charts/ColData.h"

#include "platform/core/base/UnitConversions.h"
#include "platform/resources/ResourceStrings.h"

namespace {
// Both ends belong to the range. For these ids ThreadFields gives the name as the description
// instead of chart and code.
constexpr UINT kFirstSpecialColour = 100;
constexpr UINT kLastSpecialColour = 104;
} // namespace

CatalogueTexts LoadCatalogueTexts() {
    CatalogueTexts texts;
    texts.fileName = AfxLoadString(500);
    texts.width = AfxLoadString(504);
    texts.height = AfxLoadString(505);
    texts.stitches = AfxLoadString(516);
    texts.colours = AfxLoadString(517);
    texts.folder = AfxLoadString(501);
    for (int i = 0; i < 5; ++i)
        texts.designTexts[size_t(i)] = AfxLoadString(UINT(509 + i));
    texts.colourNames = AfxLoadString(514);
    texts.colourDescriptions = AfxLoadString(515);
    texts.inchUnit = AfxLoadString(632);
    return texts;
}

// 254 tenths give "25.4" in millimetres and "1.00" in inches.
CString FormatDesignLength(int tenths, BOOL metric) {
    CString text;
    if (metric)
        text.Format("%3.1f", Units::TenthsToMm(double(tenths)));
    else
        text.Format("%3.2f", Units::TenthsToInches(double(tenths)));
    return text;
}

CString CatalogueFolderText(const CString& folder) {
    // Three characters or fewer covers a root such as "C:/", which would lose its meaning without
    // the separator. The last character is cut without a look at it, so longer folders must come
    // with their final separator.
    return folder.GetLength() > 3 ? folder.Left(folder.GetLength() - 1) : folder;
}

BOOL HasDesignValues(const DesignListItem& item) {
    if (item.m_pSew && item.m_pSew->m_Sew.GetSize() > 0)
        return TRUE;
    // A PEN design counts as known even without stitch data.
    return item.m_strExt.CompareNoCase("PEN") == 0;
}

std::array<CString, 5> DesignTexts(const DesignListItem& item) {
    std::array<CString, 5> texts;
    if (item.m_pPesInfo && item.m_pPesInfo->m_bHasDesignTexts)
        texts = item.m_pPesInfo->m_strDesignText;
    return texts;
}

std::vector<ThreadField> ThreadFields(const DesignListItem& item, const DesignFieldContext& context) {
    std::vector<ThreadField> fields;
    if (item.m_nColorCount <= 0)
        return fields;
    for (UINT id : GetDesignColorIDs(item, context.colData)) {
        ThreadField field;
        field.id = id;
        CString code, chart, description, name;
        int status = 0;
        // Without a colour database the texts stay empty and status stays 0, but the id still gets
        // its entry, so the number of fields does not change.
        if (context.colData)
            context.colData->GetData(id, &code, &chart, &description, &name, &status);
        field.name = name;
        if (id >= kFirstSpecialColour && id <= kLastSpecialColour) {
            field.description = name;
        } else {
            if (context.japaneseEdition)
                TranslateThreadNames(status, chart, description);
            field.description = chart + " #" + code;
        }
        fields.push_back(field);
    }
    return fields;
}
