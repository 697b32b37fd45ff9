/*
 * Writes the HTML catalogue: a page of design cards and a folder of numbered JPEG pictures beside
 * it. WriteHtmlCatalogue opens the page, picks an unused folder name and lets PictureWorkers draw
 * and save pictures on several threads, while it takes their results in list order and collects
 * the cards in memory. The page is written and committed only after the last picture has
 * succeeded. On failure or cancelling, the workers are stopped first, and then the page is
 * discarded and the folder removed. Pictures and references match through the row's index, which
 * names the file on both sides.
 */
#include "browser/catalogues/HtmlCatalogue.h"

#include "browser/formats/DesignReading.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/base/UnitConversions.h"
#include "platform/core/files/AtomicFile.h"
#include "platform/core/files/SystemPath.h"
#include "platform/core/memory/GlobalMemory.h"
#include "platform/core/strings/CodePage.h"
#include "platform/core/threads/Parallel.h"
#include "platform/imaging/ImagingControl.h"

#include <QPainter>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* kLineEnd = "\r\n";

void Line(std::string& out, int tabs, const std::string& text) {
    out.append(size_t(tabs), '\t');
    out += text;
    out += kLineEnd;
}

std::string Number(int value) {
    return std::to_string(value);
}

// Nothing at all under the name: no file, folder or link (a dangling link counts).
bool NothingAt(const CString& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(fs::path(ToSystemPath(path)), error);
    // Only a definite "not found" counts. An error such as refused access gives another type, so
    // such a name is treated as taken.
    return status.type() == fs::file_type::not_found;
}

// Width and height as the card shows them: "---", or the length with its unit.
CString LengthText(int tenths, const DesignFieldContext& context, const CatalogueTexts& texts) {
    // -1 marks an unknown length and is shown without a unit.
    if (tenths == -1)
        return "---";
    return FormatDesignLength(tenths, context.metric) + " " + (context.metric ? CString("mm") : texts.inchUnit);
}

CString CountText(int value) {
    if (value == -1)
        return "---";
    CString text;
    text.Format("%d", value);
    return text;
}

// The card's value group: label, centred value.
void ValueLines(std::string& out, const CString& label, const CString& value, bool last) {
    Line(out, 4, HtmlEscape(label) + ":<BR>");
    Line(out, 4, "<center>");
    Line(out, 4, HtmlEscape(value) + (last ? "" : "<BR>"));
    Line(out, 4, last ? "</center></TD>" : "</center>");
}

// The packed 24-bit DIB of the picture: the 40-byte header (bottom-up rows, 3937 pixels per
// metre, image size 0), then the rows padded to four bytes.
HGLOBAL PackedDib(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width(), height = rgb.height();
    // Rounds the row up to a multiple of four: 150 pixels take 450 bytes and get 452, while 200
    // pixels take 600 and need no padding.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    // GHND clears the block, so the header fields not set below, the high bytes of the 16-bit
    // fields and the row padding are zero.
    HGLOBAL block = GlobalAlloc(GHND, 40 + stride * size_t(height));
    if (!block)
        return nullptr;
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    // Stores the low byte first, as the DIB header requires, whatever the byte order of the
    // machine.
    const auto put32 = [bytes](size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
    };
    put32(0, 40);
    put32(4, std::uint32_t(width));
    put32(8, std::uint32_t(height));
    bytes[12] = 1;
    bytes[14] = 24;
    constexpr std::uint32_t pixelsPerMetre = std::uint32_t(Units::PerInchToPerMetre(100.0)); // 100 dpi
    put32(24, pixelsPerMetre);
    put32(28, pixelsPerMetre);
    for (int y = 0; y < height; ++y) {
        const uchar* source = rgb.constScanLine(height - 1 - y);
        unsigned char* row = bytes + 40 + stride * size_t(y);
        for (int x = 0; x < width; ++x) {
            // The image holds red, green, blue and the DIB wants blue, green, red, so the outer
            // two bytes change places.
            row[x * 3] = source[x * 3 + 2];
            row[x * 3 + 1] = source[x * 3 + 1];
            row[x * 3 + 2] = source[x * 3];
        }
    }
    GlobalUnlock(block);
    // The caller owns the block and has to free it.
    return block;
}

} // namespace

