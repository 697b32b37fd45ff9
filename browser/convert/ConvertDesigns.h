// Converting the selected designs into another format (or copying them when the format is their
// own), beside each design or into one folder. The questions are asked first, on the window's
// thread in list order (replace? 647; read-only, 61732; a converter format without a converter,
// 729, which ends the run; XXX at 32000 stitches or more, 728); then the files are made on all
// cores under a progress window with Cancel, and each is put in place in list order through a
// temporary renamed over its target, so a file the user agreed to replace stays as it was until
// its replacement is whole. A design that cannot be made in the format (the writer refuses it, the
// converter fails on it) is passed over with its reason and the run goes on; a failure of the
// target (its folder gone, read-only or full) ends the run there, the later designs not written.
#pragma once

#include "browser/formats/DesignListItem.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class CColData;

namespace Convert {

// The formats of the dialog's list, in its order.
constexpr const char* Formats[] = {"PES", "DST", "EXP", "PCS", "HUS", "VIP", "SHV", "JEF", "SEW", "CSD", "XXX"};
constexpr int FormatCount = 11;

// The command's rule for the selection: every design read, with known stitches, not PHC or PEN,
// and no two with one name once their last four characters are cut off.
BOOL CanConvert(const std::vector<const DesignListItem*>& selected);
// While the designs (rule 4) or their names (rule 5) keep the selection from being converted: why,
// naming the designs; empty otherwise.
CString WhyNotConverted(const std::vector<const DesignListItem*>& selected);
// The folder with its trailing "/" (a folder whose last byte is the trail byte 0x5C of a
// double-byte character gets a real "/").
CString WithTrailingSlash(const CString& folder);
// folder + the name up to and including its last "." + the format text.
CString TargetPath(const DesignListItem& item, const CString& folder, const CString& format);

enum class Action { Nothing, Copy, Write };
struct Planned {
    const DesignListItem* item = nullptr;
    CString target;
    CString format;
    Action action = Action::Nothing;
};

// The questions as the window asks them: TRUE for yes.
struct Questions {
    std::function<BOOL(UINT message, const CString& target)> askYesNo;
    std::function<void(UINT message, const CString& target)> show;
    std::function<BOOL(const CString& path)> exists;
    std::function<BOOL(const CString& path)> readOnly;
};

// Plans one design (the first phase); FALSE to stop the run (after 729).
BOOL PlanDesign(const DesignListItem& item, const CString& folder, const CString& format, BOOL converterReady,
                const Questions& questions, Planned& planned);

struct Encoded {
    std::vector<std::uint8_t> bytes;
    // 0 done; 648 the writer refused, 727 the converter failed, 61698 any other failure of the
    // design, 1 its EXP data could not be made.
    UINT failure = 0;
    // Why, for the user: a message whose %d are reasonValue and reasonLimit, in this order.
    UINT reason = 0;
    int reasonValue = 0;
    int reasonLimit = 0;
};
// The reason of a design that was not made, for the user.
CString ReasonText(const Encoded& encoded);
// Whether a file system error of writing a made file is the target's (its folder gone, read-only
// or full: the run ends) rather than the one design's.
BOOL IsTargetFailure(int error);
struct EncodeSettings {
    const CColData* colData = nullptr;
    int dstJumpTrim = 3; // "ExportDSTJumpTrim"
};
// The file's bytes for one planned design (any thread).
Encoded Encode(const Planned& planned, const EncodeSettings& settings);
// Encodes every design on the process's cores; cancel stops the workers before their next
// design (those not reached are left with failure 0 and no bytes and done[i] 0). progress runs on
// the calling thread with the number done.
// maxCores > 0 uses at most that many (the benchmark's one-core figure).
void EncodeAll(const std::vector<Planned>& plan, const EncodeSettings& settings, std::vector<Encoded>& results,
               std::vector<char>& done, const std::atomic<bool>& cancel, const std::function<void(int done)>& progress,
               int maxCores = 0);

} // namespace Convert
