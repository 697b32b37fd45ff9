/*
 * Turns a colour or sew type chosen for the selected strip parts into commands on their objects.
 * ColourOperationForMask picks the operation, and BuildColourStep then asks ColourCommand for a
 * fitting command per record, passing over records that have none. AppendKindCommands does the
 * same for sew types but adds to a step that the caller owns. Both go through Run, so a command
 * has already taken effect when it enters the step.
 */
#include "editor/model/print/sewingorder/PartChanges.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/AttributeCmds.h"
#include "editor/model/commands/LetterCmds.h"
#include "editor/model/commands/SewOrderCmds.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "platform/core/collections/TypedArrays.h"

namespace {

// A list of one letter index: parts 6 and 7 both give letter 3. It limits a text command to that
// letter, where the caller has already checked by parity that the part is the region or the line.
CDWordArray LetterOf(int part) {
    CDWordArray letters;
    letters.Add(DWORD(part / 2));
    return letters;
}

// Returns null when the object's class or the part does not suit the operation, which the caller
// takes as a record to skip. The text operations accept monograms as well as other texts, since
// only the CEmbText cast is tested.
std::unique_ptr<CEditCmd> ColourCommand(SewOrderColourOperation operation, CEmbObj* object, int part, UINT colour) {
    auto* path = dynamic_cast<CEmbPath*>(object);
    auto* text = dynamic_cast<CEmbText*>(object);
    const bool odd = part % 2 == 1;
    switch (operation) {
    case SewOrderColourOperation::Stitch:
        return dynamic_cast<CEmbOne*>(object) ? std::make_unique<CChangeColorCmd>(object, part, colour) : nullptr;
    case SewOrderColourOperation::Line:
        return path ? std::make_unique<CLineColorCmd>(object, int(colour)) : nullptr;
    // The region's two colours have separate commands, chosen by the part; part 1, the outline's
    // line, gets none.
    case SewOrderColourOperation::Region:
        if (path && part == 0)
            return std::make_unique<CRegionColorCmd>(object, int(colour));
        if (path && part == 2)
            return std::make_unique<CRegion2ColorCmd>(object, int(colour));
        return nullptr;
    case SewOrderColourOperation::TextLine:
        return text && odd ? std::make_unique<CTextLineColorCmd>(text, colour, LetterOf(part)) : nullptr;
    case SewOrderColourOperation::MonogramLine:
        return text && odd ? std::make_unique<CMonogramLineColorCmd>(text, colour, LetterOf(part)) : nullptr;
    case SewOrderColourOperation::TextRegion:
        return text && !odd ? std::make_unique<CTextColorCmd>(text, colour, LetterOf(part)) : nullptr;
    case SewOrderColourOperation::MonogramRegion:
        return text && !odd ? std::make_unique<CMonogramTextColorCmd>(text, colour, LetterOf(part)) : nullptr;
    case SewOrderColourOperation::Punch:
        return dynamic_cast<CEmbPunch*>(object) ? std::make_unique<CPunchColorCmd>(object, int(colour)) : nullptr;
    // The one operation without a class test, so it can colour a selection of mixed objects.
    case SewOrderColourOperation::Part:
        return std::make_unique<CChangeColorCmd>(object, part, colour);
    }
    return nullptr;
}

bool PartIsSewn(const SewOrderData& record) { return record.element && record.element->IsPresent(); }

// The command stays owned by the unique_ptr while it runs, and is released to the step only
// afterwards. Later commands of the same step therefore work on objects that this one has already
// changed.
void Run(std::unique_ptr<CEditCmd> command, CObList& step, CObList& objects) {
    command->Do(objects);
    step.AddTail(command.release());
}

} // namespace

// The mask is a sum of the bits that GetSelectedPartMask sets. Combined values are listed where
// one operation serves both bits: 5 is text lines with monogram lines (1 + 4), 10 their regions (2
// + 8), and 384 both region colours (128 + 256).
SewOrderColourOperation ColourOperationForMask(int mask) {
    switch (mask) {
    case 1:
    case 5:
        return SewOrderColourOperation::TextLine;
    case 2:
    case 10:
    case 16:
        return SewOrderColourOperation::TextRegion;
    case 4:
        return SewOrderColourOperation::MonogramLine;
    case 8:
        return SewOrderColourOperation::MonogramRegion;
    case 32:
        return SewOrderColourOperation::Punch;
    case 64:
        return SewOrderColourOperation::Line;
    case 128:
    case 256:
    case 384:
        return SewOrderColourOperation::Region;
    case 512:
        return SewOrderColourOperation::Stitch;
    // Other mixtures end here, such as 192 for an outline's line and region together, and so does
    // 0 for a selection with no present part.
    default:
        return SewOrderColourOperation::Part;
    }
}

std::unique_ptr<CAge> BuildColourStep(const SewOrderSelection& selection, SewOrderColourOperation operation,
                                      UINT colour, CObList& objects) {
    auto step = std::make_unique<CAge>();
    for (const SewOrderData* record : selection) {
        if (!PartIsSewn(*record))
            continue;
        // The object and part are read from the element for each record, so two selected parts of
        // one object give two commands where the operation accepts both.
        if (auto command = ColourCommand(operation, record->element->m_pObject, record->element->m_nPart, colour))
            Run(std::move(command), *step, objects);
    }
    if (step->IsEmpty())
        return nullptr;
    return step;
}

// Adds nothing when no record fits and does not report it, so a caller that must know has to look
// at the step. `kind` is passed on unchanged, and its meaning depends on the operation.
void AppendKindCommands(const SewOrderSelection& selection, SewOrderKindOperation operation, int kind,
                        CObList& step, CObList& objects) {
    for (const SewOrderData* record : selection) {
        if (!PartIsSewn(*record))
            continue;
        CEmbObj* object = record->element->m_pObject;
        const int part = record->element->m_nPart;
        auto* text = dynamic_cast<CEmbText*>(object);
        const bool odd = part % 2 == 1;
        switch (operation) {
        case SewOrderKindOperation::Line:
            if (dynamic_cast<CEmbPath*>(object)) {
                // The object is enough here: a selected region part changes the outline's line
                // kind too.
                Run(std::make_unique<CLineKindCmd>(object, kind), step, objects);
                if (kind == LINE_CUT)
                    Run(std::make_unique<CRegionSewCmd>(object, FALSE), step, objects);
            }
            break;
        case SewOrderKindOperation::Region:
            if (dynamic_cast<CEmbPath*>(object))
                Run(std::make_unique<CRegionKindCmd>(object, kind), step, objects);
            break;
        case SewOrderKindOperation::Punch:
            if (dynamic_cast<CEmbPunch*>(object))
                Run(std::make_unique<CPunchBlockKindCmd>(object, kind), step, objects);
            break;
        case SewOrderKindOperation::TextRegion:
            if (text && !odd)
                Run(std::make_unique<CTextKindCmd>(text, kind, LetterOf(part)), step, objects);
            break;
        case SewOrderKindOperation::TextLine:
            if (text && odd)
                Run(std::make_unique<CTextLineKindCmd>(text, kind, LetterOf(part)), step, objects);
            break;
        case SewOrderKindOperation::MonogramRegion:
            // Stricter than the colour operation of the same name: a text that is not a monogram
            // is skipped.
            if (auto* monogram = dynamic_cast<CEmbMText*>(object); monogram && !odd)
                Run(std::make_unique<CMonogramTextKindCmd>(monogram, kind, LetterOf(part)), step, objects);
            break;
        }
    }
}
