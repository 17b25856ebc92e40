#pragma once

// The 24 colours as JSON, for scripts:
//   {"file": "vshmain.prx", "build": 1, "text": {"january": "#RRGGBB", ...}, "context": {...}}

#include <string>
#include <string_view>

#include "module_builds.h"
#include "palette.h"

namespace prismonth {

std::string WriteJsonPalette(const ModuleColours& colours, const std::string& fileName, ModuleBuild build);

// The palette file in any format, JSON included.
std::string WriteAnyPalette(PaletteFormat format, const ModuleColours& colours, const std::string& fileName,
                            ModuleBuild build);

// Whether the text is JSON rather than one of the palette formats: it starts with '{' or '['.
bool LooksLikeJson(std::string_view text);

// The colours of a JSON palette; "file" and "build" are not needed, so that a theme moves between
// builds. A month's key may be written as ParseMonth takes it, its colour as ParseColourText does.
PaletteReadResult ReadJsonPalette(std::string_view text);

// The colours of a palette in any format that import takes: JSON when it looks like JSON, else a
// GIMP or a Paint.NET palette, told apart by ReadPalette.
PaletteReadResult ReadAnyPalette(std::string_view text);

}  // namespace prismonth
