// CArchive: the framework's binary archive over a CFile. Values are little-endian; counts,
// strings and object records have the framework's exact byte forms, because the design files
// depend on them. Reading hostile input raises the archive exception (end of file, bad index,
// bad class, bad schema); nothing is read out of bounds.
#pragma once

#include "platform/core/base/Exceptions.h"
#include "platform/core/base/Object.h"
#include "platform/core/strings/String.h"
#include "platform/core/strings/StringW.h"

#include <bit>
#include <concepts>
#include <cstring>
#include <memory>
#include <span>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the archive writes the host's byte order");

class CFile;
class CDocument;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };
    static constexpr int kMaxObjectDepth = 1024;

    CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_loading; }
    BOOL IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_pFile; }
    BOOL IsBufferEmpty() const { return m_pos == m_end; }

    // The serialisation context: what the classes stored into this archive or read from it need
    // of the design around them (format versions, the colour database, the tables they name by
    // index). It rides with the archive and ends with it, so that two archives, on two threads or
    // one inside another, never meet. Each library keeps its own part, a default-constructible
    // type of its own, made with its defaults on first use; the core knows none of them.
    template <class Part> Part& Context();

    // Called by every CObject's destructor: the archives open on this thread forget the object.
    // A later object at its address is then written whole instead of as a reference to it, and a
    // record naming it once it is gone is refused. An archive is used on the thread that made it.
    static void ForgetObject(const CObject* object) noexcept;
    // Whether an archive is open on this thread: while none is, forgetting an object does nothing.
    static bool AnyOpenHere() noexcept;

    // Writes what is buffered (storing) or gives the file back the bytes read ahead (loading).
    void Flush();
    // Flushes and ends the archive; reading or writing after it raises the archive exception. An
    // archive not closed by its owner is closed by its destructor, unless it was made with
    // bNoFlushOnDelete: then the destructor abandons what is still buffered.
    void Close();
    // Ends the archive without writing what is still buffered.
    void Abort();

    // Up to count bytes; fewer only at the end of the file.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Reads exactly count bytes or raises the archive exception (end of file).
    void ReadExactly(void* buffer, size_t count);

    // Bytes left to read; raises the archive exception (end of file) when fewer than `bytes`
    // remain. Loaders call it before allocating for a count read from the file.
    ULONGLONG GetRemaining();
    void EnsureAvailable(ULONGLONG bytes);

    // The count form: a u16 below 0xFFFF, else 0xFFFF and a u32.
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR count);

    // Object records: null tag, back-references, class tags with the 0x7FFF escapes, one index
    // space counted from 1 in order of first appearance. Records nest (a collection's elements
    // are records inside its own) at most kMaxObjectDepth deep; a deeper one raises the archive
    // exception rather than running out of stack.
    void WriteObject(const CObject* object);
    // A reference may only name an object this load made or mapped, of the expected class, that
    // still lives; any other raises the archive exception (bad index, bad class).
    CObject* ReadObject(const CRuntimeClass* expected);
    // As above; *created tells whether the record made a new object (the caller's to own) rather
    // than naming one read before, or null.
    CObject* ReadObject(const CRuntimeClass* expected, bool* created);
    // As above, for a record whose class may derive from any of several bases (any class when
    // none are given): a record of another class is refused before anything is made.
    CObject* ReadObject(std::span<const CRuntimeClass* const> bases, bool* created);
    // Deletes an object this archive made, for an owner whose later records failed, and clears
    // its index so that no later record can name the freed object. The objects a collection made
    // while it was read (NoteMadeElements) go with it, as nothing else owns them.
    void DeleteLoadedObject(CObject* object);
    // Object collections do not own their elements: one that was read whole tells the archive
    // which elements it made, so that they are freed with it when a record around it fails.
    void NoteMadeElements(const CObject* collection, std::vector<CObject*> made);
    // What a collection read whole made (its own elements); the others it holds it only named.
    std::span<CObject* const> GetMadeElements(const CObject* collection) const;
    void WriteClass(const CRuntimeClass* cls);
    // The class of the next record; nullptr when the record is an object reference or null, with
    // its index in *objectTag. A class record of a class that archives cannot hold (schema 0xFFFF)
    // raises the archive exception (bad class), as WriteClass never writes one.
    const CRuntimeClass* ReadClass(const CRuntimeClass* expected = nullptr, UINT* schema = nullptr,
                                   DWORD* objectTag = nullptr);
    void SerializeClass(const CRuntimeClass* cls);
    // Gives an object an index without writing it, so later records may refer to it.
    void MapObject(const CObject* object);
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_nObjectSchema = schema; }

    // Primitives. `long` is left out on purpose: its width differs from the original platform's.
    CArchive& operator<<(bool v) { return Put(BYTE(v ? 1 : 0)); }
    CArchive& operator<<(char v) { return Put(v); }
    CArchive& operator<<(signed char v) { return Put(v); }
    CArchive& operator<<(unsigned char v) { return Put(v); }
    CArchive& operator<<(short v) { return Put(v); }
    CArchive& operator<<(unsigned short v) { return Put(v); }
    CArchive& operator<<(int v) { return Put(v); }
    CArchive& operator<<(unsigned int v) { return Put(v); }
    CArchive& operator<<(long long v) { return Put(v); }
    CArchive& operator<<(unsigned long long v) { return Put(v); }
    CArchive& operator<<(float v) { return Put(v); }
    CArchive& operator<<(double v) { return Put(v); }
    CArchive& operator>>(bool& v) { BYTE b = 0; Get(b); v = b != 0; return *this; }
    CArchive& operator>>(char& v) { return Get(v); }
    CArchive& operator>>(signed char& v) { return Get(v); }
    CArchive& operator>>(unsigned char& v) { return Get(v); }
    CArchive& operator>>(short& v) { return Get(v); }
    CArchive& operator>>(unsigned short& v) { return Get(v); }
    CArchive& operator>>(int& v) { return Get(v); }
    CArchive& operator>>(unsigned int& v) { return Get(v); }
    CArchive& operator>>(long long& v) { return Get(v); }
    CArchive& operator>>(unsigned long long& v) { return Get(v); }
    CArchive& operator>>(float& v) { return Get(v); }
    CArchive& operator>>(double& v) { return Get(v); }

    // The length prefix of the string form; *wide tells which form followed.
    ULONGLONG ReadStringLength(bool* wide);
    void WriteStringLength(ULONGLONG length, bool wide);

    CDocument* m_pDocument = nullptr;

