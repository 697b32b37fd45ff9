// CDC: documents and pages on a printer context.
#include "platform/gdi/dc/DC.h"

#include "platform/core/strings/CodePage.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/SystemPath.h"
#include "platform/gdi/dc/internal/DCData.h"
#include "platform/gdi/dc/internal/PrinterJob.h"

// Without docInfo the job starts on its default output with an empty title. Returns 1, or SP_ERROR
// without a printer job.
int CDC::StartDoc(LPDOCINFO docInfo) {
    if (!m_pOut || !m_pOut->job)
        return SP_ERROR;
    QString output = m_pOut->job->defaultOutput;
    QString title;
    // Converting the path can throw a CException, which becomes the error code here.
    try {
        if (docInfo && docInfo->lpszOutput)
            output = QString::fromStdString(ToSystemPath(docInfo->lpszOutput));
    } catch (const CException&) {
        return SP_ERROR;
    }
    if (docInfo && docInfo->lpszDocName)
        title = QString::fromStdU16String(CodePage::ToUtf16Lossy(docInfo->lpszDocName));
    return m_pOut->job->Start(output, title) ? 1 : SP_ERROR;
}

int CDC::StartDoc(LPCTSTR docName) {
    // The null output name keeps the job's default output.
    DOCINFO info{int(sizeof(DOCINFO)), docName, nullptr, nullptr, 0};
    return StartDoc(&info);
}

int CDC::StartPage() {
    if (!m_pOut || !m_pOut->job || !m_pOut->job->NewPage())
        return SP_ERROR;
    // Reached only once the new page has begun.
    m_pOut->ClipChanged();
    return 1;
}

int CDC::EndPage() {
    // Clearing inPage makes a second EndPage without a StartPage fail.
    if (!m_pOut || !m_pOut->job || !m_pOut->job->inPage)
        return SP_ERROR;
    m_pOut->job->inPage = false;
    return 1;
}

int CDC::EndDoc() {
    return m_pOut && m_pOut->job && m_pOut->job->Finish() ? 1 : SP_ERROR;
}

// Succeeds whenever there is a job, whether or not a document was started.
int CDC::AbortDoc() {
    if (!m_pOut || !m_pOut->job)
        return SP_ERROR;
    m_pOut->job->Abort();
    return 1;
}
