#include "shared/letters/OneLetter.h"

#include "shared/letters/FntPunch.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_SERIAL(COneLetter, CObject, 0)

namespace {

// The placeholder box lies this far inside the cell.
constexpr int kPlaceholderInset = 30;
constexpr UINT kPlaceholderColor = 103;
// The smallest figure record: two rectangles, a transform and a segment count.
constexpr ULONGLONG kMinFigureRecordBytes = 8 * 2 + 6 * 4 + 2;

} // namespace

COneLetter::COneLetter() {
    m_Mask.SetMask(m_Left, kCellTop, m_Right, kCellBottom, 0, 0, 0, 0);
}

COneLetter::COneLetter(const COneLetter& other)
    : CObject(other), m_bRead(other.m_bRead), m_Services(other.m_Services) {
    *this = other;
}

namespace {

std::vector<std::unique_ptr<CFntObj>> CloneFigures(const std::vector<std::unique_ptr<CFntObj>>& figures) {
    std::vector<std::unique_ptr<CFntObj>> copies;
    copies.reserve(figures.size());
    for (const std::unique_ptr<CFntObj>& figure : figures)
        if (std::unique_ptr<CFntObj> copy = figure->Clone())
            copies.push_back(std::move(copy));
    return copies;
}

} // namespace

COneLetter& COneLetter::operator=(const COneLetter& src) {
    if (&src == this)
        return *this;
    m_FigList = CloneFigures(src.GetFigures());
    m_pShared.reset();
    m_Left = src.m_Left;
    m_Right = src.m_Right;
    m_Mask = src.m_Mask;
    return *this;
}

void COneLetter::ShareFigures(const COneLetter& src) {
    if (&src == this)
        return;
    if (src.m_pShared)
        m_pShared = src.m_pShared;
    else
        m_pShared = std::make_shared<std::vector<std::unique_ptr<CFntObj>>>(CloneFigures(src.m_FigList));
    m_FigList.clear();
    m_Left = src.m_Left;
    m_Right = src.m_Right;
    m_Mask = src.m_Mask;
}

void COneLetter::OwnFigures() {
    if (!m_pShared)
        return;
    m_FigList = CloneFigures(*m_pShared);
    m_pShared.reset();
}

COneLetter::~COneLetter() = default;

void COneLetter::SetServices(const CLetterServicesPtr& services) {
    m_Services = services;
    OwnFigures();
    for (const std::unique_ptr<CFntObj>& figure : m_FigList)
        figure->SetServices(services);
}

void COneLetter::RebindServices(const CLetterServicesPtr& services) {
    if (m_Services)
        m_Services = services;
    const auto& figures = GetFigures();
    if (std::none_of(figures.begin(), figures.end(),
                     [](const auto& figure) { return figure->GetServices() != nullptr; }))
        return;
    OwnFigures();
    for (const std::unique_ptr<CFntObj>& figure : m_FigList)
        if (figure->GetServices())
            figure->SetServices(services);
}

void COneLetter::RebindServicesOfAllSharers(const CLetterServicesPtr& services) {
    if (m_Services)
        m_Services = services;
    // Every sharer takes the same services: shared figures change for all of them at once.
    for (const std::unique_ptr<CFntObj>& figure : GetFigures())
        if (figure->GetServices() && figure->GetServices() != services)
            figure->SetServices(services);
}

void COneLetter::AddFigure(std::unique_ptr<CFntObj> figure) {
    if (m_Services)
        figure->SetServices(m_Services);
    OwnFigures();
    m_FigList.push_back(std::move(figure));
}

void COneLetter::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        const int lo = std::min(m_Left, m_Right), hi = std::max(m_Left, m_Right);
        CRect box(lo, kCellTop, hi, kCellBottom);
        std::vector<CFntPunch*> figures;
        for (const std::unique_ptr<CFntObj>& figure : GetFigures()) {
            if (!figure->IsKindOf(RUNTIME_CLASS(CFntPunch)))
                continue;
            const CRect& r = *figure->GetShapeRect();
            box.left = std::min<LONG>(box.left, r.left);
            box.top = std::min<LONG>(box.top, r.top);
            box.right = std::max<LONG>(box.right, r.right);
            box.bottom = std::max<LONG>(box.bottom, r.bottom);
            figures.push_back(static_cast<CFntPunch*>(figure.get()));
        }
        if (figures.size() > 0xFFFF)
            throw CArchiveException(CArchiveException::genericException,
                                    CString("too many figures for a letter"));
        const int left = box.left < lo ? lo - box.left : 0;
        const int right = box.right > hi ? box.right - hi : 0;
        const int top = box.top < kCellTop ? kCellTop - box.top : 0;
        const int bottom = box.bottom > kCellBottom ? box.bottom - kCellBottom : 0;
        const int words[] = {m_Left,
                             m_Right,
                             std::abs(m_Left - m_Right),
                             kCellBottom - kCellTop,
                             left,
                             top,
                             right,
                             bottom,
                             left > 0 ? int(box.left) : lo,
                             bottom > 0 ? int(box.bottom) : kCellBottom,
                             int(figures.size())};
        // Each value cut to 16 bits.
        for (const int word : words)
            ar << WORD(word);
        for (CFntPunch* figure : figures)
            figure->Serialize(ar);
        return;
    }

    WORD words[11] = {};
    for (WORD& word : words)
        ar >> word;
    const WORD count = words[10];
    ar.EnsureAvailable(ULONGLONG(count) * kMinFigureRecordBytes);
    // Read whole before anything changes, so that no figure read halfway is left in the list.
    std::vector<std::unique_ptr<CFntObj>> read;
    read.reserve(count);
    for (WORD i = 0; i < count; ++i) {
        auto figure = std::make_unique<CFntPunch>();
        if (m_Services)
            figure->SetServices(m_Services);
        figure->Serialize(ar);
        read.push_back(std::move(figure));
    }
    m_Left = words[0];
    m_Right = words[1];
    m_Mask = CMask(words[8], words[9], words[2], words[3], words[4], words[5], words[6], words[7]);
    OwnFigures();
    for (std::unique_ptr<CFntObj>& figure : read)
        m_FigList.push_back(std::move(figure));
    m_bRead = 1;
}

void COneLetter::MakePlaceholderBox() {
    RemoveAllFigures();
    const int lo = kCellTop + kPlaceholderInset, hi = kCellBottom - kPlaceholderInset;
    CPoints points;
    for (const CPoint& p : {CPoint(lo, lo), CPoint(hi, lo), CPoint(hi, hi), CPoint(lo, hi), CPoint(lo, lo)})
        points.Add(p);
    CSewFig figure;
    figure.Add(CSewFigSeg(SewFigRun, points, kPlaceholderColor));
    auto box = std::make_unique<CFntPunch>();
    box->SetSewFig(figure);
    box->UpdateShapeRect();
    AddFigure(std::move(box));
    m_Mask.SetMask(kCellTop, kCellTop, kCellBottom, kCellBottom, 0, 0, 0, 0);
}

void COneLetter::Draw(CDC* dc) {
    for (const std::unique_ptr<CFntObj>& figure : GetFigures())
        figure->Draw(dc, TRUE);
}
