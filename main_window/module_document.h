#pragma once

// The module being edited in the window: the core's editing model, and the file it came from.

#include <utility>

#include "colour_tables/editing_model.h"
#include "module_files/native_path.h"

namespace prismonth {

class ModuleDocument : public EditingModel {
public:
    // A successfully loaded module takes the place of the last one, history and all.
    void Replace(NativePath path, ModuleBuild build, const ModuleColours& colours) {
        path_ = std::move(path);
        Load(build, colours);
    }

    // Empty until a module is loaded.
    const NativePath& Path() const { return path_; }

private:
    NativePath path_;
};

}  // namespace prismonth