// Goes byte by byte. Trail bytes of Shift_JIS start at 0x40, above all five escaped characters, so
// a two-byte character is not split.
std::string HtmlEscape(const CString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (const char c = text[i]) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// The language is the decimal identifier as text, as in "1041"; any other value, 1033 included,
// gets iso-8859-1.
const char* HtmlCharset(const CString& language) {
    if (language == "1041")
        return "Shift_JIS";
    if (language == "1049")
        return "windows-1251";
    if (language == "2052")
        return "gb2312";
    return "iso-8859-1";
}

int HtmlCardsPerRow(int layout) {
    // Layout 0 means one card per row. The result is later used as a divisor, so the layout must
    // not be negative.
    return layout + 1;
}

// Gives the side of the square picture in pixels, used for drawing it and for the width of the
// value cell next to it.
int HtmlPictureSize(int cardsPerRow) {
    return cardsPerRow == 1 ? 200 : cardsPerRow == 2 ? 150 : 100;
}

CString HtmlShownName(const CString& name, int cardsPerRow, UINT codePage) {
    // Each limit is the head plus three dots plus three tail bytes (30 + 6 = 36, 20 + 6 = 26, 12 +
    // 6 = 18), so a shortened name never exceeds it. With four or more cards per row the limit
    // stays 0 and names are not shortened.
    int limit = 0, head = 0;
    if (cardsPerRow == 1)
        limit = 36, head = 30;
    else if (cardsPerRow == 2)
        limit = 26, head = 20;
    else if (cardsPerRow == 3)
        limit = 18, head = 12;
    const int length = name.GetLength();
    if (limit == 0 || length <= limit)
        return name;
    // Whole characters only: the head stops before a character that would cross its byte count,
    // the tail starts at the first character within the last three bytes.
    int headEnd = 0, tailStart = length;
    for (int i = 0; i < length;) {
        // A lead byte at the very end has no partner and counts as one byte, which keeps the scan
        // inside the name.
        const int size = CodePage::IsLeadByte(BYTE(name[i]), codePage) && i + 1 < length ? 2 : 1;
        // With a head of 30, a two-byte character at offset 29 would end at 31, so the head stops
        // at 29.
        if (i + size <= head)
            headEnd = i + size;
        // If a two-byte character starts four bytes before the end, the scan steps over length - 3
        // and the tail begins at length - 2.
        if (i >= length - 3 && tailStart == length)
            tailStart = i;
        i += size;
    }
    return name.Left(headEnd) + "..." + name.Mid(tailStart);
}

CString ChooseHtmlPictureFolder(const CString& base) {
    if (NothingAt(base))
        return base;
    // Tries base_0, base_1 and so on until a name is free. The folder itself is not created here.
    for (int n = 0;; ++n) {
        CString candidate;
        candidate.Format("%s_%d", base.GetString(), n);
        if (NothingAt(candidate))
            return candidate;
    }
}

std::string HtmlPictureReference(const CString& pictureFolder, int rowIndex) {
    CString folder = pictureFolder;
    // A trailing separator would leave an empty last component below.
    while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
        folder = folder.Left(folder.GetLength() - 1);
    const int slash = std::max(folder.ReverseFind('/'), folder.ReverseFind('\\'));
    const CString name = folder.Mid(slash + 1);
    // The reference is built from UTF-8 bytes; a name that cannot be converted is used with its
    // bytes as they are.
    const std::string system = CodePage::ToUtf8(std::string_view(name.GetString(), size_t(name.GetLength())))
                                   .value_or(std::string(name.GetString()));
    static const char hex[] = "0123456789ABCDEF";
    std::string reference;
    // The bytes must be unsigned: isalnum does not accept negative values, and the shift below has
    // to give an index from 0 to 15.
    for (unsigned char c : system) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            reference += char(c);
        } else {
            // Every other byte becomes a percent code, so folder "My page" and row 4 give
            // "My%20page/4.jpg".
            reference += '%';
            reference += hex[c >> 4];
            reference += hex[c & 15];
        }
    }
    return reference + "/" + Number(rowIndex) + ".jpg";
}

