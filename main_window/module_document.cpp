#include "module_document.h"

#include <utility>

namespace prismonth {
namespace {

constexpr ColourValue kWhite = 0xFFFFFFu;

ModuleColours AllWhite() {
    ModuleColours colours;
    colours.text.fill(kWhite);
    colours.context.fill(kWhite);
    return colours;
}

}  // namespace

ModuleDocument::ModuleDocument() : states_{AllWhite()} {}

void ModuleDocument::Replace(NativePath path, ModuleBuild build, const ModuleColours& colours) {
    path_ = std::move(path);
    build_ = build;
    states_.assign(1, colours);
    current_ = 0;
}

ColourValue ModuleDocument::Colour(ColourSlot slot) const { return ColourAt(Colours(), slot); }

bool ModuleDocument::SetColour(ColourSlot slot, ColourValue colour) {
    ModuleColours colours = Colours();
    ColourAt(colours, slot) = colour;
    return SetColours(colours);
}

bool ModuleDocument::SetColours(const ModuleColours& colours) {
    if (!IsLoaded() || colours == Colours()) {
        return false;
    }
    states_.resize(current_ + 1);
    states_.push_back(colours);
    ++current_;
    return true;
}

bool ModuleDocument::Undo() {
    if (!CanUndo()) return false;
    --current_;
    return true;
}

bool ModuleDocument::Redo() {
    if (!CanRedo()) return false;
    ++current_;
    return true;
}

}  // namespace prismonth
