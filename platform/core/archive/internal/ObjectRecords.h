// Loading the object records of a collection that does not own its elements: when a later record
// fails, the objects the archive made so far are freed before the exception goes on, while the
// ones the records only referred to are left alone.
#pragma once

#include "platform/core/archive/Archive.h"

#include <utility>
#include <vector>

// Reads count object records of collection, handing each object to add; on failure undo() takes
// the added objects out of the collection first. A collection read whole tells the archive which
// elements it made, so that they go with it when a record around it fails later.
template <class Add, class Undo>
void ReadObjectRecords(CArchive& ar, const CObject* collection, DWORD_PTR count, Add add, Undo undo) {
    std::vector<CObject*> made;
    try {
        for (DWORD_PTR i = 0; i < count; ++i) {
            bool created = false;
            CObject* object = ar.ReadObject(nullptr, &created);
            if (created)
                made.push_back(object);
            add(object);
        }
    } catch (...) {
        undo();
        for (CObject* object : made)
            ar.DeleteLoadedObject(object);
        throw;
    }
    ar.NoteMadeElements(collection, std::move(made));
}