BOOL DeleteFolderTree(const CString& folder) {
    CString trimmed = folder;
    // With a trailing slash the system would resolve a link to the folder it names, and the link
    // test below would not see it. A lone "/" is left as it is.
    while (trimmed.GetLength() > 1 && (trimmed.Right(1) == "/" || trimmed.Right(1) == "\\"))
        trimmed = trimmed.Left(trimmed.GetLength() - 1);
    std::error_code error;
    const fs::path root(ToSystemPath(trimmed));
    const fs::file_status status = fs::symlink_status(root, error);
    if (error || status.type() == fs::file_type::not_found)
        return FALSE;
    // A link given as the folder goes itself; what it names stays.
    if (status.type() != fs::file_type::directory)
        return fs::remove(root, error) && !error;
    // The entries are collected before any is deleted, because it is unspecified whether a
    // directory iterator notices changes made during the walk.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    if (error)
        return FALSE;
    // Failures on single entries are not reported here. An entry that remains keeps the folder
    // non-empty, so the final remove fails and the result is FALSE.
    for (const fs::path& entry : entries) {
        std::error_code entryError;
        const fs::file_status kind = fs::symlink_status(entry, entryError);
        if (kind.type() == fs::file_type::directory)
            DeleteFolderTree(FromSystemPath(entry.string()));
        else
            fs::remove(entry, entryError); // a link is removed, never followed
    }
    return fs::remove(root, error) && !error;
}

QImage RenderHtmlPicture(const DesignListItem& item, const DesignFieldContext& context, int side,
                         const CString& noStitchesText) {
    // Painting goes to a QImage, which Qt allows outside the main thread; the workers call this
    // function from theirs.
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const QRect target(0, 0, side, side);
    // A PEN design shows its thumbnail if it has one, else the picture from its PES information.
    // With neither, the square stays white.
    if (item.m_strExt.CompareNoCase("PEN") == 0) {
        if (item.m_pThumbnail && !item.m_pThumbnail->isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, *item.m_pThumbnail);
        } else if (item.m_pPesInfo) {
            DrawPecThumbnail(painter, *item.m_pPesInfo, target);
        }
    } else if (!item.m_pSew || item.m_pSew->m_Sew.GetSize() == 0) {
        DrawNoStitchesNotice(painter, target, 16, noStitchesText);
    } else {
        DrawDesignStitches(painter, *item.m_pSew, context.colData, target);
    }
    return picture;
}

int SaveHtmlPicture(const QImage& picture, const CString& path) {
    // The block belongs to this function and is freed below before the save, whatever the save
    // returns.
    HGLOBAL dib = PackedDib(picture);
    if (!dib)
        return CImagingControl::kNoMemory;
    CImagingControl control;
    control.SetDIB(dib);
    GlobalFree(dib);
    return control.Save(path, CImagingControl::kFormatJpeg, 24, 32);
}

std::string HtmlCardText(const DesignListItem& item, int rowIndex, const CString& pictureFolder, int cardsPerRow,
                         const CatalogueTexts& texts, const DesignFieldContext& context) {
    const int side = HtmlPictureSize(cardsPerRow);
    // When the numbers are not known, all four values show "---". When they are, a single value of
    // -1 still does.
    const bool known = HasDesignValues(item);
    std::string out;
    Line(out, 2, "<TD>");
    Line(out, 3, "<TABLE Border=1 rules=\"none\"><TR align=\"center\">");
    // The name is shortened before it is escaped, so the limit counts visible bytes and no entity
    // such as &amp; is cut in half.
    Line(out, 4, "<TD Colspan=2>" + HtmlEscape(HtmlShownName(item.m_strFileName, cardsPerRow, CodePage::Active())) +
                     "</TD>");
    Line(out, 3, "</TR>");
    Line(out, 3, "<TR>");
    // rowIndex must be the index under which the worker saved the picture, or the card points to
    // another file.
    Line(out, 4, "<TD><IMG Src=\"" + HtmlEscape(HtmlPictureReference(pictureFolder, rowIndex).c_str()) +
                     "\" Alt=\"embroidery image\"></TD>");
    Line(out, 4, "<TD Width=\"" + Number(side) + "\">");
    ValueLines(out, texts.width, known ? LengthText(item.m_nWidth, context, texts) : CString("---"), false);
    ValueLines(out, texts.height, known ? LengthText(item.m_nHeight, context, texts) : CString("---"), false);
    ValueLines(out, texts.stitches, known ? CountText(item.m_nStitchCount) : CString("---"), false);
    ValueLines(out, texts.colours, known ? CountText(item.m_nColorCount) : CString("---"), true);
    Line(out, 3, "</TR>");
    Line(out, 3, "</TABLE>");
    Line(out, 2, "</TD>");
    return out;
}

