/*
 * Reads and writes objects, classes, counts and strings in binary form through a buffer over a
 * CFile, with each archive going in one direction. m_pos moves towards m_end, which closes the
 * bytes read ahead when loading and the free room when storing. Classes and objects take indexes
 * from one running count, so a repeated one is written as a short tag; the reader must add entries
 * in the order the writer numbered them, or later tags name the wrong entry. Open archives are
 * linked per thread so that a freed object can be dropped from their tables.
 */
#include "platform/core/archive/Archive.h"

#include "platform/core/files/File.h"

#include <algorithm>
#include <limits>

namespace {

// The first WORD of an object record tells its kind: 0 is a null pointer, 0xFFFF introduces a
// class by name, a set top bit refers to a class by index, and 0x7FFF says that the index follows
// as a DWORD. Other values are the index of an object already in the archive.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
// Far below kBigClassTag, so an index never runs into the bit that marks a class.
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
// The framework refuses class names of 64 characters or more.
constexpr WORD kMaxClassNameLength = 63;

// The archives open on this thread, newest first. Every object's destructor looks here: in the
// initial-exec model the look is one load instead of a call into the loader (this library is
// loaded with the program, and one pointer fits the room kept for libraries loaded later).
thread_local CArchive* t_openArchives __attribute__((tls_model("initial-exec"))) = nullptr;

} // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*)
    : m_pFile(file), m_loading((mode & load) != 0), m_flushOnDelete((mode & bNoFlushOnDelete) == 0),
      m_buffer(size_t(std::max(bufferSize, 128))) {
    if (!file)
        AfxThrowInvalidArgException();
    // When loading, the empty range makes the first read fill the buffer. Entry 0 of the load
    // array is a placeholder, because tag 0 means null; real entries start at 1.
    if (m_loading) {
        m_pos = m_end = m_buffer.data();
        m_loadArray.emplace_back();
    } else {
        m_pos = m_buffer.data();
        m_end = m_buffer.data() + m_buffer.size();
    }
    // The archive joins the list last: if the constructor throws before this, no pointer to a
    // half-built archive stays behind.
    m_ppOpenHead = &t_openArchives;
    m_pNextOpen = t_openArchives;
    if (m_pNextOpen)
        m_pNextOpen->m_pPrevOpen = this;
    t_openArchives = this;
}

CArchive::~CArchive() {
    if (!m_closed) {
        if (!m_flushOnDelete) {
            Abort();
        } else {
            try {
                Close();
            } catch (const CException&) {
                // A destructor cannot report; Close() called by the owner does.
            }
        }
    }
    // Needed even after Close(): when its flush throws, Abort() is not reached and the archive
    // would stay linked after its memory is gone. A second call does nothing.
    LeaveOpenArchives();
}

// Unlinks through the stored address of the list head, which is cleared afterwards to mark the
// archive as out of the list.
void CArchive::LeaveOpenArchives() noexcept {
    if (!m_ppOpenHead)
        return;
    if (m_pPrevOpen)
        m_pPrevOpen->m_pNextOpen = m_pNextOpen;
    else
        *m_ppOpenHead = m_pNextOpen;
    if (m_pNextOpen)
        m_pNextOpen->m_pPrevOpen = m_pPrevOpen;
    m_ppOpenHead = nullptr;
    m_pPrevOpen = m_pNextOpen = nullptr;
}

void CArchive::ForgetObject(const CObject* object) noexcept {
    for (CArchive* ar = t_openArchives; ar; ar = ar->m_pNextOpen)
        ar->Forget(object);
}

bool CArchive::AnyOpenHere() noexcept { return t_openArchives != nullptr; }

void CArchive::Forget(const CObject* object) noexcept {
    if (!m_loading) {
        // The map is keyed by address. If the entry stayed, a new object allocated at the same
        // address would be written as a reference to the freed one.
        m_storeMap.erase(object);
        return;
    }
    // By the index of the objects' entries: a scan of every entry per object freed would make
    // the failure of a long collection take quadratic time.
    const auto [first, last] = m_objectIndexes.equal_range(object);
    // Entries are emptied, not removed, since removing one would shift the index of those behind
    // it. One object can have several entries when MapObject adds it again.
    for (auto it = first; it != last; ++it)
        m_loadArray[it->second].object = nullptr;
    m_objectIndexes.erase(first, last);
    m_madeElements.erase(object);
}

void CArchive::Fail(int cause) const { AfxThrowArchiveException(cause, m_pFile->GetFilePath()); }

