// The editing view as the text and monogram input dialogs and the text attribute pane reach it:
// the selection they edit, the tool whose texts they make, the edits that become undo steps and
// the dialog whose preview the view shows. The editing view (editor/ui/view) implements it, so that
// the dialogs and the pane link the model floor only and never the view.
#pragma once

#include "editor/model/services/ToolIds.h"

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedLists.h"

#include <memory>
#include <vector>

class CAge;
class CEditMonogramDlg;
class CEditTextDlg;
class CEmbMText;
class CEmbObj;
class CHoopdeskDoc;
class CLetter;

// As the lettering declares them (editor/model/lettering/EmbText.h).
using CLetterList = std::vector<std::unique_ptr<CLetter>>;
using CLineStarts = std::vector<WORD>;

class ITextInputView {
public:
    virtual ~ITextInputView() = default;

    // The design the view shows; null while it has none.
    virtual CHoopdeskDoc* GetHoopdeskDoc() const = 0;

    // ---- the selection ----
    virtual CObList& GetSelection() = 0;
    // Exactly one object is selected with the select tool and it is a text without envelope,
    // a shape text, a monogram.
    virtual BOOL SelectionIsOneTextWithoutEnvelope() const = 0;
    virtual BOOL SelectionIsOneShapeText() const = 0;
    virtual BOOL SelectionIsOneMonogram() const = 0;
    virtual void ClearSelection() = 0;
    virtual void AddToSelection(CEmbObj* object, BOOL pointEdit) = 0;

    // ---- the tool (EToolId) ----
    virtual int GetCurrentToolId() const = 0;
    // Only the number: an input that ends goes back to its text tool without a tool switch.
    virtual void SetCurrentToolId(int tool) = 0;

    // ---- the edits, each one undo step ----
    // A new object at the end of the design.
    virtual void AddNewObject(CEmbObj* object) = 0;
    // The selected objects out of the design (step null: a step of its own).
    virtual void DeleteObjects(CAge* step) = 0;
    // The selected text's letters replaced by copies of these.
    virtual void EditTextContents(const CLetterList& letters, const CLineStarts& lineStarts) = 0;
    virtual void EditMonogramContents(CEmbMText* monogram, CLetterList letters, const CLineStarts& lineStarts) = 0;

    // ---- the picture ----
    virtual void InvalidateObject(CEmbObj* object) = 0;
    // The design's picture is drawn anew on the next paint.
    virtual void MarkPictureStale() = 0;
    // Repaints the whole view, background included.
    virtual void InvalidateView() = 0;
    virtual void SetFocusToView() = 0;

    // ---- the input whose preview the view shows (null: none) ----
    virtual void SetActiveTextDialog(CEditTextDlg* dialog) = 0;
    virtual void SetActiveMonogramDialog(CEditMonogramDlg* dialog) = 0;
    virtual CEditTextDlg* GetActiveTextDialog() const = 0;
    virtual CEditMonogramDlg* GetActiveMonogramDialog() const = 0;

protected:
    ITextInputView() = default;
    ITextInputView(const ITextInputView&) = default;
    ITextInputView& operator=(const ITextInputView&) = default;
};
