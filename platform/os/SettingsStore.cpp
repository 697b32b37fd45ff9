#include "platform/os/SettingsStore.h"

#include "platform/core/strings/Numbers.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <climits>
#include <functional>
#include <mutex>

#include <cstdio>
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
    bool usable = true; // a regular file, or none yet
    std::unique_ptr<QSettings> settings;
    // The file, edited elsewhere, holds keys that no name reaches (a section header the reader
    // takes for an empty name), which written back would come back under another name: the first
    // write makes the file anew of what can be read.
    bool rebuild = false;
    // While writes are held (the program ends), changes wait in the store for one write.
    int held = 0;
    bool pending = false;

    using Values = QList<QPair<QString, QVariant>>;

    void Open() {
        settings = std::make_unique<QSettings>(usable ? QString::fromStdString(path) : QString(),
                                               QSettings::IniFormat);
        rebuild = false;
        for (const QString& key : settings->allKeys())
            if (!settings->value(key).isValid())
                rebuild = true;
    }
    Values Readable() const {
        Values values;
        for (const QString& key : settings->allKeys()) {
            const QVariant value = settings->value(key);
            if (value.isValid())
                values.append({key, value});
        }
        return values;
    }
    // The file made anew of the values, beside the old one and renamed over it; the store then
    // reads it. Only what the store can read is in it, in the reader's own form, so the file
    // gives what the store gave.
    bool Rebuild(const Values& values) {
        if (!usable)
            return false;
        const QString file = QString::fromStdString(path);
        const QString fresh = file + QStringLiteral(".new");
        QFile::remove(fresh);
        bool written = false;
        {
            QSettings out(fresh, QSettings::IniFormat);
            for (const auto& [key, value] : values)
                out.setValue(key, value);
            out.sync();
            written = out.status() == QSettings::NoError;
        }
        written = written && ::rename(fresh.toStdString().c_str(), path.c_str()) == 0;
        if (!written)
            QFile::remove(fresh);
        Open();
        return written;
    }

    // A change reaches the file whole. When the reader finds the file on disk unreadable as it
    // merges it (edited elsewhere; it then reports an error whether or not it wrote), the file is
    // made anew of what the store holds; a change that cannot be written leaves the store giving
    // what the file holds.
    bool Change(const std::function<void()>& change, const std::function<bool()>& took) {
        if (rebuild && !Rebuild(Readable()))
            return false;
        change();
        if (held > 0) {
            pending = true;
            return true;
        }
        return Flush(took);
    }
    bool Flush(const std::function<bool()>& took) {
        settings->sync();
        if (settings->status() == QSettings::NoError)
            return true;
        if (!Rebuild(Readable())) {
            Open();
            return false;
        }
        return took();
    }

    // A value the file already holds is not written again: each commit rewrites and flushes the
    // whole file, and the panes store their layout on every refresh.
    bool Write(const QString& key, const QString& value) {
        const QVariant present = settings->value(key);
        if (present.isValid() && present.typeId() == QMetaType::QString && present.toString() == value &&
            settings->status() == QSettings::NoError && settings->isWritable())
            return true;
        return Change([&] { settings->setValue(key, value); },
                      [&] {
                          const QVariant now = settings->value(key);
                          return now.typeId() == QMetaType::QString && now.toString() == value;
                      });
    }
    bool Remove(const QString& key) {
        return Change([&] { settings->remove(key); },
                      [&] {
                          const QString below = key + QLatin1Char('/');
                          for (const QString& present : settings->allKeys())
                              if (present == key || present.startsWith(below))
                                  return false;
                          return true;
                      });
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
    m_impl->usable = ::stat(m_impl->path.c_str(), &st) != 0 || S_ISREG(st.st_mode);
    m_impl->Open();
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
    return m_impl->Remove(EntryKey(section, entry));
}

bool SettingsStore::DeleteSection(std::string_view section) {
    const QString key = SectionKey(section);
    if (key.isEmpty())
        return false; // never the whole store
    return m_impl->Remove(key);
}

void SettingsStore::HoldWrites() {
    ++m_impl->held;
}

bool SettingsStore::ReleaseWrites() {
    if (m_impl->held == 0 || --m_impl->held > 0 || !m_impl->pending)
        return true;
    m_impl->pending = false;
    return m_impl->Flush([] { return true; });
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
