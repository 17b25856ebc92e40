#include "module_tables.h"

#include "system_services/module_file.h"

namespace prismonth {

MonthColours ReadColours(const ModuleFile& file, std::uint64_t offset) {
    ColourTableBytes bytes{};
    file.ReadBlock(offset, bytes);
    return DecodeColourTable(bytes);
}

void WriteColours(ModuleFile& file, std::uint64_t offset, const MonthColours& colours) {
    const ColourTableBytes bytes = EncodeColourTable(colours);
    file.WriteBlock(offset, bytes);
}

std::optional<LoadedModule> LoadModule(const NativePath& path, const ModuleVariants& variants) {
    ModuleFile file = ModuleFile::OpenForReading(path);
    const int index = variants.Identify(file.Length());
    if (index == ModuleVariants::kUnknown) {
        return std::nullopt;
    }
    const ModuleVariant& variant = variants(index);
    LoadedModule loaded;
    loaded.variant = index;
    loaded.colours.text = ReadColours(file, static_cast<std::uint64_t>(variant.lngTextOffset));
    loaded.colours.context = ReadColours(file, static_cast<std::uint64_t>(variant.lngContextOffset));
    file.Close();
    return loaded;
}

SaveOutcome SaveModule(const NativePath& path, const ModuleVariant& variant,
                       const ModuleColours& colours) {
    ModuleFile file = ModuleFile::OpenForWritingInPlace(path);
    // Offsets are only right for a file of the build's length; anything else may be another module.
    if (file.Length() != static_cast<std::uint64_t>(variant.lngFileLen)) {
        return SaveOutcome::LengthChanged;
    }
    WriteColours(file, static_cast<std::uint64_t>(variant.lngTextOffset), colours.text);
    WriteColours(file, static_cast<std::uint64_t>(variant.lngContextOffset), colours.context);
    file.Flush();  // a module often lives on a removable card: "Done." must mean on it
    file.Close();
    return SaveOutcome::Saved;
}

}  // namespace prismonth
