#include "scalable_font.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace prismonth {

bool IsScalableFont(HFONT font) {
    const UniqueWindowDC screen = DeviceContextOf(nullptr);
    if (!screen) return true;  // nothing to tell by: keep the face asked for
    const UniqueSelection selected = SelectInto(screen.Get().dc, font);
    TEXTMETRICW metrics{};
    if (!::GetTextMetricsW(screen.Get().dc, &metrics)) return true;
    return (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
}

UniqueFont CreateScalableFont(LOGFONTW request, const wchar_t* scalableFace) {
    UniqueFont font(::CreateFontIndirectW(&request));
    if (!font || IsScalableFont(font.Get())) return font;
    const std::wstring_view face(scalableFace);
    const std::size_t length = std::min(face.size(), std::size(request.lfFaceName) - 1);
    face.copy(request.lfFaceName, length);
    request.lfFaceName[length] = L'\0';
    return UniqueFont(::CreateFontIndirectW(&request));
}

}  // namespace prismonth
