#include "module_tables.h"

#include <algorithm>
#include <array>

#include "module_file.h"
#include "new_file.h"

namespace prismonth {

namespace {

ColourTableBytes ReadTableBytes(const ModuleFile& file, std::uint64_t offset) {
    ColourTableBytes bytes{};
    file.ReadBlock(offset, bytes);
    return bytes;
}

// A module is a few hundred kilobytes: copied in blocks, never held whole.
constexpr std::size_t kCopyBlockBytes = 64 * 1024;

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

CopyOutcome CopyModule(const NativePath& path, const NativePath& copy) {
    ModuleFile module = ModuleFile::OpenForReading(path);
    std::optional<NewFile> target = NewFile::Create(copy);
    if (!target) {
        return CopyOutcome::NameTaken;
    }
    const std::uint64_t length = module.Length();
    std::array<std::byte, kCopyBlockBytes> block{};
    for (std::uint64_t done = 0; done < length;) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), length - done));
        const std::span<std::byte> part(block.data(), count);
        module.ReadBlock(done, part);
        target->Append(part);
        done += count;
    }
    module.Close();
    target->Keep();
    return CopyOutcome::Copied;
}

}  // namespace prismonth