void CArchive::CheckOpen() const {
    // Bytes given to a closed archive would never reach the file.
    if (m_closed)
        Fail(CArchiveException::genericException);
}

void CArchive::CheckLoading() const {
    CheckOpen();
    if (!m_loading)
        Fail(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const {
    CheckOpen();
    if (m_loading)
        Fail(CArchiveException::readOnly);
}

void CArchive::Flush() {
    if (m_closed)
        return;
    if (m_loading) {
        // Give back what was read ahead, so the file stands right after the archive's data.
        if (m_end != m_pos) {
            // With 4096 bytes read ahead and 100 of them used, the file moves back by 3996.
            m_pFile->Seek(-LONGLONG(m_end - m_pos), CFile::current);
            m_pos = m_end = m_buffer.data();
        }
        return;
    }
    size_t n = size_t(m_pos - m_buffer.data());
    // The position is reset before the write, so if the write throws, a later flush, such as the
    // one in the destructor, does not send the same bytes again.
    m_pos = m_buffer.data();
    if (n > 0)
        m_pFile->Write(m_buffer.data(), UINT(n));
    m_pFile->Flush();
}

void CArchive::Close() {
    if (m_closed)
        return;
    // Flush comes first because Abort discards the buffer. If it throws, the archive remains open.
    Flush();
    Abort();
}

void CArchive::Abort() {
    m_closed = true;
    // No room and nothing read ahead: the primitives' fast paths fall through to the checks.
    m_pos = m_end = m_buffer.data();
    // Nothing can name an object any more; the objects' owners need not tell this archive when
    // they free them.
    LeaveOpenArchives();
    m_storeMap.clear();
    m_loadArray.clear();
    m_objectIndexes.clear();
    m_madeElements.clear();
}

// Moves the unread bytes to the front and reads more behind them, so a value split across two
// fills becomes contiguous. At the end of the file m_end stays right after the kept bytes, and
// callers must check whether enough arrived.
void CArchive::FillBuffer() {
    size_t kept = size_t(m_end - m_pos);
    std::memmove(m_buffer.data(), m_pos, kept);
    m_pos = m_buffer.data();
    m_end = m_buffer.data() + kept;
    UINT n = m_pFile->Read(m_end, UINT(m_buffer.size() - kept));
    m_end += n;
}

// Returns fewer bytes than asked for when the file ends; ReadExactly turns that into an exception.
UINT CArchive::Read(void* buffer, UINT count) {
    CheckLoading();
    BYTE* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        // The direct read happens only once the buffer is empty; otherwise it would overtake bytes
        // that were read ahead.
        if (m_pos == m_end) {
            // Large reads go straight to the file.
            if (count - done >= m_buffer.size())
                return done + m_pFile->Read(out + done, count - done);
            FillBuffer();
            if (m_pos == m_end)
                break;
        }
        size_t n = std::min<size_t>(count - done, size_t(m_end - m_pos));
        std::memcpy(out + done, m_pos, n);
        m_pos += n;
        done += UINT(n);
    }
    return done;
}

void CArchive::ReadExactly(void* buffer, size_t count) {
    BYTE* out = static_cast<BYTE*>(buffer);
    while (count > 0) {
        // Read takes a UINT count, so larger sizes are split into pieces of at most 0x40000000
        // bytes.
        UINT chunk = UINT(std::min<size_t>(count, 0x40000000));
        if (Read(out, chunk) != chunk)
            Fail(CArchiveException::endOfFile);
        out += chunk;
        count -= chunk;
    }
}

void CArchive::Write(const void* buffer, UINT count) {
    CheckStoring();
    const BYTE* in = static_cast<const BYTE*>(buffer);
    while (count > 0) {
        // Flushing before the direct write keeps the bytes in order. With a 128-byte buffer
        // holding 100 bytes, a write of 300 puts 28 in the buffer, flushes it and sends the other
        // 272 straight to the file.
        if (m_pos == m_end) {
            Flush();
            if (count >= m_buffer.size()) {
                m_pFile->Write(in, count);
                return;
            }
        }
        size_t n = std::min<size_t>(count, size_t(m_end - m_pos));
        std::memcpy(m_pos, in, n);
        m_pos += n;
        in += n;
        count -= UINT(n);
    }
}

ULONGLONG CArchive::GetRemaining() {
    CheckLoading();
    ULONGLONG length = m_pFile->GetLength(), position = m_pFile->GetPosition();
    // The file position already lies past the bytes read ahead, so those are added back. A
    // position beyond the end of the file counts as nothing left.
    return ULONGLONG(m_end - m_pos) + (length > position ? length - position : 0);
}

void CArchive::EnsureAvailable(ULONGLONG bytes) {
    // The buffer is tested first, so small requests that it covers need no call to the file.
    if (bytes > ULONGLONG(m_end - m_pos) && GetRemaining() < bytes)
        Fail(CArchiveException::endOfFile);
}

// Counts up to 0xFFFE take one WORD; 0xFFFF announces a DWORD. The count is returned as read,
// without comparing it with the data that is left.
DWORD_PTR CArchive::ReadCount() {
    WORD w = 0;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD d = 0;
    *this >> d;
    return d;
}

void CArchive::WriteCount(DWORD_PTR count) {
    if (count < 0xFFFF) {
        *this << WORD(count);
        return;
    }
    if (count > 0xFFFFFFFFu)
        Fail(CArchiveException::bufferFull);
    *this << WORD(0xFFFF) << DWORD(count);
}

DWORD CArchive::NextIndex() {
    if (m_nMapCount >= kMaxMapCount)
        Fail(CArchiveException::badIndex);
    return m_nMapCount++;
}

void CArchive::WriteIndexTag(DWORD index, bool isClass) {
    // Index 5 becomes 0x0005 for an object and 0x8005 for a class. From 0x7FFF on the long form is
    // required: a short tag for class 0x7FFF would be 0xFFFF, the mark of a new class.
    if (index < kBigObjectTag) {
        *this << WORD(isClass ? (kClassTag | index) : index);
    } else {
        *this << kBigObjectTag << DWORD(isClass ? (kBigClassTag | index) : index);
    }
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
    CheckStoring();
    if (!cls || cls->m_wSchema == 0xFFFF)
        AfxThrowNotSupportedException();
    // Classes and objects share this map and its numbering. The first use writes the schema, name
    // length and name; later uses write just the index.
    auto it = m_storeMap.find(cls);
    if (it != m_storeMap.end()) {
        WriteIndexTag(it->second, true);
        return;
    }
    const WORD length = WORD(std::strlen(cls->m_lpszClassName));
    *this << kNewClassTag << WORD(cls->m_wSchema) << length;
    Write(cls->m_lpszClassName, length);
    m_storeMap.emplace(cls, NextIndex());
}

void CArchive::SerializeClass(const CRuntimeClass* cls) {
    if (IsStoring())
        WriteClass(cls);
    else
        ReadClass(cls);
}

void CArchive::WriteObject(const CObject* object) {
    CheckStoring();
    if (!object) {
        *this << kNullTag;
        return;
    }
    auto it = m_storeMap.find(object);
    if (it != m_storeMap.end()) {
        WriteIndexTag(it->second, false);
        return;
    }
    // The class must take its index before the object does, as ReadClass adds the class entry
    // before ReadObject adds the object.
    WriteClass(object->GetRuntimeClass());
    // The object takes its index before its own record, so objects written inside it come after.
    m_storeMap.emplace(object, NextIndex());
    const_cast<CObject*>(object)->Serialize(*this);
}

// Gives an object an index without writing or reading a record, so that later records can refer to
// it. When storing, an object already in the map keeps its index.
void CArchive::MapObject(const CObject* object) {
    if (IsStoring()) {
        if (object && !m_storeMap.contains(object))
            m_storeMap.emplace(object, NextIndex());
    } else {
        NextIndex();
        AddLoadedObject(const_cast<CObject*>(object));
    }
}

// Returns the class that starts an object record. For a null or a reference to an earlier object
// it returns nullptr and puts the index in objectTag, with 0 for null.
const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expected, UINT* schema, DWORD* objectTag) {
    CheckLoading();
    WORD tag = 0;
    *this >> tag;
    DWORD fullTag;
    if (tag == kBigObjectTag) {
        *this >> fullTag;
    } else {
        // Widens a short tag to the long layout: 0x8005 becomes 0x80000005 and 0x0005 stays 5. The
        // new-class tag also gets the class bit and so passes the test below.
        fullTag = (DWORD(tag & kClassTag) << 16) | DWORD(tag & ~kClassTag);
    }
    if (!(fullTag & kBigClassTag)) {
        if (objectTag)
            *objectTag = fullTag;
        return nullptr;
    }

    const CRuntimeClass* cls = nullptr;
    UINT loadedSchema = 0;
    if (tag == kNewClassTag) {
        WORD fileSchema = 0, length = 0;
        *this >> fileSchema >> length;
        if (length > kMaxClassNameLength)
            Fail(CArchiveException::badClass);
        char name[kMaxClassNameLength + 1] = {};
        ReadExactly(name, length);
        cls = CRuntimeClass::FromName(name);
        // A class without an archive form is never written, so a record naming one is forged
        // and would make objects (a device context, say) that no archive holds.
        if (!cls || cls->m_wSchema == 0xFFFF)
            Fail(CArchiveException::badClass);
        if (cls->m_wSchema != fileSchema)
            Fail(CArchiveException::badSchema);
        loadedSchema = fileSchema;
        // The count and the load array must grow together. In a fresh archive the first class
        // becomes entry 1 and its object entry 2.
        NextIndex();
        m_loadArray.push_back(Loaded{cls, nullptr});
    } else {
        DWORD index = fullTag & ~kBigClassTag;
        // Entries that hold an object have no class, so a class tag pointing at one is refused
        // too.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls)
            Fail(CArchiveException::badIndex);
        cls = m_loadArray[index].cls;
        loadedSchema = cls->m_wSchema;
    }
    if (expected && !cls->IsDerivedFrom(expected))
        Fail(CArchiveException::badClass);
    if (schema)
        *schema = loadedSchema;
    if (objectTag)
        *objectTag = 0;
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected) {
    bool created = false;
    return ReadObject(expected, &created);
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected, bool* created) {
    if (!expected)
        return ReadObject(std::span<const CRuntimeClass* const>(), created);
    return ReadObject(std::span<const CRuntimeClass* const>(&expected, 1), created);
}

