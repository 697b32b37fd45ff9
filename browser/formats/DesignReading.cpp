/*
 * Finds the design files of a folder, reads them into list items, and turns read items into date
 * texts, colour ids and pictures. A folder pass gives names, types and times; the parallel reader
 * then runs the single-file reader per item, which fills in the counts, size, stitches and PES
 * information. Colour ids and pictures are made from those fields alone, without going back to the
 * file, so the read has to come first. No state is kept here between calls: the workers share the
 * settings, two counters and the result array.
 */
#include "browser/formats/DesignReading.h"

#include "browser/formats/PesInfoReader.h"

#include "charts/ColData.h"
#include "editor/model/attrrules/colours/ChartNames.h"
#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/model/io/stitchfiles/DesignFileReader.h"
#include "shared/appinfo/AppText.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/RegularFile.h"
#include "platform/core/files/SystemPath.h"
#include "platform/core/threads/Parallel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int MaxPathLength = 260;
// 100 ns units between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t EpochDifference = 116444736000000000ull;
// A PES file's information is read from memory; larger files are no design of ours.
constexpr qint64 MaxPesFile = 64ll * 1024 * 1024;

BOOL ReadPesInfo(const CString& path, PesDesignInfo& info) {
    // Through the checked open: a pipe named like a design is refused, not waited on.
    std::string bytes;
    // An exception from the read becomes the same FALSE as a nonzero result, so the caller has one
    // kind of failure to handle.
    try {
        if (ReadRegularFile(ToSystemPath(path), std::size_t(MaxPesFile), bytes) != 0)
            return FALSE;
    } catch (const CException&) {
        return FALSE;
    }
    // Read assigns info as its last step, so a refused file leaves it as it was passed in.
    return PesInfo::Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), info);
}

bool IsOwnReaderType(const CString& ext) {
    for (const char* type : {"HUS", "PES", "PHC", "DST", "EXP", "PCS"})
        if (ext.CompareNoCase(type) == 0)
            return true;
    return false;
}

