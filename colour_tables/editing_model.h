#pragma once

// The rules of editing a module's colours, which the window and the page share: which build is
// open, its 24 colours and the history of the user's edits. One step per change of a colour and per
// import, each undone and redone; the history is kept across saves and starts afresh with the next
// module. Beside the colours, what the module file stores as it was last read or written, so that
// an entry out of range can be told apart from the colour it shows.

#include <cstddef>
#include <optional>
#include <vector>

#include "module_builds.h"
#include "module_colours.h"
#include "stored_colours.h"

namespace prismonth {

class EditingModel {
public:
    // Nothing loaded: no build, white colours, nothing to undo.
    EditingModel();

    // A successfully loaded module takes the place of the last one, history and all: its colours
    // as shown, and its entries as stored (by default what a save of the colours stores).
    void Load(ModuleBuild build, const ModuleColours& colours);
    void Load(ModuleBuild build, const ModuleColours& colours, const StoredColours& stored);

    bool IsLoaded() const { return build_.has_value(); }
    // Empty until a module is loaded.
    std::optional<ModuleBuild> Build() const { return build_; }
    const ModuleColours& Colours() const { return states_[current_]; }
    ColourValue Colour(ColourSlot slot) const;

    // Each edit is one step of the history; an edit that changes no colour, or comes before any
    // load, is none and returns false. A step drops whatever could have been redone.
    bool SetColour(ColourSlot slot, ColourValue colour);
    bool SetColours(const ModuleColours& colours);

    // Whether the module, as last read or written, stores an entry out of range for the slot: a
    // component that is no finite number from 0 to 1, which its colour does not show.
    bool IsStoredOutOfRange(ColourSlot slot) const { return !IsEntryInRange(StoredEntryAt(stored_, slot)); }
    StoredEntry StoredEntryOf(ColourSlot slot) const { return StoredEntryAt(stored_, slot); }
    // A save wrote the colours shown: the module stores them now. The history stays.
    void Saved() { stored_ = StoredColoursOf(Colours()); }

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < states_.size(); }
    // Back or forward one step; false when there is none.
    bool Undo();
    bool Redo();

private:
    std::optional<ModuleBuild> build_;
    std::vector<ModuleColours> states_;  // the colours after each step, the loaded ones first
    std::size_t current_ = 0;
    StoredColours stored_;  // in range: zeros, until a module is loaded
};

}  // namespace prismonth