CObject* CArchive::ReadObject(std::span<const CRuntimeClass* const> bases, bool* created) {
    *created = false;
    UINT schema = 0;
    DWORD objectTag = 0;
    const auto accepted = [&](const CRuntimeClass* cls) {
        return bases.empty() || std::any_of(bases.begin(), bases.end(),
                                            [&](const CRuntimeClass* base) { return cls->IsDerivedFrom(base); });
    };
    // A single base is checked inside ReadClass; with several, the class is read unchecked and
    // tested against the list afterwards.
    const CRuntimeClass* cls = ReadClass(bases.size() == 1 ? bases[0] : nullptr, &schema, &objectTag);
    if (cls && !accepted(cls))
        Fail(CArchiveException::badClass);
    if (!cls) {
        if (objectTag == 0)
            return nullptr;
        // An entry of an object freed since is empty (ForgetObject): the reference is refused
        // rather than handing out freed memory.
        if (objectTag >= m_loadArray.size() || !m_loadArray[objectTag].object)
            Fail(CArchiveException::badIndex);
        CObject* object = m_loadArray[objectTag].object;
        // The earlier object may have been read for another base, so its own class is tested again
        // here.
        if (!accepted(object->GetRuntimeClass()))
            Fail(CArchiveException::badClass);
        return object;
    }
    // Nested objects recurse through Serialize; the limit keeps deeply nested data from exhausting
    // the stack.
    if (m_nObjectDepth >= kMaxObjectDepth)
        Fail(CArchiveException::genericException);
    NextIndex();
    CObject* object = cls->CreateObject();
    if (!object)
        Fail(CArchiveException::badClass);
    // The object is entered before its own data is read, so objects inside it can refer back to it
    // and the indexes match those of WriteObject.
    AddLoadedObject(object);
    m_nObjectSchema = schema;
    ++m_nObjectDepth;
    try {
        object->Serialize(*this);
    } catch (...) {
        --m_nObjectDepth;
        // The caller never receives a half-read object, so it is freed here, together with the
        // elements noted for it if it is a collection.
        DeleteLoadedObject(object);
        throw;
    }
    --m_nObjectDepth;
    *created = true;
    return object;
}

