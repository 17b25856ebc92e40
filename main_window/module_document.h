#pragma once

// The module being edited: where it came from, which build it is, its 24 colours and the history
// of the user's edits. Portable, so that the editing rules are tested without a window.

#include <cstddef>
#include <optional>
#include <vector>

#include "colour_tables/module_builds.h"
#include "colour_tables/module_colours.h"
#include "module_files/native_path.h"

namespace prismonth {

class ModuleDocument {
public:
    // Nothing loaded: no path, no build, white colours, nothing to undo.
    ModuleDocument();

    // A successfully loaded module takes the place of the last one, history and all.
    void Replace(NativePath path, ModuleBuild build, const ModuleColours& colours);

    bool IsLoaded() const { return build_.has_value(); }
    const NativePath& Path() const { return path_; }
    // Empty until a module is loaded.
    std::optional<ModuleBuild> Build() const { return build_; }
    const ModuleColours& Colours() const { return states_[current_]; }
    ColourValue Colour(ColourSlot slot) const;

    // Each edit is one step of the history; an edit that changes no colour, or comes before any
    // load, is none and returns false. A step drops whatever could have been redone.
    bool SetColour(ColourSlot slot, ColourValue colour);
    bool SetColours(const ModuleColours& colours);

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < states_.size(); }
    // Back or forward one step; false when there is none.
    bool Undo();
    bool Redo();

private:
    NativePath path_;
    std::optional<ModuleBuild> build_;
    std::vector<ModuleColours> states_;  // the colours after each step, the loaded ones first
    std::size_t current_ = 0;
};

}  // namespace prismonth
