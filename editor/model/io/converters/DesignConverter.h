// The converters of further machine formats: each reads and writes one outside format and
// exchanges designs with the program as EXP data, thread colours apart as texts. Converters are
// linked into the program and registered by extension; none is ever loaded from a folder. A
// format whose converter is not linked in cannot be converted: creating its converter fails.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/strings/String.h"

#include <memory>

class IDesignConverter {
public:
    virtual ~IDesignConverter() = default;

    // Thread colours of the design: read after an import, written before an export.
    virtual short GetColorCount() = 0;
    virtual void SetColorCount(short count) = 0;
    // Colour i (0-based) as "%d,%d,%d,%d": i + 1, red, green, blue.
    virtual CString GetColorText(short index) = 0;
    virtual void SetColorText(short index, const CString& text) = 0;
    // The hoop in mm of the next export (formats with hoop lists only).
    virtual void SetHoopWidth(short mm) = 0;
    virtual void SetHoopHeight(short mm) = 0;
    // Settings put before every export (78 and FALSE) and import (FALSE).
    virtual void SetExportMode(short mode) = 0;
    virtual void SetExportFlag(BOOL flag) = 0;
    virtual void SetImportFlag(BOOL flag) = 0;
    // The most colour blocks the format holds; 0 for no limit the converter knows.
    virtual int GetColorLimit() { return 0; }
    // Writes the design given as EXP data to path in the converter's format: FALSE when the format
    // cannot hold it; a file that cannot be written raises the framework's file exception.
    virtual BOOL ExportExp(const CString& path, const CByteArray& exp) = 0;
    // Reads the design file at path into EXP data; FALSE or no bytes is a failure, and so is a
    // framework exception.
    virtual BOOL ImportExp(const CString& path, CByteArray& exp) = 0;
};

using DesignConverterFactory = std::unique_ptr<IDesignConverter> (*)();

// A converter that the program links in, registered for an extension (without dot, any case)
// while this lives. A second registration of the same extension is refused (IsRegistered FALSE).
class CDesignConverterRegistration {
public:
    CDesignConverterRegistration(const char* extension, DesignConverterFactory factory);
    ~CDesignConverterRegistration();
    CDesignConverterRegistration(const CDesignConverterRegistration&) = delete;
    CDesignConverterRegistration& operator=(const CDesignConverterRegistration&) = delete;
    BOOL IsRegistered() const { return m_bRegistered; }

private:
    CString m_strExtension;
    BOOL m_bRegistered = FALSE;
};

// A new converter for the extension; null when none is linked in.
std::unique_ptr<IDesignConverter> CreateDesignConverter(const CString& extension);