void CArchive::DeleteLoadedObject(CObject* object) {
    if (!object)
        return;
    // Extracting the list first takes it out of the map, so neither the recursion nor Forget meets
    // it again. The elements are freed here because the collection does not own them.
    if (auto made = m_madeElements.extract(object)) {
        for (CObject* element : made.mapped())
            DeleteLoadedObject(element);
    }
    // Its destructor would clear its entries as well, but only in an archive still open on
    // this thread.
    Forget(object);
    delete object;
}

void CArchive::AddLoadedObject(CObject* object) {
    if (object)
        m_objectIndexes.emplace(object, m_loadArray.size());
    m_loadArray.push_back(Loaded{nullptr, object});
}

// Remembers which elements a collection's load created, as opposed to merely referred to. A new
// call for the same collection replaces the earlier list.
void CArchive::NoteMadeElements(const CObject* collection, std::vector<CObject*> made) {
    if (made.empty())
        m_madeElements.erase(collection);
    else
        m_madeElements[collection] = std::move(made);
}

// The span points into the stored list, so it holds only until that collection is noted again or
// forgotten, or the archive is closed.
std::span<CObject* const> CArchive::GetMadeElements(const CObject* collection) const {
    const auto it = m_madeElements.find(collection);
    if (it == m_madeElements.end())
        return {};
    return it->second;
}

