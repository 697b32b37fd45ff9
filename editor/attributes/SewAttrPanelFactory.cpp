// The roots' panels by their place in the order of creation. A panel whose class is not there
// yet answers null: the root leaves it out and the arrangement table still names it.
#include "editor/attributes/SewAttrRoots.h"
#include "editor/attributes/TextConnectionPoint.h"

CAttrBaseDialog* CreateLinePanel(int number, CWnd* parent) {
    switch (number) {
    case SewAttrArrangement::kLineConnectionPoint:
        return new CTextConnectionPoint(parent, FALSE);
    default:
        return nullptr;
    }
}

CAttrBaseDialog* CreateRegionPanel(int number, CWnd* parent) {
    switch (number) {
    case SewAttrArrangement::kRegionConnectionPoint:
        return new CTextConnectionPoint(parent, TRUE);
    default:
        return nullptr;
    }
}
