// What the lettering tests share: the fake services of a design, a drawing canvas, and the
// records of font figures and letter shapes as bytes.
#pragma once

#include "editor/model/lettering/DesignLetterServices.h"
#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"

#include "testsupport/ArchiveBytes.h"
#include "testsupport/FakeDesignServices.h"
#include "testsupport/SewFigures.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"

#include <QImage>

#include <gtest/gtest.h>

// A white 32-bit bitmap in a memory context, one pixel per letter unit.
class LetterCanvas {
public:
    LetterCanvas(int width, int height) : m_width(width), m_height(height) {
        dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        m_old = dc.SelectObject(&m_bitmap);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    ~LetterCanvas() { dc.SelectObject(m_old); }
    LetterCanvas(const LetterCanvas&) = delete;
    LetterCanvas& operator=(const LetterCanvas&) = delete;

    COLORREF Pixel(int x, int y) const { return FromQColor(BitmapImage(m_bitmap)->pixelColor(x, y)); }
    bool Inked(int x, int y) const { return Pixel(x, y) != RGB(255, 255, 255); }
    int InkCount() const {
        int n = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                n += Inked(x, y);
        return n;
    }
    int width() const { return m_width; }
    int height() const { return m_height; }

    CDC dc;

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    int m_width, m_height;
};

// The services of a design for the tests of one case: its figures ask them for the view and the
// application, and its archives carry them.
class LetteringTest : public ::testing::Test {
protected:
    testsupport::ByteVector Store(CObject& object) const {
        return testsupport::ArchiveBytes(testsupport::Medium::Memory, Prepare()).StoreObject(object);
    }
    template <class T> void Load(T& object, const testsupport::ByteVector& bytes) const {
        testsupport::ArchiveBytes(testsupport::Medium::Memory, Prepare()).LoadObject(object, bytes);
    }
    std::function<void(CArchive&)> Prepare() const {
        const CDesignServices services = design;
        return [services](CArchive& ar) { CDesignServices::Of(ar) = services; };
    }
    CFntPunch Figure(const CSewFig& sewing) const {
        CFntPunch figure;
        figure.SetServices(DesignLetterServices(design));
        figure.SetSewFig(sewing);
        figure.UpdateShapeRect();
        return figure;
    }

    testsupport::FakeDesignServices host;
    CDesignServices design = host.Services();
};
