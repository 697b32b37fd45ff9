// What the text and monogram input dialogs need of the program around them: the editing view
// (its selection, its edit operations and its preview of the dialog), the tool, the frame's
// refreshes, the settings of new texts, the profile and the failure report of a TrueType glyph.
// The program fills it through the main frame; the tests with a view of their own.
#pragma once

#include "editor/model/services/TextInputView.h"
#include "editor/ui/text/input/NewTextSettings.h"

#include "platform/core/base/Types.h"

class ITextInputHost {
public:
    virtual ~ITextInputHost() = default;
    // The editing view; null while there is none.
    virtual ITextInputView* View() = 0;
    // The frame's select tool: makes the select tool current and refreshes the panes (which
    // refreshes the dialogs for the new selection).
    virtual void SelectTool() = 0;
    // The frame's refresh after a change of the selection.
    virtual void SelectionChanged() = 0;
    virtual void RefreshSewingOrder() {}
    // A TrueType glyph could not be made: message 8851 and the document's Save As.
    virtual void ReportGlyphFailure() = 0;
    virtual void Beep() {}
    virtual int GetProfileInt(const char* /*key*/, int defaultValue) { return defaultValue; }
    virtual void WriteProfileInt(const char* /*key*/, int /*value*/) {}
    // The user-interface language (1041 Japanese).
    virtual int LanguageId() { return 0; }

protected:
    ITextInputHost() = default;
    ITextInputHost(const ITextInputHost&) = default;
    ITextInputHost& operator=(const ITextInputHost&) = default;
};
