// The HTML catalogue of the listed designs: a page of cards (name, picture, width, height,
// stitches, colours), one, two or three to a table row, and a folder of JPEG pictures beside it
// named after the page. The pictures are drawn and encoded on all cores while the page is put
// together in list order on the calling thread; the page replaces an existing one only when it
// is complete, and a failure or a cancel removes the picture folder it made.
#pragma once

#include "browser/catalogues/DesignFields.h"

#include <QImage>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// Every inserted text escaped: & < > " '.
std::string HtmlEscape(const CString& text);
// The character set the product language declares ("1041", "1049", "2052"; else iso-8859-1).
const char* HtmlCharset(const CString& language);
// The page's cards per table row and their picture side for a stored layout.
int HtmlCardsPerRow(int layout);
int HtmlPictureSize(int cardsPerRow);
// The name as a card shows it: cut by bytes (30 + "..." + 3, 20 + ... + 3, 12 + ... + 3), never
// inside a two-byte character of the code page.
CString HtmlShownName(const CString& name, int cardsPerRow, UINT codePage);
// The base path itself when nothing is there (not even a dangling link), else base_0, base_1, ...
CString ChooseHtmlPictureFolder(const CString& base);
// The picture's reference relative to the page: the folder's last name percent-encoded (as the
// system names it, UTF-8), "/", the row index and ".jpg".
std::string HtmlPictureReference(const CString& pictureFolder, int rowIndex);
// Removes the folder and everything in it; a symbolic link is removed itself, never followed,
// and nothing outside the folder is touched. FALSE when the folder cannot be read or removed.
BOOL DeleteFolderTree(const CString& folder);

// The picture of a card: S x S on white, the design drawn as the catalogue draws it.
QImage RenderHtmlPicture(const DesignListItem& item, const DesignFieldContext& context, int side,
                         const CString& noStitchesText);
// The JPEG picture through the imaging control (24 bits, the control's quality 32): 0 or its
// error code.
int SaveHtmlPicture(const QImage& picture, const CString& path);

struct HtmlCatalogueRow {
    int index = 0; // the list row
    const DesignListItem* item = nullptr;
};

struct HtmlCatalogueJob {
    CString pagePath; // ends with ".html"
    CString title;
    int layout = 1;
    CString language = "1033";
    CatalogueTexts texts;
    DesignFieldContext context;
    CString noStitchesText;
    std::vector<HtmlCatalogueRow> rows;
    // 0: every core the process may use.
    int workers = 0;
    // The picture writer (tests put a failing one in its place).
    std::function<int(const QImage&, const CString& path)> savePicture = SaveHtmlPicture;
};

enum class HtmlResult { Written, Cancelled, PageNotOpened, Failed };
struct HtmlOutcome {
    HtmlResult result = HtmlResult::Failed;
    int error = 0; // the system's error number when the page could not be opened or replaced
    CString pictureFolder;
};

// The card's lines for one design.
std::string HtmlCardText(const DesignListItem& item, int rowIndex, const CString& pictureFolder, int cardsPerRow,
                         const CatalogueTexts& texts, const DesignFieldContext& context);
// Writes the page and its pictures. progress is called on this thread with the number of cards
// done, also while it waits for a picture; cancel, when set, ends the job as a failure does.
HtmlOutcome WriteHtmlCatalogue(const HtmlCatalogueJob& job, const std::atomic<bool>* cancel = nullptr,
                               const std::function<void(int done)>& progress = {});