QColor ThreadColor(const CColData* colData, UINT id) {
    if (!colData)
        return QColor(0, 0, 0);
    // A COLORREF has red in its lowest byte: 0x0000FF is pure red, 0xFF0000 pure blue.
    const COLORREF c = colData->GetRGBValue(id);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

int ReadingCores() {
    return Parallel::UsableCores();
}

BOOL ReadDesignFile(DesignListItem& item, const DesignReadSettings& settings) {
    // Set before anything can fail, so it means the read was tried, not that it succeeded. The
    // other fields are written after the last step that can fail: on FALSE they keep their old
    // values.
    item.m_bRead = 1;
    const CString path = item.FullPath();
    // The last three characters serve as the type because all the types have three letters. A
    // shorter path gives an empty type, which is refused below.
    const CString ext = path.GetLength() >= 3 ? path.Right(3) : CString();
    // PEN has no layout we can read; the converter's formats need the converter.
    if (!IsOwnReaderType(ext) && !(settings.converterReady && DesignTypeIndex(ext) >= 0 && ext.CompareNoCase("PEN") != 0))
        return FALSE;
    auto design = std::make_shared<CMorvSew>();
    DesignReadOptions options;
    options.colData = settings.colData;
    options.dstJumpTrim = settings.dstJumpTrim;
    options.useConverter = settings.converterReady;
    // Not a recursion: the arguments select the stitch file reader's overload, which takes a path,
    // a design and options.
    if (!::ReadDesignFile(path, *design, options))
        return FALSE;
    std::shared_ptr<PesDesignInfo> info;
    if (ext.CompareNoCase("PES") == 0) {
        info = std::make_shared<PesDesignInfo>();
        if (!ReadPesInfo(path, *info))
            return FALSE;
    }
    // A file that parses but holds no segments still succeeds. Its counts and size then stay as
    // they were, -1 in a new item, and the picture falls back to the block previews or the notice.
    if (design->m_Sew.GetSize() > 0) {
        // The count every program shows of a design; the machine blocks' own counts hold
        // records that move nothing.
        item.m_nStitchCount = int(design->m_Sew.GetShownStitchCount());
        // With machine blocks the count is their sum, so two blocks of 3 and 4 colours show 7.
        // GetDesignColorIDs takes this number as its limit and walks the same blocks; change the
        // two together.
        item.m_nColorCount = info && info->MachineBlockCount() > 0 ? info->TotalColors() : design->m_Sew.GetColorCount();
        // The stitches' own extent: a file's box may be its hoop, or reach back to a start point.
        const CRect extent = StitchExtent(*design);
        item.m_nWidth = extent.Width();
        item.m_nHeight = extent.Height();
    }
    item.m_pSew = std::move(design);
    item.m_pPesInfo = std::move(info);
    return TRUE;
}

int ReadDesignFiles(const std::vector<DesignListItem*>& items, const DesignReadSettings& settings,
                    std::vector<char>& read, const std::atomic<bool>* cancel,
                    const std::function<void(int)>& progress) {
    // Sized before the workers start, so that each writes its own element without a lock; the
    // packed bits of a vector<bool> would not allow that. The item pointers must be distinct and
    // not null, since two workers would otherwise fill one item at once.
    read.assign(items.size(), 0);
    std::atomic<int> done{0};
    std::atomic<int> succeeded{0};
    Parallel::Options options;
    options.threads = ReadingCores();
    options.cancel = cancel;
    // The caller's thread reports while the workers read, and reads too.
    if (progress)
        options.progress = [&] { progress(done.load()); };
    Parallel::ForEach(items.size(), [&](std::size_t i) {
        if (ReadDesignFile(*items[i], settings)) {
            read[i] = 1;
            succeeded.fetch_add(1);
        }
        // Failures count here too: of 10 files with 2 refused, progress reaches 10 while the
        // function returns 8.
        done.fetch_add(1);
    }, options);
    return succeeded.load();
}

DesignFileTime FileWriteTime(const CString& path) {
    const QFileInfo info(AppText::ToQt(path));
    if (!info.exists())
        return 0;
    const qint64 ms = info.lastModified().toMSecsSinceEpoch();
    if (ms < 0)
        return 0;
    // A millisecond is 10,000 units of 100 ns: 1,000 ms after the start of 1970 gives
    // 116444736010000000.
    return std::uint64_t(ms) * 10000ull + EpochDifference;
}

std::vector<FolderDesign> ListFolderDesigns(const CString& folder) {
    // One pass over the folder for every type, the times from the same look at each file: a
    // pass a type and a second look a file took a fifth of a second for 10,000 designs.
    std::vector<CString> patterns;
    for (const char* type : DesignTypes)
        patterns.push_back(CString("*.") + type);
    std::vector<std::vector<ListedDesignFile>> listed;
    ListDesignFiles(folder, patterns, listed);
    std::vector<FolderDesign> found;
    for (size_t t = 0; t < listed.size(); ++t) {
        // The index leads back to the type because the patterns were built from this same table in
        // this same order. Adding a pattern that has no table entry would break the match.
        const CString type = DesignTypes[t];
        for (const ListedDesignFile& file : listed[t]) {
            // The lengths are added without a separator: a folder text of 250 characters and a
            // name of 10 make 260 and are skipped, a name of 9 stays.
            if (folder.GetLength() + file.name.GetLength() >= MaxPathLength)
                continue;
            FolderDesign design;
            design.name = file.name;
            // This is the table's text, not the name's own ending. A PHC design gets time 0 below,
            // which FormatFileDate turns into an empty text.
            design.ext = type;
            // As FileWriteTime reads it: none for a file it cannot read, nor before 1970.
            design.lastWrite = type == "PHC" || file.modifiedMs < 0
                                   ? 0
                                   : std::uint64_t(file.modifiedMs) * 10000ull + EpochDifference;
            found.push_back(design);
        }
    }
    return found;
}

CString FormatFileDate(DesignFileTime time, BOOL withTime) {
    // Besides the unknown time 0, this catches times before 1970, for which the unsigned
    // subtraction below would wrap round to a huge value.
    if (time < EpochDifference)
        return CString();
    const qint64 ms = qint64((time - EpochDifference) / 10000ull);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toLocalTime();
    return FormatSystemDate(local.date().year(), local.date().month(), local.date().day(), local.time().hour(),
                            local.time().minute(), withTime);
}

CString FormatSystemDate(int year, int month, int day, int hour, int minute, BOOL withTime) {
    const QLocale locale;
    QString text = locale.toString(QDate(year, month, day), QLocale::ShortFormat);
    if (withTime) {
        // The time without seconds, whatever the locale's short form carries.
        QString format = locale.timeFormat(QLocale::ShortFormat);
        // The two-letter forms must go first: removing ":s" from "h:mm:ss" would leave a stray
        // "s". In this order "h:mm:ss AP" becomes "h:mm AP".
        for (const char* seconds : {":ss", ".ss", ":s", ".s"})
            format.remove(QLatin1String(seconds));
        text += " " + locale.toString(QTime(hour, minute), format);
    }
    return AppText::FromQt(text);
}

void TranslateThreadNames(int status, CString& chartName, CString& description) {
    LocalizeChartNames(status, chartName, description);
}

std::vector<UINT> GetDesignColorIDs(const DesignListItem& item, const CColData* colData) {
    std::vector<UINT> ids;
    const int limit = item.m_nColorCount;
    // A count of -1, from an unread item or one without stitches, gives no ids even when there are
    // machine blocks.
    if (limit <= 0)
        return ids;
    // Blocks go before stitches, as they do for the colour count.
    if (item.m_pPesInfo && item.m_pPesInfo->MachineBlockCount() > 0) {
        for (int b = 0; b < item.m_pPesInfo->MachineBlockCount() && int(ids.size()) < limit; ++b) {
            const CMExeEmb& block = item.m_pPesInfo->m_MachineBlocks[b];
            for (int c = 0; c < block.GetColorCount() && int(ids.size()) < limit; ++c) {
                UINT id = 0;
                if (colData && c < block.m_ThreadCodeBytes.GetSize() && c < block.m_ThreadCodeWords.GetSize())
                    id = colData->GetID(BYTE(block.m_ThreadCodeBytes[c]), int(block.m_ThreadCodeWords[c]));
                // Reached with 0 when there is no chart data, the thread codes are too few, or the
                // lookup gives 0. With 5 colours and 3 thread codes, colours 3 and 4 go by their
                // colour byte. Without chart data that byte itself is the id.
                if (id == 0)
                    id = colData ? colData->ConvToSewID(WORD(block.GetColorData()[c])) : UINT(block.GetColorData()[c]);
                ids.push_back(id);
            }
        }
        return ids;
    }
    if (item.m_pSew) {
        const CSew& sew = item.m_pSew->m_Sew;
        // GetColor writes the block's first segment; it takes no null.
        int first = 0;
        for (int n = 0; n < sew.GetColorCount() && int(ids.size()) < limit; ++n)
            ids.push_back(sew.GetColor(n, &first));
    }
    return ids;
}

CRect StitchExtent(const CMorvSew& design) {
    CRect extent;
    design.m_Sew.GetMinRect(&extent, 0);
    return extent;
}

void DrawDesignStitches(QPainter& painter, const CMorvSew& design, const CColData* colData, const QRect& target) {
    // The stitches fill the picture, wherever the file's box put them.
    const CRect extent = StitchExtent(design);
    const int w = std::max(1, extent.Width());
    const int h = std::max(1, extent.Height());
    const double scale = std::min(double(target.width()) / w, double(target.height()) / h);
    // The offset centres the design and cancels the extent's own origin. For an extent 1000 wide
    // from left 100 and a target 292 wide from 4, the scale is 0.292 and ox is 4 + 0 - 29.2 =
    // -25.2, so x = 100 lands on 4.
    const double ox = target.left() + (target.width() - w * scale) / 2.0 - extent.left * scale;
    const double oy = target.top() + (target.height() - h * scale) / 2.0 - extent.top * scale;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const CSew& sew = design.m_Sew;
    std::vector<QPointF> line;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        // The extent leaves feeds out too, so a drawn feed could run outside the target.
        if (seg.GetType() == SewSegFeed)
            continue;
        const CPoints points = seg.GetPoints();
        line.clear();
        for (int p = 0; p < points.GetSize(); ++p) {
            CPoint pt;
            points.GetAt(p, &pt);
            line.emplace_back(ox + pt.x * scale, oy + pt.y * scale);
        }
        // Two pixels wide: the picture is shown at half its size and less.
        painter.setPen(QPen(ThreadColor(colData, seg.GetColor()), 2));
        // A polyline needs two points to show anything, so a one-point segment is drawn as a dot.
        if (line.size() == 1)
            painter.drawPoint(line[0]);
        else
            painter.drawPolyline(line.data(), int(line.size()));
    }
    painter.restore();
}

