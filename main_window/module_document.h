#pragma once

// The module being edited in the window: the core's editing model, and the file it came from.

#include <utility>

#include "colour_tables/editing_model.h"
#include "colour_tables/module_image.h"
#include "module_files/native_path.h"

namespace prismonth {

class ModuleDocument : public EditingModel {
public:
    // A successfully loaded module takes the place of the last one, history and all.
    void Replace(NativePath path, const ModuleContents& contents) {
        path_ = std::move(path);
        Load(contents.build, contents.colours, contents.stored);
    }

    // Empty until a module is loaded.
    const NativePath& Path() const { return path_; }

private:
    NativePath path_;
};

}  // namespace prismonth