namespace {

// The pictures of the job, drawn and saved by workers in any order and taken in list order.
class PictureWorkers {
public:
    PictureWorkers(const HtmlCatalogueJob& job, const CString& folder, int side)
        : m_job(job), m_folder(folder), m_side(side), m_status(job.rows.size(), kPending) {
        // Zero or a negative number of workers means one per reading core. The count is capped at
        // the number of rows but is at least 1; with no rows that worker returns at once.
        int count = job.workers > 0 ? job.workers : ReadingCores();
        count = std::max(1, std::min<int>(count, int(job.rows.size())));
        // A worker that gets no thread works here at once: the pictures are then all made before
        // the page is written.
        for (int i = 0; i < count; ++i)
            m_threads.push_back(std::make_unique<Parallel::CTaskThread>([this] { Work(); }));
    }
    // Joins the threads before the members they use are destroyed. After an explicit Stop() this
    // joins a second time.
    ~PictureWorkers() { Stop(); }

    void Stop() {
        // A worker sees this only when it takes its next picture, so Stop() waits for pictures
        // already being drawn or saved.
        m_stop = true;
        m_changed.notify_all();
        for (const auto& thread : m_threads)
            thread->Join();
    }
    // The status of picture i once it is done; -1 while it is not, after the wait.
    int WaitFor(size_t i, std::chrono::milliseconds wait) {
        std::unique_lock lock(m_mutex);
        // Any finished picture wakes the waiter, so the condition looks at picture i alone. After
        // the timeout the caller gets kPending back and can check for cancelling.
        m_changed.wait_for(lock, wait, [&] { return m_status[i] != kPending; });
        return m_status[i];
    }
    CString PathOf(size_t i) const {
        CString path;
        // Named by the row's index and not by its position i, to agree with HtmlPictureReference.
        path.Format("%s/%d.jpg", m_folder.GetString(), m_job.rows[i].index);
        return path;
    }
    // A save function must not return this value, or the page would wait for that picture without
    // end.
    static constexpr int kPending = -1;

private:
    void Work() {
        for (;;) {
            // The atomic counter hands each position to exactly one worker without a lock.
            const size_t i = m_next.fetch_add(1);
            if (m_stop || i >= m_job.rows.size())
                return;
            const HtmlCatalogueRow& row = m_job.rows[i];
            // A row without an item keeps this status. The page loop uses the item only after a
            // status of 0.
            int status = CImagingControl::kBadArgument;
            if (row.item) {
                const QImage picture = RenderHtmlPicture(*row.item, m_job.context, m_side, m_job.noStitchesText);
                status = m_job.savePicture ? m_job.savePicture(picture, PathOf(i)) : CImagingControl::kUnsupported;
            }
            {
                // Only the status is written under the lock; drawing and saving happen outside it,
                // so workers do not hold each other up.
                std::lock_guard lock(m_mutex);
                m_status[i] = status;
            }
            m_changed.notify_all();
        }
    }

    // Held by reference, so the job has to outlive the workers and stay unchanged while they run.
    const HtmlCatalogueJob& m_job;
    CString m_folder;
    int m_side;
    std::vector<int> m_status;
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<Parallel::CTaskThread>> m_threads;
};

// The picture folder's path before its number: named after the page, beside the file the page is
// written to. Through a symbolic link that is the link's target, so that the page's relative
// references find the pictures.
CString PictureFolderBase(const CString& pagePath, const std::string& target) {
    // Cuts the five characters of ".html", so the page path must end in that extension. A path of
    // five characters or fewer gives an empty stem.
    const CString stem = pagePath.Left(std::max(0, pagePath.GetLength() - 5));
    const int cut = std::max(stem.ReverseFind('/'), stem.ReverseFind('\\'));
    // The name comes from the chosen path and the folder from the target: page "/home/list.html"
    // linked to "/data/real.html" gives "/data/list".
    const CString name = stem.Mid(cut + 1);
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos)
        return name;
    try {
        // For a target directly in the root, the "/" itself is kept as the folder and no second
        // separator is added.
        return FromSystemPath(target.substr(0, slash == 0 ? 1 : slash)) + (slash == 0 ? "" : "/") + name;
    } catch (const CException&) {
        // If the target's folder cannot be converted, the pictures go beside the path as it was
        // chosen.
        return stem;
    }
}

} // namespace