void DrawPecThumbnail(QPainter& painter, const PesDesignInfo& info, const QRect& target) {
    painter.save();
    // At least 1 for the division below; with no blocks the loop draws nothing.
    const int blocks = std::max(1, info.MachineBlockCount());
    // Whole pixels: three blocks in 292 get 97 each, and one column at the right stays empty.
    const int cellWidth = target.width() / blocks;
    for (int b = 0; b < info.MachineBlockCount(); ++b) {
        const CMExeEmb& block = info.m_MachineBlocks[b];
        const QRect cell(target.left() + b * cellWidth, target.top(), cellWidth, target.height());
        const int bytesPerRow = block.m_ThumbnailWidth;
        const int rows = block.m_ThumbnailHeight;
        // Previews: the whole design first, then one per colour.
        if (bytesPerRow <= 0 || rows <= 0 || block.m_Thumbnails.size() < 2) {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(cell.adjusted(1, 1, -2, -2));
            continue;
        }
        // The preview's width is in bytes of eight pixels each, so 6 bytes are 48 pixels across.
        const double sx = double(cell.width()) / (bytesPerRow * 8);
        const double sy = double(cell.height()) / rows;
        const double s = std::min(sx, sy);
        const double ox = cell.left() + (cell.width() - bytesPerRow * 8 * s) / 2;
        const double oy = cell.top() + (cell.height() - rows * s) / 2;
        // Preview 0, the whole design, is passed over; preview c takes RGB value c - 1, or black
        // when there is none. Later colours paint over earlier ones.
        for (std::size_t c = 1; c < block.m_Thumbnails.size(); ++c) {
            const auto& bits = block.m_Thumbnails[c];
            QColor colour(0, 0, 0);
            if (int(c - 1) < block.m_RGBValues.GetSize()) {
                const DWORD rgb = block.m_RGBValues[int(c - 1)];
                colour = QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
            }
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < bytesPerRow * 8; ++x) {
                    // The lowest bit is the leftmost pixel: with 6 bytes a row, x = 10 and y = 2
                    // is bit 2 of byte 13. The size check leaves the rest of a short preview
                    // blank. Each square is at least one pixel, so a shrunken preview keeps its
                    // thin lines.
                    const std::size_t byte = std::size_t(y) * bytesPerRow + x / 8;
                    if (byte < bits.size() && (bits[byte] >> (x % 8)) & 1)
                        painter.fillRect(QRectF(ox + x * s, oy + y * s, std::max(1.0, s), std::max(1.0, s)), colour);
                }
        }
    }
    painter.restore();
}

void DrawNoStitchesNotice(QPainter& painter, const QRect& target, int fontHeight, const CString& text) {
    painter.save();
    QFont font = painter.font();
    // Qt accepts only pixel sizes above 0.
    font.setPixelSize(std::max(1, fontHeight));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(target, Qt::AlignCenter | Qt::TextWordWrap, AppText::ToQt(text));
    painter.restore();
}

QImage RenderDesignPicture(const DesignListItem& item, const CColData* colData, const CString& noStitchesText) {
    QImage picture(DesignPictureSize, DesignPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The margin of 4 leaves 292 x 292 and gives the two-pixel pen room at the design's edge.
    const QRect target(4, 4, DesignPictureSize - 8, DesignPictureSize - 8);
    // Stitches win over previews. An item that was never read has neither and gets the notice.
    if (item.m_pSew && item.m_pSew->m_Sew.GetSize() > 0)
        DrawDesignStitches(painter, *item.m_pSew, colData, target);
    else if (item.m_pPesInfo && item.m_pPesInfo->MachineBlockCount() > 0)
        DrawPecThumbnail(painter, *item.m_pPesInfo, target);
    else
        DrawNoStitchesNotice(painter, target, 24, noStitchesText);
    return picture;
}
