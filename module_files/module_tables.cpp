#include "module_tables.h"

#include "module_file.h"

namespace prismonth {

namespace {

ColourTableBytes ReadTableBytes(const ModuleFile& file, std::uint64_t offset) {
    ColourTableBytes bytes{};
    file.ReadBlock(offset, bytes);
    return bytes;
}

}  // namespace

MonthColours ReadColours(const ModuleFile& file, std::uint64_t offset) {
    return DecodeColourTable(ReadTableBytes(file, offset));
}

void WriteColours(ModuleFile& file, std::uint64_t offset, const MonthColours& colours) {
    const ColourTableBytes bytes = EncodeColourTable(colours);
    file.WriteBlock(offset, bytes);
}

ModuleReading LoadModule(const NativePath& path) {
    ModuleFile file = ModuleFile::OpenForReading(path);
    const std::uint64_t length = file.Length();
    const std::optional<ModuleBuild> build = BuildOfLength(length);
    if (!build) {
        return UnknownLength{length};
    }
    const ModuleLayout& layout = LayoutOf(*build);
    ModuleContents loaded;
    loaded.build = *build;
    const ColourTableBytes text = ReadTableBytes(file, layout.textTableOffset);
    const ColourTableBytes context = ReadTableBytes(file, layout.contextTableOffset);
    loaded.colours = {DecodeColourTable(text), DecodeColourTable(context)};
    loaded.stored = {DecodeStoredTable(text), DecodeStoredTable(context)};
    file.Close();
    return loaded;
}

std::optional<LengthChanged> SaveModule(const NativePath& path, ModuleBuild build, const ModuleColours& colours) {
    ModuleFile file = ModuleFile::OpenForWritingInPlace(path);
    const ModuleLayout& layout = LayoutOf(build);
    if (const std::uint64_t length = file.Length(); length != layout.length) {
        return LengthChanged{build, length};
    }
    WriteColours(file, layout.textTableOffset, colours.text);
    WriteColours(file, layout.contextTableOffset, colours.context);
    file.Flush();  // a module often lives on a removable card: "Done." must mean on it
    file.Close();
    return std::nullopt;
}

}  // namespace prismonth
