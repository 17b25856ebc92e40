#include "editing_model.h"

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

EditingModel::EditingModel() : states_{AllWhite()} {}

void EditingModel::Load(ModuleBuild build, const ModuleColours& colours) {
    Load(build, colours, StoredColoursOf(colours));
}

void EditingModel::Load(ModuleBuild build, const ModuleColours& colours, const StoredColours& stored) {
    build_ = build;
    states_.assign(1, colours);
    current_ = 0;
    stored_ = stored;
}

ColourValue EditingModel::Colour(ColourSlot slot) const { return ColourAt(Colours(), slot); }

bool EditingModel::SetColour(ColourSlot slot, ColourValue colour) {
    ModuleColours colours = Colours();
    ColourAt(colours, slot) = colour;
    return SetColours(colours);
}

bool EditingModel::SetColours(const ModuleColours& colours) {
    if (!IsLoaded() || colours == Colours()) {
        return false;
    }
    states_.resize(current_ + 1);
    states_.push_back(colours);
    ++current_;
    return true;
}

bool EditingModel::Undo() {
    if (!CanUndo()) return false;
    --current_;
    return true;
}

bool EditingModel::Redo() {
    if (!CanRedo()) return false;
    ++current_;
    return true;
}

}  // namespace prismonth