HtmlOutcome WriteHtmlCatalogue(const HtmlCatalogueJob& job, const std::atomic<bool>* cancel,
                               const std::function<void(int done)>& progress) {
    HtmlOutcome outcome;
    CAtomicFile page;
    std::string systemPath;
    try {
        systemPath = ToSystemPath(job.pagePath);
    } catch (...) {
        // A path that cannot be converted is reported like a page that cannot be opened. Nothing
        // has been created so far.
        outcome.result = HtmlResult::PageNotOpened;
        outcome.error = EINVAL;
        return outcome;
    }
    // The page is opened before the folder is made, so a failure here leaves no empty folder
    // behind. Opening also provides the target path used below.
    if (const int error = page.Open(systemPath)) {
        outcome.result = HtmlResult::PageNotOpened;
        outcome.error = error;
        return outcome;
    }
    const int perRow = HtmlCardsPerRow(job.layout);
    const int side = HtmlPictureSize(perRow);
    outcome.pictureFolder = ChooseHtmlPictureFolder(PictureFolderBase(job.pagePath, page.TargetPath()));
    std::error_code made;
    fs::create_directory(fs::path(ToSystemPath(outcome.pictureFolder)), made);

    std::string out;
    Line(out, 0, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">");
    Line(out, 0, "<HTML>");
    Line(out, 0, "<HEAD>");
    Line(out, 1, std::string("<META Http-Equiv=\"Content-Type\" Content=\"text/html;charset=") +
                     HtmlCharset(job.language) + "\">");
    Line(out, 1, "<TITLE>" + HtmlEscape(job.title) + "</TITLE>");
    Line(out, 0, "</HEAD>");
    Line(out, 0, "<BODY>");
    Line(out, 1, "<center>");
    Line(out, 2, "<H3>" + HtmlEscape(job.title) + "</H3>");

    const size_t count = job.rows.size();
    bool failed = false, cancelled = false;
    {
        PictureWorkers workers(job, outcome.pictureFolder, side);
        // Rounds up: 7 designs at 3 per row give 3 table rows, the last with one card.
        const size_t tableRows = (count + size_t(perRow) - 1) / size_t(perRow);
        size_t next = 0;
        for (size_t r = 0; r < tableRows && !failed && !cancelled; ++r) {
            Line(out, 1, r == 0 ? "<TABLE Border=0><TR>" : "<TR>");
            for (int c = 0; c < perRow && next < count; ++c, ++next) {
                int status = PictureWorkers::kPending;
                while (status == PictureWorkers::kPending) {
                    // Checked before each wait of at most 30 ms, so cancelling is noticed soon
                    // even while a picture takes long.
                    if (cancel && cancel->load()) {
                        cancelled = true;
                        break;
                    }
                    status = workers.WaitFor(next, std::chrono::milliseconds(30));
                    // Runs on the calling thread after each wait, so the same number can be
                    // reported several times while one picture is pending.
                    if (progress)
                        progress(int(next));
                }
                if (cancelled)
                    break;
                // The first picture that fails ends the page, even if later ones have already been
                // saved.
                if (status != 0) {
                    failed = true;
                    break;
                }
                const HtmlCatalogueRow& row = job.rows[next];
                out += HtmlCardText(*row.item, row.index, outcome.pictureFolder, perRow, job.texts, job.context);
            }
            Line(out, 1, "</TR>");
        }
        // The workers must have ended before the cleanup below, or one could still save a picture
        // into the folder being deleted.
        workers.Stop();
    }
    if (!failed && !cancelled) {
        Line(out, 1, "</TABLE>");
        Line(out, 1, "</center>");
        Line(out, 0, "</BODY>");
        Line(out, 0, "</HTML>");
        // The page is written in one go once all pictures are there, and it takes effect only if
        // the commit succeeds as well.
        if (const int error = WriteAllTo(page.Descriptor(), out.data(), out.size())) {
            failed = true;
            outcome.error = error;
        } else if (const int error = page.Commit()) {
            failed = true;
            outcome.error = error;
        }
    }
    if (failed || cancelled) {
        page.Discard();
        // Nothing existed under this name when it was chosen, so the whole tree goes and not just
        // the numbered pictures.
        DeleteFolderTree(outcome.pictureFolder);
        outcome.result = cancelled ? HtmlResult::Cancelled : HtmlResult::Failed;
        return outcome;
    }
    // The loop reports at most count - 1, so the full count is given here, after the commit.
    if (progress)
        progress(int(count));
    outcome.result = HtmlResult::Written;
    return outcome;
}
