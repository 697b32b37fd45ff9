// ITraceProgram: what the tracing engine asks of the tracing program that made it. The program
// hands one to each engine it makes (the document's and the open dialog's preview engine); tests
// hand a recording fake.
#pragma once

#include "platform/core/base/Types.h"

class CColData;

class ITraceProgram {
public:
    virtual ~ITraceProgram() = default;

    // 1041 in the Japanese edition, where a density default and the default colour differ.
    virtual int GetLanguage() const = 0;
    // The thread colour database; its current chart gives the colours of new figures.
    virtual const CColData& GetColData() const = 0;

    // The current tool number of the tracing program.
    virtual int GetTraceTool() const = 0;
    virtual void SetTraceTool(int tool) = 0;

    // The system's default beep: an edit was refused.
    virtual void Beep() = 0;
    // A message of the program's resources by id, shown system-modal (641: the work memory of an
    // operation could not be had).
    virtual void ShowSystemModalMessage(UINT textId) = 0;

    // The text of the status pane (pane 3120), redrawn at once.
    virtual void SetStatusPaneText(const char* text) = 0;

    // The progress element of the status bar (element 3802). The width in pixels the bar offers
    // for it; finds the element or creates it with that width and height (false when neither);
    // whether it exists; its range and position; removing it.
    virtual int GetProgressOfferedWidth() const = 0;
    virtual bool FindOrCreateProgress(int width, int height) = 0;
    virtual bool HasProgress() const = 0;
    virtual void SetProgressRange(int range) = 0;
    virtual int GetProgressRange() const = 0;
    virtual void SetProgressPos(int position) = 0;
    virtual void RemoveProgress() = 0;
    // Lays the status bar out again and redraws the frame at once.
    virtual void RecalcStatusBarAndRedraw() = 0;

    // Removes and dispatches one pending message of the window thread, if there is one, so a
    // long loop keeps the window alive.
    virtual void PumpOneMessage() = 0;
};
