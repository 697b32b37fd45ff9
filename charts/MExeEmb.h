// CMExeEmb: a design in the embroidery machine's own block form, as the native design file, the
// machine files and the machine cards carry it: a 512-byte control part, up to three sew blocks of
// stitch codes with their colour lists, and one-bit thumbnails; beside it four per-colour extra
// blocks (colour codes, display images, RGB values, thread codes). It also checks a block against
// the limits of each machine class and corrects a block for the Kx4 class.
//
// Loading is loading outside input: every length and count is checked against the bytes that
// remain, and a block that ends early raises the archive exception (end of file).
#pragma once

#include "platform/core/collections/TypedArrays.h"
#include "platform/core/base/Object.h"
#include "platform/core/base/Point.h"
#include "platform/core/strings/String.h"

#include <array>
#include <vector>

// The values of a block. They are kept apart from the operations so that a copy takes every one of
// them at once and none can be left out.
struct MExeEmbValues {
    static constexpr int kSewBlocks = 3;
    static constexpr int kLCDImageSize = 144;
    using LCDImage = std::array<BYTE, kLCDImageSize>;

    // One sew block: stitch codes with their flag byte (0xFF when set; the stitch decoder reads it
    // as the units flag) and the colour indices of its colours in sewing order.
    struct SewBlock {
        std::vector<BYTE> codes;
        int flag = 1;
        std::vector<BYTE> colors;
    };

    // Control part.
    int m_Flag32 = 1;
    int m_ExtraBlocks = 0;    // number of sew blocks - 1
    int m_ThumbnailWidth = 0; // bytes per row, 8 pixels each
    int m_ThumbnailHeight = 0;
    int m_Header36 = 0x20;
    int m_Header37 = 0x20;
    int m_Header38 = 0x20;
    int m_Header39 = 0x20;
    int m_Header40 = 0x20;
    int m_HeaderWord41 = 0x20;
    int m_HeaderWord43 = 0x20;
    int m_AltHeader40 = 0;       // byte 40 when byte 37 is 0xFE
    BOOL m_bDisplayData = FALSE; // display images and RGB values present
    BOOL m_bThreadCode = FALSE;  // thread codes present
    // Carried with the block for the host, never stored in it.
    std::array<int, 3> m_HostValues{0, 45, 60};

    // Per colour of the first block (thumbnails: one more, for the whole design first).
    std::vector<std::vector<BYTE>> m_Thumbnails;
    std::vector<LCDImage> m_ThreadLCDData;
    CDWordArray m_RGBValues;
    CByteArray m_ThreadCodeBytes;
    CWordArray m_ThreadCodeWords;

protected:
    CString m_LabelName;
    std::array<SewBlock, kSewBlocks> m_Sew;
    int m_StitchCount = -1; // -1 until counted
};

class CMExeEmb : public CObject, public MExeEmbValues {
    DECLARE_SERIAL(CMExeEmb)
public:
    static constexpr int kControlSize = 512;
    static constexpr int kColorAreaSize = 128;
    // A colour list area holds its count byte and at most this many colours.
    static constexpr int kMaxColors = kColorAreaSize - 1;

    CMExeEmb() = default;
    // Copies as CopyMExeEmb does, so blocks can live in value containers.
    CMExeEmb(const CMExeEmb& source);
    CMExeEmb(CMExeEmb&&) = default;
    // Copies the source in place of everything the block held. Raises the invalid-argument
    // exception (leaving the block as it was) when the source holds fewer thumbnails than its
    // colour count + 1, or fewer display images, RGB values or thread codes than its flags promise.
    CMExeEmb& operator=(const CMExeEmb& source);
    CMExeEmb& operator=(CMExeEmb&&) = default;
    ~CMExeEmb() override = default;

    // The label becomes the file name of path without folder and extension, cut to 8 characters.
    void SetLabelName(const char* path);
    const CString& GetLabelName() const { return m_LabelName; }

    // Copies n code bytes into the first sew block (nothing when codes is null).
    void SetSew1Data(const unsigned char* codes, int n);
    // Copies n colour indices into the first colour list (nothing when colours is null).
    void SetColor1Data(const unsigned char* colours, int n);
    // Appends a copy of an n-byte thumbnail.
    void AddFonts(const unsigned char* image, int n);

