// What the catalogues ask of the running application, which hands itself to the frame as this.
#pragma once

#include "platform/core/strings/String.h"

class ICatalogueHost {
public:
    // "ProductLanguage" of the product file ("1033" when it cannot be read).
    virtual CString ProductLanguage() const = 0;
    // The user's documents folder with the edition's product folder.
    virtual CString CatalogueFolder() const = 0;
    // Where a save dialog (the catalogues', the conversion's output, a print to a file) opens
    // when its own folder is not there: the documents folder with the product folder when that
    // exists, else the documents folder, else the home folder.
    virtual CString SaveFolder() const = 0;

protected:
    ~ICatalogueHost() = default;
};
