#include "module_image.h"

#include <algorithm>

namespace prismonth {
namespace {

// The length has been checked against the build, so both tables lie inside the module.
std::span<const std::byte, kColourTableBytes> TableAt(std::span<const std::byte> module, std::uint64_t offset) {
    return std::span<const std::byte, kColourTableBytes>(module.data() + offset, kColourTableBytes);
}

}  // namespace

ModuleReading ReadModuleImage(std::span<const std::byte> module) {
    const std::optional<ModuleBuild> build = BuildOfLength(module.size());
    if (!build) {
        return UnknownLength{module.size()};
    }
    const ModuleLayout& layout = LayoutOf(*build);
    ModuleContents contents;
    contents.build = *build;
    contents.colours.text = DecodeColourTable(TableAt(module, layout.textTableOffset));
    contents.colours.context = DecodeColourTable(TableAt(module, layout.contextTableOffset));
    contents.stored.text = DecodeStoredTable(TableAt(module, layout.textTableOffset));
    contents.stored.context = DecodeStoredTable(TableAt(module, layout.contextTableOffset));
    return contents;
}

std::variant<ModuleBuild, UnknownLength> WriteModuleImage(std::span<std::byte> module, const ModuleColours& colours) {
    const std::optional<ModuleBuild> build = BuildOfLength(module.size());
    if (!build) {
        return UnknownLength{module.size()};
    }
    const ModuleLayout& layout = LayoutOf(*build);
    const ColourTableBytes text = EncodeColourTable(colours.text);
    const ColourTableBytes context = EncodeColourTable(colours.context);
    std::copy(text.begin(), text.end(), module.begin() + static_cast<std::ptrdiff_t>(layout.textTableOffset));
    std::copy(context.begin(), context.end(), module.begin() + static_cast<std::ptrdiff_t>(layout.contextTableOffset));
    return *build;
}

std::variant<std::vector<std::byte>, UnknownLength> ModuleImageWith(std::span<const std::byte> module,
                                                                    const ModuleColours& colours) {
    if (!BuildOfLength(module.size())) {
        return UnknownLength{module.size()};
    }
    std::vector<std::byte> copy(module.begin(), module.end());
    WriteModuleImage(copy, colours);
    return copy;
}

}  // namespace prismonth
