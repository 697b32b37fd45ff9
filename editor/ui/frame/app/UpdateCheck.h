// The program update check, reduced to a check: the manifest "LatestManifest.txt" is fetched from
// the address of string 1539 over HTTPS (certificates checked, at most 64 KiB, 15 s), its line
// for the program's language is compared with the installed version, and the user is told when a
// newer version exists. Nothing else is downloaded and nothing is run.
//
// The manifest: line 1 exactly "[LatestManifest]", then lines of five comma-separated fields:
// language id, newest version (major.minor.patch), remote folder, installer name, notes name. The
// first line of the program's language counts.
#pragma once

#include "platform/core/strings/String.h"

#include <functional>
#include <memory>
#include <string>

struct CReleaseInfo {
    int major = 0;
    int minor = 0;
    int patch = 0;
    CString folder;
    CString installer;
    CString notes;
};

namespace UpdateManifest {

constexpr const char* FileName = "LatestManifest.txt";
constexpr size_t MaxSize = 64 * 1024;
constexpr int TimeoutMs = 15000;

enum class Outcome {
    Newer,       // a newer release exists for the language
    NotNewer,    // the language's release is not newer, or the manifest has no line for it
    BadManifest, // the first line is not exactly "[LatestManifest]" (or the text is too long)
    Failed,      // the manifest could not be fetched
};

// (major, minor, patch) compared in that order: the release is newer when it is greater.
bool IsNewer(int major, int minor, int patch, int installedMajor, int installedMinor, int installedPatch);
// Parses major.minor.patch as the check does (atoi of each dot-separated part, missing parts 0).
void ParseVersion(const CString& text, int& major, int& minor, int& patch);
// Compares the manifest's line for the language with the installed version; release receives
// the line's fields when one was found.
Outcome Compare(const std::string& manifest, int language, const CString& installedVersion, CReleaseInfo* release);

// Only https addresses are fetched.
bool IsAllowedAddress(const CString& address);
// The manifest's address: the base address (string 1539, ending in its separator) and the name.
CString ManifestAddress(const CString& baseAddress);
// A folder or file name that may stand in an address: one plain path component.
bool IsPlainComponent(const CString& name);
// The page that the newer-version notice opens: base + folder + "/" + notes (base + notes
// without a folder) when the folder and the notes name are plain components, else fallback.
CString DownloadPage(const CString& baseAddress, const CReleaseInfo& release, const CString& fallback);

} // namespace UpdateManifest

// Where the manifest comes from: the network, or a test's fake. done gets the text, or ok false
// and the cause in words when the fetch failed; it is called once, from the event loop, unless
// Cancel came first.
class IManifestSource {
public:
    virtual ~IManifestSource() = default;
    virtual void Fetch(const CString& address, std::function<void(bool ok, std::string text)> done) = 0;
    virtual void Cancel() = 0;
};

// The network source: HTTPS only (redirects to other schemes refused), certificates checked,
// at most UpdateManifest::MaxSize bytes, given up after UpdateManifest::TimeoutMs (WebFetch.h).
// Its first fetch loads the network library and throws std::runtime_error naming it when it is
// missing.
class CNetworkManifestSource : public IManifestSource {
public:
    CNetworkManifestSource();
    ~CNetworkManifestSource() override;
    void Fetch(const CString& address, std::function<void(bool ok, std::string text)> done) override;
    void Cancel() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// One run of the check. The result arrives through the callback, once.
class CUpdateCheck {
public:
    CUpdateCheck(IManifestSource& source, int language, CString installedVersion, CString baseAddress);
    ~CUpdateCheck();
    CUpdateCheck(const CUpdateCheck&) = delete;
    CUpdateCheck& operator=(const CUpdateCheck&) = delete;

    using Done = std::function<void(UpdateManifest::Outcome outcome, const CReleaseInfo& release)>;
    // Starts the fetch; an address that is not https fails at once (through done). Throws what the
    // source throws when it cannot fetch at all (std::runtime_error naming a missing library).
    void Start(Done done);
    void Cancel();
    bool IsRunning() const { return m_bRunning; }
    // Why the last check ended Failed or BadManifest, in words for the user's message.
    const CString& Failure() const { return m_strFailure; }

private:
    IManifestSource& m_source;
    int m_nLanguage;
    CString m_strInstalled;
    CString m_strBase;
    bool m_bRunning = false;
    CString m_strFailure;
    std::shared_ptr<bool> m_alive;
};
