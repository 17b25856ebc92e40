#pragma once

#include <windows.h>

#include "gdi_resources.h"

namespace prismonth {

// A font as request describes it, where its face is drawn by outlines; where that face turns out
// to be a raster font, which the system scales only in steps, the same request with scalableFace,
// the outline form of its design, instead.
UniqueFont CreateScalableFont(LOGFONTW request, const wchar_t* scalableFace);

// Whether the face the font is drawn in is an outline (TrueType or vector) face.
bool IsScalableFont(HFONT font);

}  // namespace prismonth
