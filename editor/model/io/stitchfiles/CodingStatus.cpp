/*
 * Gives three failure statuses one shared message and the rest 0, which means no message.
 */
#include "editor/model/io/stitchfiles/CodingStatus.h"

namespace {

constexpr UINT kCodingFailed = 8850;

} // namespace

UINT CodingStatusMessage(CodingStatus status) {
    switch (status) {
    case CodingStatus::BadColorBlock:
    case CodingStatus::OutOfMemory:
    case CodingStatus::TooLarge:
        return kCodingFailed;
    case CodingStatus::Ok:
    case CodingStatus::Invalid:
    case CodingStatus::OutOfRange:
        return 0;
    }
    // Reached only by a value that is no enumerator.
    return 0;
}
