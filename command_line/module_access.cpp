#include "module_access.h"

#include <variant>

#include "failure.h"
#include "paths.h"
#include "module_files/file_error.h"

namespace prismonth::cli {

ModuleContents LoadKnownModule(const std::string& path) {
    try {
        const ModuleReading reading = LoadModule(ToNativePath(path));
        if (const auto* refusal = std::get_if<UnknownLength>(&reading)) {
            throw DataFailure(path, DescribeUnknownLength(refusal->length));
        }
        return std::get<ModuleContents>(reading);
    } catch (const FileError& error) {
        throw DataFailure(path, error.Description());
    }
}

void SaveKnownModule(const std::string& path, ModuleBuild build, const ModuleColours& colours) {
    try {
        if (const std::optional<LengthChanged> refused = SaveModule(ToNativePath(path), build, colours)) {
            throw DataFailure(path, "its length changed after it was read; nothing was written");
        }
    } catch (const FileError& error) {
        throw DataFailure(path, error.Description());
    }
}

}  // namespace prismonth::cli
