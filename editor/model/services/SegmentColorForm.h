// The colour form of a design's stitch segments in its files: thread-list indexes from version 41
// on, machine basic colour numbers before (read back through the basic colours once more in the
// Japanese edition); the design's colour database and thread list resolve them. The stitch-data
// object's record and the machine stitch data's record store their stitches in it.
#pragma once

#include "editor/model/services/DesignServices.h"

#include "stitch/model/SewSeg.h"

// The form for a file of the version; asks the design's document and application.
inline CSewSeg::SerialForm DesignSegmentColorForm(const CDesignServices& services, int version) {
    constexpr int kLastBasicColorVersion = 40;
    IDesignDocument& document = services.Document();
    IDesignApplication& application = services.Application();
    CSewSeg::SerialForm form;
    if (version > kLastBasicColorVersion)
        form.m_Version = SewSegVersionThreadList;
    else
        form.m_Version = application.GetLanguageID() == IDesignApplication::LanguageJapanese
                             ? SewSegVersionBasicTwice
                             : SewSegVersionBasic;
    form.m_pColData = application.GetColData();
    form.m_pEmbThreadColArray = document.GetThreadColArray();
    return form;
}