    // Any of the three sew blocks (index 0 to 2; others raise the invalid-argument exception).
    const SewBlock& GetSewBlock(int index) const;
    void SetSewData(int index, std::vector<BYTE> codes);
    void SetSewFlag(int index, int flag);
    void SetColorData(int index, std::vector<BYTE> colours);
    int GetSewLength() const { return int(m_Sew[0].codes.size()); }
    const BYTE* GetSewData() const { return m_Sew[0].codes.data(); }
    // The colour count: the number of colours of the first block.
    int GetColorCount() const { return int(m_Sew[0].colors.size()); }
    const BYTE* GetColorData() const { return m_Sew[0].colors.data(); }

    // The archive form: control part, first sew block, thumbnails (all held when storing; colour
    // count + 1 when loading).
    void Serialize(CArchive& ar) override;
    // The machine form: control part, the sew blocks the extra-blocks field names, thumbnails (all
    // held when storing; one when loading).
    void SerializePEC(CArchive& ar);
    // The per-colour extra blocks, placed by the host's file format. Storing writes one entry per
    // colour, zeros for entries the block lacks.
    void SerializeAdditionalColorCodes(CArchive& ar);
    void SerializeThreadLCDData(CArchive& ar);
    void SerializeRGBData(CArchive& ar);
    void SerializeThreadCode(CArchive& ar);

    // The design size from the stitch header, margins included: 0, or 1 with both 0 when the
    // first sew block holds no complete header.
    int GetEmbInfo(int& width, int& height) const;
    // The stitches of the first sew block: the cached count when known, else counted.
    int GetStitchCount() const;

    // Deep copy of every value, with one per-colour entry per colour (zeros where the source lacks
    // them); 0 when memory runs out (the block is then unchanged), else 1.
    int CopyMExeEmb(const CMExeEmb& source);
    // Rewrites the first sew block so that the Kx4 class accepts it: 1 when done or not needed, 0
    // when it cannot be done (the block is then unchanged).
    int CorrectKx4Error();

    // Limit checks of the machine classes: 1 passes, 0 fails.
    int ChkKx3SewSizeLimit() const;
    int ChkKx4SewSizeLimit() const;
    int ChkKx5SewSizeLimit() const;
    int ChkKx6MidSewSizeLimit() const;
    int ChkKx6MidTotalSizeLimit() const;
    // On failure *level is 2 when the data is within the class's upper limit, else 1; 0 on pass.
    int ChkQuillmereSewSizeLimit(int* level) const;
    int ChkKx6SewSizeLimit(int* level) const;
    int ChkKx3_Kx4ColorsLimit() const;
    int ChkKx5ColorsLimit() const;
    int ChkKx6ColorsLimit() const;
    int ChkQuillmereColorsLimit() const;
    // Add this design's card space to *total, then test the card's capacity.
    int ChkKx3_Kx4MemcardVolumeLimit(LONG* total) const;
    int ChkKx5MemcardVolumeLimit(LONG* total) const;
    // The whole check for machine class 0 (Kx3) to 4 (Kx6; others fail): 1 when the design may be
    // written.
    // *cardTotal accumulates the card space of the designs of one card; area (mm) is set when the
    // design moves up to a larger class. A passing check sets undefined colour indices to 65.
    int ChkPesFormat(WORD machineClass, LONG* cardTotal, CSize& area);

private:
    enum class CopyMode { Lenient, Strict };
    static CMExeEmb Copied(const CMExeEmb& source, CopyMode mode);
    // Takes over a freshly loaded block, keeping what the block forms do not carry.
    void TakeLoadedBlock(CMExeEmb&& loaded);
    void SerializeControl(CArchive& ar);
    void SerializeSewBlock(CArchive& ar, SewBlock& block);
    void StoreThumbnails(CArchive& ar) const;
    void LoadThumbnails(CArchive& ar, int count);
    int ThumbnailSize() const;
    // Sew block i is named by the extra-blocks field.
    bool HasSewBlock(int index) const { return index <= m_ExtraBlocks && m_ExtraBlocks < kSewBlocks; }
    int CheckedColorCount() const;
    LONGLONG CardVolume() const;
};
