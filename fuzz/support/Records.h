// Reading and storing one record of a class: in the class's own form, into an object that
// exists (as the object holding it reads it), or as an object record, which the archive makes
// the object for.
#pragma once

#include "fuzz/support/Media.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

enum class RecordForm : BYTE { Own = 0, Object = 1 };
constexpr int kRecordFormCount = 2;

// The object read, or null when the reader refused the data.
template <class T> std::unique_ptr<T> ReadRecord(Medium medium, RecordForm form, std::span<const BYTE> bytes) {
    std::unique_ptr<T> result;
    LoadFrom(medium, bytes, [&](CArchive& ar) {
        if (form == RecordForm::Own) {
            auto object = std::make_unique<T>();
            object->Serialize(ar);
            result = std::move(object);
            return;
        }
        bool created = false;
        CObject* object = ar.ReadObject(T::GetThisClass(), &created);
        if (created)
            result.reset(static_cast<T*>(object));
    });
    return result;
}

// The record's bytes; nothing when the writer refuses the object.
template <class T> std::optional<std::vector<BYTE>> StoreRecord(Medium medium, RecordForm form, T& object) {
    return StoreOn(medium, [&](CArchive& ar) {
        if (form == RecordForm::Own)
            object.Serialize(ar);
        else
            ar << static_cast<const CObject*>(&object);
    });
}
