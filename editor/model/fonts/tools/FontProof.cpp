/*
 * Sews a sample text in a finished font and writes it as a DST stitch file and a PNG picture.
 * WriteProof looks up the made shapes by code, strings them into lines of letters, lets the
 * lettering object lay them out and produce the stitches, and passes the same stitches to both
 * outputs. ProofDocument stands in for a design document, giving the lettering code fixed settings
 * and a sew order list without a window.
 */
#include "editor/model/fonts/tools/FontProof.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/StitchFilter.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/punch/PunchAttributes.h"
#include "editor/model/services/WindowlessServices.h"

#include "charts/ColData.h"
#include "stitch/patterns/TilePat.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace builtinfonts {

namespace {

// The document a proof is sewn in: the built-in sewing attributes, no tables, no threads.
class ProofDocument : public IDesignDocument {
public:
    ProofDocument() { m_Sewing.m_Attr = CPathAttributes::BuiltIn(0); }
    const CPathSewing& GetDefaultSewing() const override { return m_Sewing; }
    UINT GetThreadID(int) const override { return 103; }
    int GetThreadIndex(UINT) const override { return 0; }
    BOOL GetTilePat(int, CTilePat*) const override { return FALSE; }
    BOOL GetMotifPat(int, CTilePat*) const override { return FALSE; }
    int GetTilePatID(const CTilePat&) override { return 0; }
    int GetMotifPatID(const CTilePat&) override { return 0; }
    CTilePatArray* GetTilePatArray() override { return nullptr; }
    int GetSaveVersion() const override { return 92; }
    int GetLoadVersion() const override { return 92; }
    // The list belongs to the document and is changed through this reference: WriteProof has the
    // text append its elements here before it asks for the stitches.
    CSewOrderList& GetSewOrderList() override { return m_Order; }
    int GetCornerRadius() const override { return 100; }
    CEmbThreadColArray* GetThreadColArray() override { return nullptr; }
    void SetPointEditResult(int) override {}
    BOOL IsMultiNeedleHoop() const override { return FALSE; }
    BOOL IsDesignTurned90() const override { return FALSE; }
    BOOL IsDividerMessageSuppressed() const override { return TRUE; }
    const CPunchSewing& GetPunchSewing() const override { return m_Punch; }
    BOOL GetFeatherPat(int, CFeatherPat*) const override { return FALSE; }
    int GetFeatherPatID(const CFeatherPat&) override { return 0; }
    void InvalidateOrderStitchData() override {}
    void GetLetterPatterns(BOOL, CTilePat* fill, CTilePat* motif) const override {
        *fill = CTilePat();
        *motif = CTilePat();
    }

private:
    CPathSewing m_Sewing;
    CPunchSewing m_Punch;
    CSewOrderList m_Order;
};

// The proof's lines of text.
std::vector<std::u16string> ProofLines(const FontSpec& font) {
    // Monogram capitals are shown at their base codes; the other two positions do not appear in
    // the proof.
    if (font.kind == LetterKind::Monogram)
        return {u"ABCDEFGHIJKLM", u"NOPQRSTUVWXYZ"};
    return {u"ABCDEFGHIJKLM", u"NOPQRSTUVWXYZ", u"abcdefghijklm", u"nopqrstuvwxyz", u"0123456789 &?!"};
}

QImage ProofPicture(const CSew& sew) {
    CRect box;
    sew.GetMinRect(&box, 0);
    // Fits the longer side to 1600 pixels, with a margin of 10 on each side. A box of 3200 by 800
    // gives a scale of 0.5 and a picture of 1620 by 420. The floor of 1 avoids dividing by zero
    // when the box has no size.
    const double scale = 1600.0 / std::max<LONG>(1, std::max(box.Width(), box.Height()));
    QImage image(int(box.Width() * scale) + 20, int(box.Height() * scale) + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        painter.setPen(seg.GetType() == SewSegFeed ? QPen(QColor(0, 120, 255), 0.5, Qt::DashLine)
                                                   : QPen(QColor(20, 20, 20), 0.6));
        const CPoints points = seg.GetPoints();
        // Lines are drawn within a segment and not from one segment to the next, so a segment with
        // a single point leaves no mark.
        for (int k = 1; k < points.GetSize(); ++k) {
            CPoint a, b;
            points.GetAt(k - 1, &a);
            points.GetAt(k, &b);
            painter.drawLine(QPointF((a.x - box.left) * scale + 10, (a.y - box.top) * scale + 10),
                             QPointF((b.x - box.left) * scale + 10, (b.y - box.top) * scale + 10));
        }
    }
    // The painter has to finish with the image before the image is returned.
    painter.end();
    return image;
}

} // namespace

bool WriteProof(const FontSpec& font, const std::vector<std::pair<WORD, COneLetter>>& letters, const QString& folder) {
    // Holds pointers into the caller's vector, so nothing is copied here; if a code occurs twice,
    // the later shape is used.
    std::map<WORD, const COneLetter*> shapes;
    for (const auto& [code, shape] : letters)
        shapes[code] = &shape;
    // Declared before the services and the text, which work on this document, so it is destroyed
    // after them.
    ProofDocument document;
    CColData colData;
    CWindowlessServices windowless(document, 1033, colData);
    CLetterList list;
    CLineStarts starts;
    for (const std::u16string& line : ProofLines(font)) {
        // Records the index of the first letter of a new line; the first line needs no entry. Two
        // full monogram lines of 13 letters give the single start 13. Characters without a shape
        // are skipped and do not count.
        if (!list.empty())
            starts.push_back(WORD(list.size()));
        for (const char16_t c : line) {
            const auto found = shapes.find(WORD(c));
            if (found == shapes.end())
                continue;
            auto letter = std::make_unique<CLetter>();
            letter->m_FontID = font.id;
            letter->m_Code = WORD(c);
            letter->m_Size = 200;
            letter->m_RegionColor = 5;
            letter->SetOneLetter(*found->second, TRUE);
            list.push_back(std::move(letter));
        }
    }
    if (list.empty())
        return false;
    // The letter list is moved into the text, so it is checked for being empty before this and not
    // used again.
    CEmbNText text(windowless.Services(), std::move(list), starts, 0, 0, 10, 300, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    text.RecalcLayout();
    text.AppendSewOrderElements(document.GetSewOrderList());
    const CSew* sew = text.GetSew();
    if (!sew || sew->GetSize() == 0)
        return false;
    const QString file = QString::fromLatin1(font.file);
    // Cuts the name at its first dot, so vgfnt001Sans.vg1 gives vgfnt001Sans.dst and
    // vgfnt001Sans.png.
    const QString stem = folder + "/" + file.left(file.indexOf('.'));
    CMorvSew machine;
    machine.m_Sew = *sew;
    CRect box;
    sew->GetMinRect(&box, 1);
    machine.m_Mask = CMask(box.left, box.bottom, box.Width(), box.Height(), 0, 0, 0, 0);
    CDstFilter dst;
    const bool written = ExportStitchFile(dst, (stem + ".dst").toLocal8Bit().constData(), machine);
    // The save stands to the left of && so that the picture is written even when the stitch file
    // could not be; the result is true when both succeeded.
    return ProofPicture(*sew).save(stem + ".png") && written;
}

} // namespace builtinfonts
