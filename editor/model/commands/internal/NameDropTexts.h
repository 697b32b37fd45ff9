// What the name-drop commands and the new-object command share about the texts of name drop.
#pragma once

#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/FittedText.h"

#include "geometry/AffineTrans.h"

#include <memory>

namespace commands_internal {

// A deformed text and a text on a path are refitted through a plain copy; the others directly.
enum class NameDropForm { Plain, Deformed, OnPath };

inline NameDropForm NameDropFormOf(const CEmbText& text) {
    if (text.IsDeformedText())
        return NameDropForm::Deformed;
    if (dynamic_cast<const CFittedText*>(&text))
        return NameDropForm::OnPath;
    return NameDropForm::Plain;
}

// A text without name-drop letters has no frame to fit into.
inline void FitIntoFrame(CEmbText& text, CEmbText* reference) {
    if (!text.GetFrameLetters().empty())
        text.UpdateFrame(reference);
}

// A plain text with the text's letters, frame data and placement (and base point, when it has
// one), laid out: the undeformed measure of a deformed text or a text on a path.
inline std::unique_ptr<CEmbNText> MakePlainText(const CEmbText& text) {
    auto plain = std::make_unique<CEmbNText>();
    if (const auto* ordinary = dynamic_cast<const CEmbNText*>(&text))
        *plain = *ordinary;
    else
        static_cast<CEmbText&>(*plain) = text;
    plain->RecalcLayout();
    return plain;
}

// The plain copy's frame fitted (against the text, or with no reference text) gives the text its
// placement; the text is laid out again.
inline void RefitThroughPlainText(CEmbText& text, BOOL againstText) {
    std::unique_ptr<CEmbNText> plain = MakePlainText(text);
    FitIntoFrame(*plain, againstText ? &text : nullptr);
    text.SetTransform(*plain->GetTransform());
    text.RecalcLayout();
}

} // namespace commands_internal
