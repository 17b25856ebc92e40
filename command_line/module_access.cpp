#include "module_access.h"

#include "failure.h"
#include "paths.h"
#include "system_services/module_file.h"

namespace prismonth::cli {
namespace {

std::string KnownLengths(const ModuleVariants& variants) {
    std::string text;
    for (int index = ModuleVariants::kFirst; index <= ModuleVariants::kLast; ++index) {
        if (!text.empty()) text += ", ";
        text += "build " + std::to_string(index) + " has " + std::to_string(variants(index).lngFileLen) + " bytes";
    }
    return text;
}

}  // namespace

LoadedModule LoadKnownModule(const std::string& path) {
    const ModuleVariants variants = ModuleVariants::Known();
    const NativePath file = ToNativePath(path);
    try {
        if (std::optional<LoadedModule> loaded = LoadModule(file, variants)) return *loaded;
        const std::uint64_t length = ModuleFile::OpenForReading(file).Length();
        throw DataFailure(path, std::to_string(length) + " bytes is no known build of the module (" +
                                    KnownLengths(variants) + ")");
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