private:
    template <class T>
    CArchive& Put(T v) {
        if (!m_loading && m_end - m_pos >= std::ptrdiff_t(sizeof(T))) {
            std::memcpy(m_pos, &v, sizeof(T));
            m_pos += sizeof(T);
        } else {
            Write(&v, sizeof(T));
        }
        return *this;
    }
    template <class T>
    CArchive& Get(T& v) {
        if (m_loading && m_end - m_pos >= std::ptrdiff_t(sizeof(T))) {
            std::memcpy(&v, m_pos, sizeof(T));
            m_pos += sizeof(T);
        } else {
            ReadExactly(&v, sizeof(T));
        }
        return *this;
    }
    void CheckLoading() const;
    void CheckStoring() const;
    void CheckOpen() const;
    void FillBuffer();
    void WriteIndexTag(DWORD index, bool isClass);
    DWORD NextIndex();
    void AddLoadedObject(CObject* object);
    void Forget(const CObject* object) noexcept;
    void LeaveOpenArchives() noexcept;
    [[noreturn]] void Fail(int cause) const;

    CFile* m_pFile;
    bool m_loading;
    bool m_flushOnDelete;
    bool m_closed = false;
    std::vector<BYTE> m_buffer;
    BYTE* m_pos = nullptr; // next byte to read or to fill
    BYTE* m_end = nullptr; // end of the bytes read ahead, or of the free space when storing

    UINT m_nObjectSchema = UINT(-1);
    int m_nObjectDepth = 0; // object records being read inside each other
    DWORD m_nMapCount = 1;
    std::unordered_map<const void*, DWORD> m_storeMap;
    struct Loaded {
        const CRuntimeClass* cls = nullptr; // set for a class entry
        CObject* object = nullptr;          // set for an object entry
    };
    std::vector<Loaded> m_loadArray; // index 0 is the null record
    std::unordered_multimap<const CObject*, size_t> m_objectIndexes; // the object entries of m_loadArray
    std::unordered_map<const CObject*, std::vector<CObject*>> m_madeElements;

    // The archives open on one thread, newest first, for ForgetObject.
    CArchive** m_ppOpenHead = nullptr; // the list this archive is in; null once it left
    CArchive* m_pPrevOpen = nullptr;
    CArchive* m_pNextOpen = nullptr;

    struct ContextPart {
        std::type_index type;
        std::shared_ptr<void> part; // keeps the part's own deleter
    };
    std::vector<ContextPart> m_context;
};

template <class Part> Part& CArchive::Context() {
    const std::type_index type(typeid(Part));
    for (const ContextPart& slot : m_context) {
        if (slot.type == type)
            return *static_cast<Part*>(slot.part.get());
    }
    auto part = std::make_shared<Part>();
    Part& result = *part;
    m_context.push_back(ContextPart{type, std::move(part)});
    return result;
}

// Sets a part of an archive's serialisation context for one scope (a record whose form differs from
// the archive's) and puts back what it was when the scope ends.
template <class Part> class CArchiveContextScope {
public:
    CArchiveContextScope(CArchive& ar, const Part& value) : m_part(ar.Context<Part>()), m_saved(m_part) {
        m_part = value;
    }
    ~CArchiveContextScope() { m_part = m_saved; }
    CArchiveContextScope(const CArchiveContextScope&) = delete;
    CArchiveContextScope& operator=(const CArchiveContextScope&) = delete;

private:
    Part& m_part;
    Part m_saved;
};

// Object records through the shift operators. The loaded object must be of the pointer's class.
CArchive& operator<<(CArchive& ar, const CObject* object);
CArchive& operator>>(CArchive& ar, CObject*& object);
CArchive& operator>>(CArchive& ar, const CObject*& object);
template <class T>
    requires(std::derived_from<T, CObject> && !std::same_as<T, CObject>)
CArchive& operator>>(CArchive& ar, T*& object) {
    object = static_cast<T*>(ar.ReadObject(T::GetThisClass()));
    return ar;
}

// The string forms: narrow (bytes of the code page) and wide (the 0xFF 0xFFFE marker, then UTF-16
// units). Either reader accepts both forms and converts.
CArchive& operator<<(CArchive& ar, const CString& s);
CArchive& operator<<(CArchive& ar, const char* s);
CArchive& operator>>(CArchive& ar, CString& s);
CArchive& operator<<(CArchive& ar, const CStringW& s);
CArchive& operator>>(CArchive& ar, CStringW& s);
