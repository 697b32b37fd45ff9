// What the option pages ask of the program that shows them: its unit, look, status bar,
// settings and the hoop of its design. The editor answers it from its frame, and the tracing
// program from its own; the pages link only the window layer and this.
#pragma once

#include "platform/core/strings/String.h"

class IOptionHost {
public:
    virtual ~IOptionHost() = default;
    // 0 millimetres, 1 inches; setting it stores and redraws.
    virtual int GetUnit() = 0;
    virtual void SetUnit(int unit) = 0;
    // The application's look (28 to 31 are the four the look page lists).
    virtual int GetLook() = 0;
    virtual void SetLook(int look) = 0;
    virtual BOOL IsStatusBarVisible() = 0;
    // Shown or hidden, the frame's layout recalculated.
    virtual void ShowStatusBar(BOOL show) = 0;
    // The editor's profile section ("Hoopdesk") and the workspace settings.
    virtual int GetProfileInt(const char* key, int defaultValue) = 0;
    virtual void WriteProfileInt(const char* key, int value) = 0;
    virtual int GetWorkspaceInt(const char* key, int defaultValue) = 0;
    virtual void WriteWorkspaceInt(const char* key, int value) = 0;
    // The application takes the stored calibration and trim setting again.
    virtual void ReloadCalibration() = 0;
    virtual void ReloadTrimSetting() = 0;
    // The design's hoop is one of the multi-needle machines'.
    virtual BOOL IsMultiNeedleHoop() = 0;

protected:
    IOptionHost() = default;
    IOptionHost(const IOptionHost&) = default;
    IOptionHost& operator=(const IOptionHost&) = default;
};
