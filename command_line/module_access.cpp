#include "module_access.h"

#include "failure.h"
#include "paths.h"
#include "system_services/module_file.h"

namespace prismonth::cli {

LoadedModule LoadKnownModule(const std::string& path) {
    const ModuleVariants variants = ModuleVariants::Known();
    const NativePath file = ToNativePath(path);
    try {
        if (std::optional<LoadedModule> loaded = LoadModule(file, variants)) return *loaded;
        const std::uint64_t length = ModuleFile::OpenForReading(file).Length();
        throw DataFailure(path, DescribeUnknownLength(length));
    } catch (const FileError& error) {
        throw DataFailure(path, error.Description());
    }
}

void SaveKnownModule(const std::string& path, const LoadedModule& module, const ModuleColours& colours) {
    const ModuleVariants variants = ModuleVariants::Known();
    try {
        if (SaveModule(ToNativePath(path), variants(module.variant), colours) == SaveOutcome::LengthChanged) {
            throw DataFailure(path, "its length changed after it was read; nothing was written");
        }
    } catch (const FileError& error) {
        throw DataFailure(path, error.Description());
    }
}

}  // namespace prismonth::cli
