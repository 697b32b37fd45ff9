// The settings of new texts and monograms that the text attribute pane keeps and the input
// dialogs read when they make a text: shifts and angle of new letters, the text's layout, its
// deformation and its name-field values.
#pragma once

struct NewTextSettings {
    int textShiftX = 0, textShiftY = 0, monogramShiftX = 0, monogramShiftY = 0;
    int angle = 0;
    int spacing = 0, lineSpacing = 100, alignment = 0;
    int deformed = 0, deformKind = 0;
    float deformRate = 0.0f;
    int nameField = 0, maintain = 0, fieldVAlign = 1, fieldHAlign = 1;
};
