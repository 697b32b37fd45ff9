// What the figures of a letter ask of the program around them, in two parts by who answers: the
// view that shows them (device mapping, the zoom of the hit tolerance, whether figures show solid)
// and the application (language, colour data, the program's way of drawing figures). Both
// programs that hold letters answer them: the editor through its design services, the font maker
// through its view and application.
//
// A letter and its figures are handed their services, never find them; copies share them.
#pragma once

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/base/Point.h"

#include <memory>
#include <string>

class CColData;

class ILetterView {
public:
    virtual ~ILetterView() = default;

    // Letter point to device pixels of the view and back, in place.
    virtual void LogicalToDevicePoint(CPoint& point) const = 0;
    virtual void DeviceToLogicalPoint(CPoint& point) const = 0;
    // The view's horizontal and vertical zoom and the smallest zoom it offers, in percent: the
    // hit tolerance narrows while the zoom is below twice the smallest.
    virtual void GetViewZoom(int& horizontal, int& vertical) const = 0;
    virtual int GetMinimumZoom() const = 0;
    // Whether the view shows satin figures filled (else as their rails and rungs): the hit test
    // of a block follows it.
    virtual bool IsSolidDisplay() const { return true; }

protected:
    ILetterView() = default;
    ILetterView(const ILetterView&) = default;
    ILetterView& operator=(const ILetterView&) = default;
};

// How a program draws a letter's figures.
enum class LetterDrawing {
    BlackFill,     // every figure filled black (the editor's lettering previews)
    FigureColours, // blocks in colour 120 and runs in 121 from the colour data, solid by the view's
                   // flag, thumbnails always solid in 121 (the font maker)
};

class ILetterApplication {
public:
    virtual ~ILetterApplication() = default;

    virtual int GetLanguageID() const = 0;
    static constexpr int LanguageJapanese = 1041;
    // The thread colour database the figures are drawn with.
    virtual CColData* GetColData() = 0;
    virtual LetterDrawing GetLetterDrawing() const { return LetterDrawing::BlackFill; }

protected:
    ILetterApplication() = default;
    ILetterApplication(const ILetterApplication&) = default;
    ILetterApplication& operator=(const ILetterApplication&) = default;
};

// The services of one letter: where its figures find the view (which may come and go while the
// letter lives) and the application. Null parts are missing.
class ILetterServices {
public:
    virtual ~ILetterServices() = default;
    virtual ILetterView* ViewIfAny() const = 0;
    virtual ILetterApplication* ApplicationIfAny() const = 0;
};

// Shared by a letter, its figures and their copies; null for none.
using CLetterServicesPtr = std::shared_ptr<const ILetterServices>;

// The parts of a letter's services; a missing one raises the not-supported exception, as the
// figures were then used outside a program.
inline ILetterView& LetterViewOf(const CLetterServicesPtr& services) {
    ILetterView* view = services ? services->ViewIfAny() : nullptr;
    if (!view)
        throw CNotSupportedException(std::string("the letter figures are used without a view"));
    return *view;
}
inline ILetterApplication& LetterApplicationOf(const CLetterServicesPtr& services) {
    ILetterApplication* application = services ? services->ApplicationIfAny() : nullptr;
    if (!application)
        throw CNotSupportedException(std::string("the letter figures are used without an application"));
    return *application;
}

// The services of the letters an archive reads, part of its serialisation context: figures read
// from it take them when set.
inline CLetterServicesPtr& LetterServicesOf(CArchive& ar) { return ar.Context<CLetterServicesPtr>(); }
