// CGNFileConverter: what the import and export paths need of a design converter: which
// extensions go to one, a file converted into EXP data for CExpFilter, the converted design's
// colours matched to threads, the target hoop, and the export call. Constructed for one
// conversion; Create makes the converter of the format, and fails when none is linked in (the
// caller then reports message 9132).
#pragma once

#include "editor/model/io/converters/DesignConverter.h"

#include "platform/core/files/File.h"

class CColData;

class CGNFileConverter {
public:
    CGNFileConverter() = default;

    // The six extensions (without dot, any case) that go to a converter.
    static BOOL IsSupportedExtension(const CString& extension);
    // Makes the converter for the extension; FALSE when the format has none.
    BOOL Create(const CString& extension);
    BOOL IsCreated() const { return m_pControl != nullptr; }
    IDesignConverter* GetControl() const { return m_pControl.get(); }

    // Converts the design file into EXP data written to output from its start, and leaves output
    // at its start. FALSE when the converter fails; data that ends inside a record raises the
    // invalid-argument exception.
    BOOL ConvertFile(const CString& path, CFile& output);
    // The converted design's colour count (0 without a converter).
    short GetColorCount();
    // Fills exactly count ids, one per colour of the converted design: a thread of exactly the
    // colour, else the nearest thread of the first system chart whose first thread has status 10
    // (chart 0 when none), never the id of the block before; or without nearestThread the nearest
    // basic machine colour. A malformed colour text counts as black.
    void GetConvertedDesign(UINT* ids, int count, BOOL nearestThread, const CColData& colData);
    CString GetColorText(int index);
    // Puts the first hoop of the extension's table that holds the design (tenths of a mm); FALSE,
    // putting nothing, when none does. Extensions without a table answer TRUE.
    BOOL SetTargetHoop(const CString& extension, int width, int height);
    // The largest hoop of the extension's table in mm; FALSE for an extension without one.
    static BOOL GetLargestHoop(const CString& extension, int& widthMm, int& heightMm);
    BOOL ExportFile(const CString& path, const CByteArray& exp);

    // The colour of a colour text; 0 when it is not four decimal numbers with the last three in
    // 0 to 255.
    static COLORREF ParseColorText(const CString& text);

private:
    std::unique_ptr<IDesignConverter> m_pControl;
};
