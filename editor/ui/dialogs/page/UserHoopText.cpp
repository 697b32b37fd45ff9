/*
 * Builds the list text of a user hoop; the inch sides are stored in tenths, so 39 prints as 3.9,
 * and the comment follows the size after one space, even when it is empty.
 */
#include "editor/ui/dialogs/page/UserHoopText.h"

#include "shared/appinfo/Editions.h"

CString UserHoopLineText(const UserHoopInfo& hoop, bool inches, int language, const CString& inchText) {
    CString text;
    if (!inches)
        text.Format("%d x %d mm ", hoop.nWidthMM, hoop.nHeightMM);
    else if (language == Editions::LanguageJapanese)
        text.Format("%.1f x %.1f %s ", double(hoop.nWidthInch) / 10.0, double(hoop.nHeightInch) / 10.0,
                    inchText.GetString());
    else
        text.Format("%.1f\" x %.1f\" ", double(hoop.nWidthInch) / 10.0, double(hoop.nHeightInch) / 10.0);
    return text + hoop.strComment;
}
