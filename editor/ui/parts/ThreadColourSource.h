// What the attribute panels' colour dialogs (the gradation dialog) take from the program they run
// in: the colour database, the main frame's thread palette and the language of the chart names.
// The application implements it; a dialog finds it on the application object, so that the panels
// never include the frame.
#pragma once

class CColData;
class CPalette;

class IThreadColourSource {
public:
    virtual ~IThreadColourSource() = default;
    // Null when there is none (no colour database loaded, no main frame yet).
    virtual CColData* GetThreadColourData() = 0;
    virtual CPalette* GetThreadColourPalette() = 0;
    virtual int GetThreadColourLanguage() = 0;

protected:
    IThreadColourSource() = default;
    IThreadColourSource(const IThreadColourSource&) = default;
    IThreadColourSource& operator=(const IThreadColourSource&) = default;
};
