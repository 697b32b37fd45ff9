/*
 * Rebuilds a dialog's filter string by reading it as pairs of description and patterns, testing
 * each pattern against the registered converters and writing back the pairs that keep at least
 * one. The result reflects the registrations at the time of the call.
 */
#include "editor/model/io/converters/OfferedFileTypes.h"

#include "editor/model/io/converters/DesignConverter.h"
#include "editor/model/io/converters/GNFileConverter.h"

namespace {

// A pattern "*.ext" of a converter format whose converter is not linked in.
bool IsUnconvertible(const CString& pattern) {
    const int dot = pattern.ReverseFind('.');
    if (dot < 0)
        return false;
    const CString extension = pattern.Mid(dot + 1);
    // The test makes a converter and discards it at once. "*.*" stays, because "*" is not a
    // converter extension.
    return CGNFileConverter::IsSupportedExtension(extension) && !CreateDesignConverter(extension);
}

} // namespace

CString OfferedFileTypes(const CString& filter, std::vector<int>* origin) {
    if (origin)
        origin->clear();
    CString offered;
    int pos = 0;
    for (int index = 1;; ++index) {
        const int bar = filter.Find('|', pos);
        // Stops at the closing empty description, where bar equals pos, or when no bar is left.
        if (bar <= pos)
            break;
        const int end = filter.Find('|', bar + 1);
        if (end < 0)
            break;
        const CString description = filter.Mid(pos, bar - pos);
        const CString patterns = filter.Mid(bar + 1, end - bar - 1);
        pos = end + 1;
        CString kept;
        int from = 0;
        while (from <= patterns.GetLength()) {
            int semicolon = patterns.Find(';', from);
            if (semicolon < 0)
                semicolon = patterns.GetLength();
            const CString pattern = patterns.Mid(from, semicolon - from);
            from = semicolon + 1;
            if (pattern.IsEmpty() || IsUnconvertible(pattern))
                continue;
            if (!kept.IsEmpty())
                kept += ";";
            kept += pattern;
        }
        // The loop still advances index, so dropping the second of three types gives origin 1, 3.
        if (kept.IsEmpty())
            continue;
        // A description that shows its patterns shows the ones kept.
        CString shown = description;
        // With no JEF converter, "Designs (*.exp;*.jef)" becomes "Designs (*.exp)".
        const CString listed = "(" + patterns + ")";
        if (kept != patterns && description.GetLength() >= listed.GetLength() &&
            description.Right(listed.GetLength()) == listed)
            shown = description.Left(description.GetLength() - listed.GetLength()) + "(" + kept + ")";
        offered += shown + "|" + kept + "|";
        if (origin)
            origin->push_back(index);
    }
    return offered + "|";
}
