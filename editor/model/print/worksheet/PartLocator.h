// The two small painters of designs sewn in parts: the total design size on the overview page,
// and the part locator on a part's page, a map of all parts with the printed one outlined in red
// and labelled.
#pragma once

struct CPrintPage;

class CPartLocator {
public:
    // The size of the stitches of all parts together, feeds included, whatever part is printed.
    static void PrintTotalDesignSize(const CPrintPage& page);
    // The map of the parts; nothing for a page covered by one partial hoop.
    static void PrintPartLocator(const CPrintPage& page);
};
