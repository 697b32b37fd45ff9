/*
 * Keeps one table from upper-cased extension to factory function, shared by every registration and
 * lookup under one lock. A registration object enters its factory when constructed and removes it
 * when destroyed; CreateDesignConverter finds the factory and runs it.
 */
#include "editor/model/io/converters/DesignConverter.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// The converters linked into the program; they register while the program starts, so a lock
// keeps a registration made on another thread safe.
struct ConverterTable {
    std::mutex lock;
    std::unordered_map<std::string, DesignConverterFactory> byExtension;
};

// Built on the first call, so a registration constructed at startup finds it ready whatever order
// the source files initialise in.
ConverterTable& Converters() {
    static ConverterTable table;
    return table;
}

std::string ConverterKey(CString extension) {
    extension.MakeUpper();
    return extension.Std();
}

} // namespace

CDesignConverterRegistration::CDesignConverterRegistration(const char* extension, DesignConverterFactory factory)
    : m_strExtension(extension) {
    ConverterTable& table = Converters();
    const std::lock_guard guard(table.lock);
    if (factory && !m_strExtension.IsEmpty())
        m_bRegistered = table.byExtension.emplace(ConverterKey(m_strExtension), factory).second ? TRUE : FALSE;
}

CDesignConverterRegistration::~CDesignConverterRegistration() {
    // A refused duplicate must not erase the entry that the first registration still owns.
    if (!m_bRegistered)
        return;
    ConverterTable& table = Converters();
    const std::lock_guard guard(table.lock);
    table.byExtension.erase(ConverterKey(m_strExtension));
}

std::unique_ptr<IDesignConverter> CreateDesignConverter(const CString& extension) {
    ConverterTable& table = Converters();
    DesignConverterFactory factory = nullptr;
    {
        const std::lock_guard guard(table.lock);
        const auto found = table.byExtension.find(ConverterKey(extension));
        if (found != table.byExtension.end())
            factory = found->second;
    }
    // Runs after the lock is released, so a factory may itself use the table without deadlocking.
    return factory ? factory() : nullptr;
}
