#include "colour_chooser.h"

#include <commdlg.h>

namespace prismonth {

static_assert(sizeof(void*) != 4 || sizeof(CHOOSECOLORW) == 36);

std::optional<COLORREF> PickColour(HWND owner, COLORREF initial, CustomColours& customColours) {
    CHOOSECOLORW chooser{};
    chooser.lStructSize = sizeof(chooser);
    chooser.hwndOwner = owner;
    chooser.hInstance = nullptr;
    chooser.rgbResult = initial;
    // The dialog reads and writes the caller's array in place.
    chooser.lpCustColors = customColours.data();
    chooser.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!::ChooseColorW(&chooser)) {
        return std::nullopt;
    }
    return chooser.rgbResult;
}

}  // namespace prismonth
