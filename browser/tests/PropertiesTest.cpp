// The property dialog's shortening of a long file name: kept when it fits, else cut at its end to
// whole characters followed by "...", never wider than the field.
#include "browser/properties/DesPropDlg.h"

#include <gtest/gtest.h>

namespace {

// Five pixels a byte, as a fixed-pitch font would measure.
int Fixed(const CString& text) {
    return text.GetLength() * 5;
}

} // namespace

TEST(PropertyNameEllipsis, ALongNameEndsInAnEllipsisInsideTheField) {
    const struct {
        const char* name;
        int width;
        const char* shown;
    } cases[] = {
        {"rose.pes", 40, "rose.pes"},              // exactly fits
        {"rose.pes", 39, "rose..."},               // one pixel short: cut
        {"big-rose-garden.dst", 50, "big-ros..."}, // 10 characters wide
        {"rose.pes", 10, "..."},                   // nothing of it fits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(" in ") + std::to_string(c.width));
        const CString shown = DesignParts::EndEllipsis(c.name, c.width, Fixed);
        EXPECT_EQ(std::string(shown.GetString()), c.shown);
    }
}
