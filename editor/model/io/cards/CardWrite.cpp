#include "editor/model/io/cards/CardWrite.h"

CCardWriteSession::CCardWriteSession(std::unique_ptr<CCardSession> session, CardProgramInfo program)
    : m_session(std::move(session)), m_program(std::move(program)) {}

void CCardWriteSession::Init(BOOL japanese) { m_session->Init(japanese, m_program); }

int CCardWriteSession::CheckCardCapacity(const CardDesigns& designs) {
    int imageSize = 0;
    int usedSize = 0;
    return m_session->CheckCardCapacity(designs, imageSize, usedSize, nullptr);
}

int CCardWriteSession::WriteCard(const CardDesigns& designs, CCardSession::ProgressCallback progress, void* context) {
    return m_session->WriteCard(designs, progress, context, nullptr);
}

BOOL CanWriteToCard(const CardWriteDocument& document) {
    return document.IsQuietEditing() && document.ObjectCount() > 0 && document.PageAllowsCard() &&
           !document.HasCutworkLines();
}

