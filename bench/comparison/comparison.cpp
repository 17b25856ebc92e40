// The comparison program: the window that Prismonth builds, written as a plain Win32 program with
// no C++ library, so that the benchmark can tell what Prismonth's own code costs at start.
//
// It has the same caption, style and client size, the common-controls 6 manifest, an OLE drop
// target, three 8.25-point fonts, 48 child controls of the same classes in the same places, and
// the locale's month names. It does everything at start, as such a program usually does.

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kClientWidthTwips = 5190;
constexpr int kClientHeightTwips = 6330;
constexpr int kFileBox = 101;

enum Kind { kLabel, kTextBox, kButton, kSwatch };
enum Font { kRegular, kBold, kItalic };

struct Control {
    int id;
    Kind kind;
    const wchar_t* text;
    int left, top, width, height;
    Font font;
    bool disabled;
};

const Control kTop[] = {
    {100, kLabel, L"File:", 300, 180, 285, 195, kRegular, false},
    {kFileBox, kTextBox, L"", 720, 180, 3435, 285, kRegular, false},
    {102, kButton, L"...", 4320, 180, 495, 315, kRegular, false},
    {103, kLabel, L"Month", 360, 660, 540, 195, kBold, true},
    {104, kLabel, L"Text Colour", 1620, 660, 990, 195, kBold, true},
    {105, kLabel, L"Context/Options Menu", 2940, 660, 1920, 195, kBold, true},
};
const Control kBottom[] = {
    {106, kLabel, L"Click the boxes to change colour", 1800, 4020, 2415, 195, kItalic, true},
    {107, kButton, L"Save", 1260, 4440, 1455, 375, kRegular, true},
    {IDCANCEL, kButton, L"Quit", 3540, 4440, 1455, 375, kRegular, false},
    {108, kLabel, L"Discovery by Morvelt (great work!), application by Quandrel.", 240, 5100, 4665, 255, kRegular,
     false},
    {109, kLabel,
     L"NOTE: This may cause your homebrew to no longer work - to fix this, see the following page for details.", 240,
     5400, 4665, 435, kBold, false},
    {110, kTextBox, L"http://forum.example.org/forum/showthread.php?tid=1175", 300, 5880, 4575, 285, kRegular, false},
};

HINSTANCE g_instance;
HFONT g_fonts[3];
int g_dpi = 96;

int Pixels(int twips) { return MulDiv(twips, g_dpi, 1440); }

LRESULT CALLBACK SwatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT area;
        GetClientRect(window, &area);
        HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &area, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateControl(HWND parent, const Control& c) {
    const wchar_t* className = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE | (c.disabled ? WS_DISABLED : 0);
    DWORD exStyle = 0;
    switch (c.kind) {
    case kLabel: style |= SS_NOPREFIX | SS_LEFT; break;
    case kTextBox:
        className = L"EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    case kButton:
        className = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    case kSwatch:
        className = L"ComparisonSwatch";
        style |= WS_TABSTOP | WS_CLIPSIBLINGS;
        exStyle = WS_EX_CLIENTEDGE;
        break;
    }
    HWND control = CreateWindowExW(exStyle, className, c.text, style, Pixels(c.left), Pixels(c.top), Pixels(c.width),
                                   Pixels(c.height), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
                                   g_instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(g_fonts[c.font]), FALSE);
    return control;
}

// Takes file lists and shows the first path in the file box.
class DropTarget : public IDropTarget {
public:
    HWND fileBox = nullptr;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        *effect = data->QueryGetData(&format) == S_OK ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium;
        *effect = DROPEFFECT_NONE;
        if (SUCCEEDED(data->GetData(&format, &medium))) {
            wchar_t path[MAX_PATH];
            if (DragQueryFileW(static_cast<HDROP>(medium.hGlobal), 0, path, MAX_PATH) > 0) {
                SetWindowTextW(fileBox, path);
                *effect = DROPEFFECT_COPY;
            }
            ReleaseStgMedium(&medium);
        }
        return S_OK;
    }
};

DropTarget g_dropTarget;

void OnCreate(HWND window) {
    for (int i = 0; i < 3; ++i) {
        g_fonts[i] = CreateFontW(-MulDiv(825, g_dpi, 7200), 0, 0, 0, i == kBold ? FW_BOLD : FW_NORMAL, i == kItalic,
                                 FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    }
    for (const Control& c : kTop) CreateControl(window, c);
    for (int month = 0; month < 12; ++month) {
        const int top = 1080 + 240 * month;
        wchar_t name[80] = L"";
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME1 + month, name, 80);
        CreateControl(window, {200 + month, kLabel, name, 360, top, 1290, 195, kRegular, true});
        CreateControl(window, {300 + month, kSwatch, L"", 1800, top, 675, 255, kRegular, true});
        CreateControl(window, {400 + month, kSwatch, L"", 3480, top, 675, 255, kRegular, true});
    }
    for (const Control& c : kBottom) CreateControl(window, c);
    g_dropTarget.fileBox = GetDlgItem(window, kFileBox);
    RegisterDragDrop(window, &g_dropTarget);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: OnCreate(window); return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) DestroyWindow(window);
        return 0;
    case WM_CTLCOLORSTATIC:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_DESTROY:
        RevokeDragDrop(window);
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    g_instance = instance;
    OleInitialize(nullptr);
    InitCommonControls();

    WNDCLASSEXW swatchClass = {sizeof(swatchClass)};
    swatchClass.lpfnWndProc = SwatchProc;
    swatchClass.hInstance = instance;
    swatchClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    swatchClass.lpszClassName = L"ComparisonSwatch";
    RegisterClassExW(&swatchClass);

    WNDCLASSEXW windowClass = {sizeof(windowClass)};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"ComparisonWindow";
    RegisterClassExW(&windowClass);

    HDC screen = GetDC(nullptr);
    g_dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    RECT frame = {0, 0, Pixels(kClientWidthTwips), Pixels(kClientHeightTwips)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    HWND window = CreateWindowExW(
        0, L"ComparisonWindow", L"Prismonth", kStyle, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
        (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    for (HFONT font : g_fonts) DeleteObject(font);
    OleUninitialize();
    return 0;
}
