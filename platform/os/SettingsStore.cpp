#include "platform/os/SettingsStore.h"

#include "platform/core/strings/Numbers.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <climits>
#include <mutex>

#include <sys/stat.h>

namespace {

std::mutex g_folderLock;
std::string g_folder;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A section path as QSettings groups it: registry backslashes become its slashes.
QString SectionKey(std::string_view section) {
    QString key = FromUtf8(section);
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

// An entry name may hold any character; a slash would open a group of its own.
QString EntryKey(std::string_view section, std::string_view entry) {
    QString name = FromUtf8(entry);
    name.replace(QLatin1Char('%'), QLatin1String("%25"));
    name.replace(QLatin1Char('/'), QLatin1String("%2F"));
    name.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    const QString group = SectionKey(section);
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

// The folder parts of a key path; parts that could leave the folder are dropped.
QStringList SafeParts(std::string_view path) {
    QStringList parts;
    for (const QString& part : FromUtf8(path).split(QLatin1Char('\\'))) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String("..") ||
            trimmed.contains(QLatin1Char('/')))
            continue;
        parts.append(trimmed);
    }
    return parts;
}

} // namespace

struct SettingsStore::Impl {
    std::string path;
    std::unique_ptr<QSettings> settings;

    bool Commit() {
        settings->sync();
        return settings->status() == QSettings::NoError;
    }

    // A value the file already holds is not written again: each commit rewrites and flushes the
    // whole file, and the panes store their layout on every refresh.
    bool Write(const QString& key, const QString& value) {
        const QVariant present = settings->value(key);
        if (present.isValid() && present.typeId() == QMetaType::QString && present.toString() == value &&
            settings->status() == QSettings::NoError && settings->isWritable())
            return true;
        settings->setValue(key, value);
        return Commit();
    }
};

SettingsStore::SettingsStore(std::string_view keyPath, std::string_view application)
    : m_impl(std::make_unique<Impl>()) {
    QStringList parts = SafeParts(keyPath);
    QStringList name = SafeParts(application);
    parts.append(name.isEmpty() ? QStringLiteral("settings") : name.join(QLatin1Char(' ')));
    const QString file = QString::fromStdString(Folder()) + QLatin1Char('/') + parts.join(QLatin1Char('/')) +
                         QStringLiteral(".ini");
    m_impl->path = file.toStdString();
    // Only a regular file is read: a named pipe put in its place would hold the program in the
    // open for ever, a device might never end. A store without its file reads nothing and fails
    // every write.
    struct stat st {};
    const bool usable = ::stat(m_impl->path.c_str(), &st) != 0 || S_ISREG(st.st_mode);
    m_impl->settings = std::make_unique<QSettings>(usable ? file : QString(), QSettings::IniFormat);
}

SettingsStore::~SettingsStore() {
    m_impl->settings->sync();
}

namespace {

// The value of a key as the store writes values: a text. Anything else the file may hold (a list
// of texts, which a comma makes, or a typed value) was not written here and would not be written
// back as read: it is no value.
std::optional<QString> TextValue(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

std::optional<int> SettingsStore::GetInt(std::string_view section, std::string_view entry) const {
    const std::optional<QString> value = TextValue(*m_impl->settings, EntryKey(section, entry));
    if (!value)
        return std::nullopt;
    const std::optional<long long> number = ParseInteger(value->toStdString(), INT_MIN, INT_MAX);
    return number ? std::optional<int>(int(*number)) : std::nullopt;
}

std::optional<std::string> SettingsStore::GetString(std::string_view section, std::string_view entry) const {
    const std::optional<QString> value = TextValue(*m_impl->settings, EntryKey(section, entry));
    if (!value)
        return std::nullopt;
    return value->toStdString();
}

bool SettingsStore::WriteInt(std::string_view section, std::string_view entry, int value) {
    return m_impl->Write(EntryKey(section, entry), QString::number(value));
}

bool SettingsStore::WriteString(std::string_view section, std::string_view entry, std::string_view value) {
    return m_impl->Write(EntryKey(section, entry), FromUtf8(value));
}

bool SettingsStore::DeleteEntry(std::string_view section, std::string_view entry) {
    m_impl->settings->remove(EntryKey(section, entry));
    return m_impl->Commit();
}

bool SettingsStore::DeleteSection(std::string_view section) {
    const QString key = SectionKey(section);
    if (key.isEmpty())
        return false; // never the whole store
    m_impl->settings->remove(key);
    return m_impl->Commit();
}

const std::string& SettingsStore::FilePath() const {
    return m_impl->path;
}

void SettingsStore::SetFolder(std::string folder) {
    std::lock_guard<std::mutex> guard(g_folderLock);
    g_folder = std::move(folder);
}

std::string SettingsStore::Folder() {
    std::lock_guard<std::mutex> guard(g_folderLock);
    if (g_folder.empty())
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    return g_folder;
}
