/*
 * A window context borrows its handle from the installed provider and hands it back to that same
 * provider when destroyed. Without a provider or window, or when the provider returns null, it
 * holds a screen context of its own, which the CDC destructor deletes.
 */
#include "platform/gdi/dc/ClientDC.h"

#include "platform/gdi/dc/internal/DCData.h"

#include <atomic>

namespace {

std::atomic<CWindowDCProvider*> g_provider{nullptr};

} // namespace

void SetWindowDCProvider(CWindowDCProvider* provider) {
    g_provider.store(provider);
}

HDC CreateScreenDC() {
    auto data = std::make_shared<DCData>(DCData::Kind::Info);
    data->caps = ScreenCaps();
    data->surfaceRect = QRect(0, 0, data->caps.width, data->caps.height);
    return DCHandles::Register(data);
}

CWindowContextDC::CWindowContextDC(CWnd* window, WindowDCKind kind) : m_pWnd(window), m_kind(kind) {
    CWindowDCProvider* provider = g_provider.load();
    HDC handle = provider && window ? provider->GetDC(window, kind, &m_ps) : nullptr;
    if (handle)
        m_provider = provider;
    else
        handle = CreateScreenDC();
    Attach(handle);
    m_ps.hdc = m_hDC;
}

CWindowContextDC::~CWindowContextDC() {
    if (m_provider && m_hDC) {
        // Detached first, so that the base destructor finds no handle to delete a second time.
        HDC handle = Detach();
        m_provider->ReleaseDC(m_pWnd, handle, m_kind, &m_ps);
    }
}
