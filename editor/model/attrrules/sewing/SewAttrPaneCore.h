// The sewing-attribute pane without its window: the current values with their defined flags, the
// stored set, the object class and panel groups, the apply cycle, the reading of the selection
// and the document's defaults, and the commit. CTabSewAttr gives it a window; the tests give it
// fakes and a clock of their own.
//
// Members carry the names of the pane's model; the attribute view is View (null until the
// attribute panels exist: every operation that reaches panels then does nothing).
#pragma once

#include "editor/model/attrrules/sewing/SewAttrPaneParts.h"
#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrrules/sewing/SewAttrValues.h"

// The editor's pane and the tracing program's differ in these.
struct SewAttrPaneVariant {
    const char* profileSection;
    UINT applyNowMessage;
    UINT discardMessage;
    CAttrSetKeySet readerKeys;
    // Storing over an existing set: the keys taken from its old section, and the keys written.
    CAttrSetKeySet storeOverKeptKeys;
    CAttrSetKeySet storeOverWrittenKeys;

    static SewAttrPaneVariant Editor();
    static SewAttrPaneVariant Tracing();
};

class CSewAttrPaneCore {
public:
    static constexpr UINT_PTR kApplyTimerId = 55;
    static constexpr UINT kApplyDelay = 1500;
    static constexpr UINT IDS_DEFAULT_SET_NAME = 1764;
    static constexpr UINT IDS_DIRECTION_POINT_LIMIT = 2256;
    static constexpr int kHintDirectionType = 37;
    static constexpr int kHintGradation = 83;

    // The stored set starts at its factory defaults.
    CSewAttrPaneCore(ISewAttrPaneHost& host, ISewAttrPaneWindow& window,
                     SewAttrPaneVariant variant = SewAttrPaneVariant::Editor());
    CSewAttrPaneCore(const CSewAttrPaneCore&) = delete;
    CSewAttrPaneCore& operator=(const CSewAttrPaneCore&) = delete;

    const SewAttrPaneVariant& Variant() const { return m_Variant; }

    // ---- life cycle ----
    // The values, the profile's switches, the attribute view's mode and unit, the panels for the
    // selection and the stored set the profile names. The window lays itself out after it.
    void Initialize();
    void InitValues();
    // The profile's switches written back (the window's destruction).
    void SaveProfile();
    // Kinds, values (the document's defaults first when reloadDefaults), the panels; with
    // clearDirty a pending edit is forgotten.
    void UpdateFromSelection(BOOL reloadDefaults, BOOL clearDirty);
    // The view's unit switched: the displays moved to it (the stored values stay).
    void OnUnitChanged();

    // ---- object class and panel groups ----
    void ReadSelectionKinds();
    int KindToPaneCode(int kind, BOOL isLine) const;

    // ---- values ----
    // Every value from the document's defaults for Target (the region colours too unless
    // keepColours), displays derived, every flag 1.
    void LoadValuesFromDocument(BOOL keepColours);
    // The flags of the target class's values, and the values of the panel groups in force, from
    // what the selection has in common. Nothing without a selection or a target.
    void ReadSelectionValues();
    void ConvertUnits();
    void SetAllDefinedFlags(BOOL value) { SewAttrDefined.SetAll(value); }
    void PushValuesToPanels();
    void PullValuesFromPanels();

    // ---- the apply cycle ----
    // A panel changed a value: applied 1500 ms after the last change when delayed, else at once.
    void OnAttrChanged(BOOL delayed);
    void ApplyPendingChange();
    // The window's timer fired; TRUE when it was the apply timer.
    BOOL OnTimer(UINT_PTR id);
    // The private messages: apply now (result 1), drop the pending edit (result Dirty).
    int OnApplyNow();
    int OnDiscardPending();
    // The beginner/expert switch after any pending edit is applied.
    void ToggleBeginner();

    // ---- committing ----
    // The values into the document's defaults of the target class and, as one undo step, to the
    // selected objects of the class. Applying (storing FALSE) refuses direction type 1 for an
    // outline of 2000 points or more.
    void CommitValues(BOOL storing);

    // ---- attribute sets ----
    int FindSetIndex(const CString& name);
    // Set index into the stored set (from the factory defaults); a missing file or section
    // leaves it as it was.
    void LoadSet(int index);
    void ConvertToStoredSet();
    void ApplySetToDocument(int index);
    // The attributes in force as the stored set (the set dialog's store): the panels' values
    // committed first when there are panels; nothing while values are pushed.
    void StoreCurrentAsSet();
    // The set dialog closed with OK on a set: loaded into the stored set and the document, shown,
    // and remembered in the profile.
    void LoadChosenSet(const CString& name);
    // The set dialog closed otherwise: the profile remembers the name when it is still a set, else
    // the default set's.
    void RememberSetName(const CString& name);
    CString DefaultSetName() { return m_Host.LoadString(IDS_DEFAULT_SET_NAME); }
    // The user's set file.
    CString UserSetFilePath() { return SetFilePath(1); }
    // The lines of the stored set as a set section: with every key for a new set; over an
    // existing set (whose old lines are given) the variant's keys, the keys it does not edit
    // taken from the old lines.
    std::vector<std::string> StoredSetLines(const std::vector<std::string>* oldLines) const;
    ISewAttrPaneHost& Host() { return m_Host; }

    // ---- state (the pane's members) ----
    ISewAttrPanels* View = nullptr;
    CSewAttrValues SewAttrValues;
    CSewAttrSet SewAttrSet;
    int Target = 0;
    int LinePaneCode = 0;
    int RegionPaneCode = 0;
    int MonogramTarget = 0;
    int InchUnit = 0;
    int AnyPaneShown = 0;
    int ShowHint = 1;
    int Dirty = 0;
    int Pushing = 0;
    int Beginner = 1;
    UINT_PTR ApplyTimerId = kApplyTimerId;
    int Applying = 0;
    CSewAttrDefined SewAttrDefined;
    // The attribute whose hint the pane shows (-1: none); the panels set it.
    int HintId = -1;
    // What the panels show in: lengths in inches when set, expert mode when set (panels compare
    // it with 1). Changed only through the view's SetInchUnit and SetExpertMode, which re-apply
    // them to every panel.
    struct PanelDisplay {
        int inchUnit = 0;
        int expert = 0;
    } Display;
    int JapaneseUI = 0;

private:
    struct CommitRun;
    friend struct CommitRun;

    // The class whose document default a field takes for the target.
    AttrSetClass DefaultClassOf(const SewAttrFieldInfo& info, BOOL monogram) const;
    // Whether the field is read from the selection under the current codes.
    bool ReadsField(const SewAttrFieldInfo& info) const;
    ISewAttrSelection* SelectionSource(bool* viewSelection);
    CString SetFilePath(int index);

    ISewAttrPaneHost& m_Host;
    ISewAttrPaneWindow& m_Window;
    SewAttrPaneVariant m_Variant;
};
