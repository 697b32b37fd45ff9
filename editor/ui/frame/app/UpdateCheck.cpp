/*
 * Fetches a small text manifest, finds the first line for the program's language and reports
 * whether its version is greater than the installed one. A check starts the fetch through its
 * source, and the source's callback hands the text to the comparison and then the outcome to the
 * caller. Parsing and address building are free functions without state, so they work without a
 * network. The source is borrowed by reference and must outlive a running check, whose destructor
 * still cancels through it.
 */
#include "editor/ui/frame/app/UpdateCheck.h"

#include "platform/core/strings/Numbers.h"
#include "platform/os/web/WebFetch.h"

#include "editor/ui/frame/internal/PathText.h"

#include <QUrl>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Splits as a tokenizer does: empty fields between separators are skipped.
std::vector<std::string> Tokens(const std::string& text, char separator) {
    std::vector<std::string> tokens;
    size_t start = 0;
    // Start may equal the size after a closing separator; the empty rest adds no token and the
    // next step ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            tokens.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

std::vector<std::string> ManifestLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Unlike the tokens, empty lines are kept, so the header must be the very first line; a final
    // line feed adds no extra line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Read as text: a line ends with its line feed, or its carriage return and line feed.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace

namespace UpdateManifest {

// A higher field decides alone: 2.0.0 is newer than 1.9.9, and equal versions are not newer.
bool IsNewer(int major, int minor, int patch, int installedMajor, int installedMinor, int installedPatch) {
    if (major != installedMajor)
        return major > installedMajor;
    if (minor != installedMinor)
        return minor > installedMinor;
    return patch > installedPatch;
}

void ParseVersion(const CString& text, int& major, int& minor, int& patch) {
    const std::vector<std::string> parts = Tokens(text.Std(), '.');
    // "7.2" gives 7, 2, 0; parts after the third are ignored.
    int* fields[] = {&major, &minor, &patch};
    for (size_t i = 0; i < 3; ++i)
        *fields[i] = i < parts.size() ? LeadingInt(parts[i]) : 0;
}

Outcome Compare(const std::string& manifest, int language, const CString& installedVersion, CReleaseInfo* release) {
    // The size is tested before any splitting, so an oversized text is never parsed.
    if (manifest.size() > MaxSize)
        return Outcome::BadManifest;
    const std::vector<std::string> lines = ManifestLines(manifest);
    if (lines.empty() || lines.front() != "[LatestManifest]")
        return Outcome::BadManifest;
    int installedMajor = 0, installedMinor = 0, installedPatch = 0;
    ParseVersion(installedVersion, installedMajor, installedMinor, installedPatch);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Tokens(lines[i], ',');
        // A language id that cannot be read is the Western one's.
        if (fields.empty() || LeadingInt(fields[0], 1033) != language)
            continue;
        // A line with missing fields keeps them empty rather than reading past its end.
        auto field = [&](size_t index) { return index < fields.size() ? CString(fields[index].c_str()) : CString(); };
        CReleaseInfo info;
        ParseVersion(field(1), info.major, info.minor, info.patch);
        info.folder = field(2);
        info.installer = field(3);
        info.notes = field(4);
        // Filled for an older or equal release too; it stays untouched when no line matches.
        if (release)
            *release = info;
        // Returning here makes the first matching line count, even if a later one for the same
        // language is newer.
        return IsNewer(info.major, info.minor, info.patch, installedMajor, installedMinor, installedPatch)
                   ? Outcome::Newer
                   : Outcome::NotNewer;
    }
    // No line for the language is a normal answer, not a damaged manifest.
    return Outcome::NotNewer;
}

bool IsAllowedAddress(const CString& address) {
    const QUrl url(FrameText::ToQt(address), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

CString ManifestAddress(const CString& baseAddress) {
    return baseAddress + FileName;
}

bool IsPlainComponent(const CString& name) {
    const std::string& text = name.Std();
    if (text.empty() || text == "." || text == "..")
        return false;
    // An allow list: slashes, percent signs, colons, spaces and characters outside ASCII all fail,
    // so a name can't add a path level or a query.
    for (char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

CString DownloadPage(const CString& baseAddress, const CReleaseInfo& release, const CString& fallback) {
    if (!IsAllowedAddress(baseAddress) || !IsPlainComponent(release.notes))
        return fallback;
    // An empty folder is valid and is tested first, because the component test below would reject
    // it. Folder "v8" with notes "notes.htm" gives the base followed by "v8/notes.htm".
    if (release.folder.IsEmpty())
        return baseAddress + release.notes;
    if (!IsPlainComponent(release.folder))
        return fallback;
    return baseAddress + release.folder + "/" + release.notes;
}

} // namespace UpdateManifest

// ---- the network source ----

struct CNetworkManifestSource::Impl {
    // Made on the first fetch: the network library loads then, not at the program's start.
    std::unique_ptr<IWebFetch> fetch;
};

CNetworkManifestSource::CNetworkManifestSource() : m_impl(std::make_unique<Impl>()) {}

CNetworkManifestSource::~CNetworkManifestSource() {
    Cancel();
}

void CNetworkManifestSource::Cancel() {
    if (m_impl->fetch)
        m_impl->fetch->Cancel();
}

void CNetworkManifestSource::Fetch(const CString& address, std::function<void(bool ok, std::string text)> done) {
    if (!m_impl->fetch)
        m_impl->fetch = NewWebFetch();
    m_impl->fetch->Fetch(FrameText::ToQt(address).toStdString(), UpdateManifest::MaxSize, UpdateManifest::TimeoutMs,
                         std::move(done));
}

// ---- one check ----

CUpdateCheck::CUpdateCheck(IManifestSource& source, int language, CString installedVersion, CString baseAddress)
    : m_source(source), m_nLanguage(language), m_strInstalled(std::move(installedVersion)),
      m_strBase(std::move(baseAddress)), m_alive(std::make_shared<bool>(true)) {}

CUpdateCheck::~CUpdateCheck() {
    Cancel();
    *m_alive = false;
}

void CUpdateCheck::Cancel() {
    // The source is told only while a fetch of this check is under way.
    if (m_bRunning)
        m_source.Cancel();
    m_bRunning = false;
}

void CUpdateCheck::Start(Done done) {
    Cancel();
    m_strFailure.Empty();
    const CString address = UpdateManifest::ManifestAddress(m_strBase);
    // Here done runs before Start returns, so the caller must be ready for it by then.
    if (!UpdateManifest::IsAllowedAddress(address)) {
        m_strFailure = "only https addresses are read";
        done(UpdateManifest::Outcome::Failed, CReleaseInfo());
        return;
    }
    // Set before the fetch, so that a source answering at once has its reset in the callback
    // stand.
    m_bRunning = true;
    // The callback holds a weak pointer, which expires with the check; a late answer then returns
    // before it touches any member.
    std::weak_ptr<bool> alive = m_alive;
    try {
        m_source.Fetch(address, [this, alive, done](bool ok, std::string text) {
            if (alive.expired())
                return;
            m_bRunning = false;
            CReleaseInfo release;
            // When ok is false the text holds the cause, not a manifest, so it is not compared.
            const UpdateManifest::Outcome outcome = ok ? UpdateManifest::Compare(text, m_nLanguage, m_strInstalled, &release)
                                                       : UpdateManifest::Outcome::Failed;
            if (outcome == UpdateManifest::Outcome::Failed)
                m_strFailure = text.empty() ? CString("the fetch failed") : CString(text.c_str());
            else if (outcome == UpdateManifest::Outcome::BadManifest)
                m_strFailure = "what came is not the list of the newest versions";
            // Called last, so inside done IsRunning is already false and Failure() holds this
            // run's reason.
            done(outcome, release);
        });
    } catch (...) {
        // A source that cannot fetch at all (its network library missing) says why to the caller.
        m_bRunning = false;
        // Done is not called on this path; the exception alone reports the failure.
        throw;
    }
}
