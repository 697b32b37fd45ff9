// The clipboard's formats in the desktop's data (QMimeData), for the clipboard and for drag and
// drop alike: what a program of ours offers, put into the forms other programs read, and what any
// program offers, taken out as the format's data. What comes from outside is checked against
// kMaxForeignBlock before any of it is copied. Internal.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#include <QByteArray>
#include <QImage>
#include <QMimeData>

#include <map>
#include <vector>

namespace MimeFormats {

// The data a program of ours puts out: the desktop's forms of every format, and for takers in
// this program the exact bytes that were offered, so that they get back what was put in.
class BlockMimeData : public QMimeData {
public:
    // Adds the format's data (a global block; an HBITMAP for CF_BITMAP), which stays the caller's.
    // False when the data cannot be read.
    bool Offer(UINT format, HANDLE data);
    // The formats offered, in order.
    const std::vector<UINT>& Offered() const { return m_order; }
    // The bytes offered under the format, or null.
    const QByteArray* Exact(UINT format) const;
    const QImage* ExactPicture() const { return m_picture.isNull() ? nullptr : &m_picture; }

private:
    std::vector<UINT> m_order;
    std::map<UINT, QByteArray> m_exact;
    QImage m_picture; // of CF_BITMAP
};

bool Offers(const QMimeData& mime, UINT format);
// The formats the data can give, in the order it offers them.
std::vector<UINT> Formats(const QMimeData& mime);
// A new handle with the format's data, the caller's: a global block of exactly the data's bytes
// (an HBITMAP for CF_BITMAP). Null when the data does not offer the format, or it is above the
// bound, or there is not enough memory.
HANDLE Take(const QMimeData& mime, UINT format);

// A packed device-independent bitmap (header, colour table, rows) as a picture; null when the
// bytes are not one.
QImage PictureOfPackedDib(const QByteArray& dib);
// The picture as a packed 24-bit DIB.
QByteArray PackedDibOfPicture(const QImage& picture);

} // namespace MimeFormats
