// What the font document asks of the font maker's program: its view (selection, grid, template
// picture), frame (tool switch, the ribbon's letter control), dialogs and messages. The program
// implements it over its windows; tests fill in what they check. The defaults do nothing.
#pragma once

#include "shared/letters/FontFile.h"
#include "shared/letters/LetterServices.h"

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <vector>

class COneLetter;

// The font maker's messages the document shows (strings of its resource library).
enum FontMakerMessage : UINT {
    kMsgNotAFont = 195,
    kMsgOutsidePage = 263,
    kMsgOlderFormat = 264,
    kMsgNameTooLong = 267,
    kMsgReadOnly = 270,
    kMsgUnknownVersion = 272,
};

// One line of the letter lists the dialogs show.
struct LetterListEntry {
    WORD code = 0;
    BOOL hasLetter = FALSE;
};

// One letter the browser shows.
struct BrowseEntry {
    COneLetter* letter = nullptr;
    WORD code = 0;
};

class IFontMakerHost {
public:
    virtual ~IFontMakerHost() = default;

    // The view: its selection emptied; the template reset (no picture, mode 4, identity, no path),
    // the edge snapper dropped, face empty, style 0, not a TrueType template.
    virtual void ClearSelection() {}
    virtual void ResetTemplate() {}
    virtual void GetGridSettings(fontfile::UserFontHeader&) {}
    virtual void SetGridSettings(const fontfile::UserFontHeader&) {}
    virtual void GetTemplate(fontfile::UserFontTemplate&) {}
    // The template as read; the view loads the picture (a regular file within the imaging layer's
    // limits only) and applies the placement again.
    virtual void SetTemplate(const fontfile::UserFontTemplate&) {}
    // Whether a face of that exact name is installed.
    virtual bool FindFace(const CString&) { return false; }
    virtual void Repaint() {}
    // What the letters' figures ask of the view and the application (none: the figures draw
    // and hit-test nothing that needs them).
    virtual CLetterServicesPtr LetterServices() const { return nullptr; }

    // The frame: the select tool (command 1030) and the ribbon's letter control (element 2067).
    virtual void SelectTool() {}
    virtual void SetLetterControl(WORD) {}

    virtual void Message(UINT) {}
    // The default beep of an edit that cannot be made.
    virtual void Beep() {}
    // The letter set dialog: FALSE on cancel, else the codes chosen (32 always among them).
    virtual bool EditLetterSet(const std::vector<LetterListEntry>&, std::vector<WORD>&) { return false; }
    // The letter browser: FALSE on cancel, else the index of the entry chosen.
    virtual bool BrowseLetters(const std::vector<BrowseEntry>&, int&) { return false; }
};

// The values the whole font maker shares, owned by its application object.
struct FontMakerValues {
    static constexpr int kToolPointEdit = 1;
    static constexpr int kToolPunch = 4;
    static constexpr WORD kLanguageJapanese = 1041;

    BOOL punchInProgress = FALSE; // a punched outline is being entered
    int currentToolId = 0;
    WORD languageId = 1033;
};