UINT CArchive::GetObjectSchema() {
    UINT schema = m_nObjectSchema;
    // The schema can be fetched once per object; further calls give UINT(-1) until ReadObject sets
    // it for the next one.
    m_nObjectSchema = UINT(-1);
    return schema;
}

ULONGLONG CArchive::ReadStringLength(bool* wide) {
    *wide = false;
    BYTE b = 0;
    *this >> b;
    if (b < 0xFF)
        return b;
    WORD w = 0;
    *this >> w;
    // As a WORD, 0xFFFE marks wide characters, and the length then starts over from its one-byte
    // form.
    if (w == 0xFFFE) {
        *wide = true;
        *this >> b;
        if (b < 0xFF)
            return b;
        *this >> w;
    }
    if (w < 0xFFFF)
        return w;
    DWORD d = 0;
    *this >> d;
    if (d < 0xFFFFFFFF)
        return d;
    ULONGLONG q = 0;
    *this >> q;
    return q;
}

void CArchive::WriteStringLength(ULONGLONG length, bool wide) {
    if (wide)
        *this << BYTE(0xFF) << WORD(0xFFFE);
    // Length 254 takes one byte; 300 takes the byte 0xFF and the WORD 300. Length 0xFFFE already
    // needs the DWORD form, because as a WORD it would read as the wide mark.
    if (length < 0xFF) {
        *this << BYTE(length);
    } else if (length < 0xFFFE) {
        *this << BYTE(0xFF) << WORD(length);
    } else if (length < 0xFFFFFFFF) {
        *this << BYTE(0xFF) << WORD(0xFFFF) << DWORD(length);
    } else {
        *this << BYTE(0xFF) << WORD(0xFFFF) << DWORD(0xFFFFFFFF) << ULONGLONG(length);
    }
}

namespace {

// Reads the characters of either form into narrow bytes or UTF-16 units, checking the length
// against what the archive still holds before allocating.
std::string ReadNarrowChars(CArchive& ar, ULONGLONG length) {
    ar.EnsureAvailable(length);
    std::string bytes(size_t(length), '\0');
    ar.ReadExactly(bytes.data(), bytes.size());
    return bytes;
}

std::u16string ReadWideChars(CArchive& ar, ULONGLONG length) {
    // Without this test, doubling a huge length could wrap round to a small number and pass the
    // check below.
    if (length > std::numeric_limits<ULONGLONG>::max() / 2)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    ar.EnsureAvailable(length * 2);
    std::u16string units(size_t(length), u'\0');
    ar.ReadExactly(units.data(), units.size() * 2);
    return units;
}

} // namespace

CArchive& operator<<(CArchive& ar, const CObject* object) {
    ar.WriteObject(object);
    return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& object) {
    object = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& object) {
    object = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator<<(CArchive& ar, const CString& s) {
    ar.WriteStringLength(ULONGLONG(s.GetLength()), false);
    ar.Write(s.GetString(), UINT(s.GetLength()));
    return ar;
}

CArchive& operator<<(CArchive& ar, const char* s) { return ar << CString(s); }

CArchive& operator>>(CArchive& ar, CString& s) {
    bool wide = false;
    ULONGLONG length = ar.ReadStringLength(&wide);
    // The stored form decides how the characters are read, so either string type can load what the
    // other wrote, with a conversion.
    if (wide)
        s = CString(CStringW(ReadWideChars(ar, length)));
    else
        s = CString(ReadNarrowChars(ar, length));
    return ar;
}

CArchive& operator<<(CArchive& ar, const CStringW& s) {
    ar.WriteStringLength(ULONGLONG(s.GetLength()), true);
    // The length counts UTF-16 units, and each takes two bytes.
    ar.Write(s.GetString(), UINT(s.GetLength()) * 2);
    return ar;
}

CArchive& operator>>(CArchive& ar, CStringW& s) {
    bool wide = false;
    ULONGLONG length = ar.ReadStringLength(&wide);
    if (wide)
        s = CStringW(ReadWideChars(ar, length));
    else
        s = CStringW(CString(ReadNarrowChars(ar, length)));
    return ar;
}
