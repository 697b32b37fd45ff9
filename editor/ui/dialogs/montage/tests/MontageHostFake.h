// A program for the parts objects in the tests: a profile in memory, a panel list, the face fonts
// of the build's face folder and the montage switches.
#pragma once

#include "editor/ui/dialogs/montage/EmbedFont.h"
#include "editor/ui/dialogs/montage/PartsHost.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CMontageHostFake : public IPartsHost {
public:
    explicit CMontageHostFake(bool installFonts = true);

    int LanguageId() const override { return language; }
    IFacePanel* FindPanel(const std::function<bool(IFacePanel&)>& match) override;
    void AddPanel(IFacePanel* panel) override { panels.emplace_back(panel); }
    CString ReadProfileText(LPCTSTR section, LPCTSTR key) override;
    int ReadProfileNumber(LPCTSTR section, LPCTSTR key, int defaultValue) override;
    void WriteProfileText(LPCTSTR section, LPCTSTR key, LPCTSTR value) override;
    const CFaceFonts& FaceFonts() const override { return fonts; }
    CMontageSettings& MontageSettings() override { return settings; }
    int BackgroundColorIndex() override { return background; }

    static CString FontFolder();

    int language = 1033;
    int background = 7;
    std::map<std::string, std::string> profile; // "section/key"
    std::vector<std::unique_ptr<IFacePanel>> panels;
    CFaceFonts fonts;
    CMontageSettings settings;
};
