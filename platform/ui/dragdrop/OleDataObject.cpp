/*
 * Lets a program read Qt's mime data by clipboard format. The object only points at data that
 * belongs to a drag or to the clipboard, set by DataObjectAccess::Attach or AttachClipboard and
 * dropped by Release. The pointer turns null by itself when Qt deletes the data, so each query
 * checks it first. GetFileData is built on GetGlobalData and fails where that does.
 */
#include "platform/ui/dragdrop/OleDataObject.h"

#include "platform/core/files/SharedFile.h"
#include "platform/ui/app/internal/Runtime.h"
#include "platform/ui/clipboard/internal/MimeFormats.h"
#include "platform/ui/dragdrop/internal/DataObjects.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QThread>

struct COleDataObject::Source {
    // The data goes away with its drag or when the clipboard changes hands; then nothing is
    // offered.
    QPointer<QMimeData> data;
};

COleDataObject::COleDataObject() : m_source(std::make_unique<Source>()) {}

COleDataObject::~COleDataObject() = default;

void DataObjectAccess::Attach(COleDataObject& object, const QMimeData* data) {
    object.m_source->data = const_cast<QMimeData*>(data);
}

BOOL COleDataObject::AttachClipboard() {
    // Qt's clipboard belongs to the GUI thread. A call from another thread fails and leaves the
    // present attachment alone.
    if (!Runtime::Ensure() || QThread::currentThread() != qApp->thread())
        return FALSE;
    m_source->data = const_cast<QMimeData*>(QGuiApplication::clipboard()->mimeData());
    return m_source->data ? TRUE : FALSE;
}

void COleDataObject::Release() {
    m_source->data = nullptr;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, LPFORMATETC) {
    return m_source->data && MimeFormats::Offers(*m_source->data, format) ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, LPFORMATETC) {
    // A picture comes as a bitmap handle only under CF_BITMAP, which is no global block.
    if (!m_source->data || format == CF_BITMAP)
        return nullptr;
    return static_cast<HGLOBAL>(MimeFormats::Take(*m_source->data, format));
}

CFile* COleDataObject::GetFileData(CLIPFORMAT format, LPFORMATETC formatEtc) {
    HGLOBAL block = GetGlobalData(format, formatEtc);
    if (!block)
        return nullptr;
    auto* file = new CSharedFile;
    file->SetHandle(block, FALSE);
    return file;
}
