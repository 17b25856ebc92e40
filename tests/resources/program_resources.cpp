#include "resources/program_resources.h"

#include <cstring>
#include <cwchar>
#include <cwctype>

#include "support/program_path.h"

namespace prismonth::test_support {

std::wstring BuiltFile(std::wstring_view name) {
    std::wstring path = ProgramPath();
    return path.replace(path.find_last_of(L"\\/") + 1, std::wstring::npos, name);
}

std::string TestName(std::wstring_view file) {
    std::string name;
    for (const wchar_t c : file.substr(0, file.find(L'.'))) {
        if (std::iswalnum(c)) name.push_back(static_cast<char>(c));
    }
    return name;
}

ProgramImage::ProgramImage(const std::wstring& path)
    : module_(::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}

std::string_view ProgramImage::Resource(LPCWSTR type, WORD id) const {
    HRSRC found = ::FindResourceW(module_.Get(), MAKEINTRESOURCEW(id), type);
    if (found == nullptr) return {};
    HGLOBAL loaded = ::LoadResource(module_.Get(), found);
    if (loaded == nullptr) return {};
    return {static_cast<const char*>(::LockResource(loaded)), ::SizeofResource(module_.Get(), found)};
}

ActivationContext::ActivationContext(const std::wstring& program) {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program.c_str();
    // The manifest a program's start reads.
    request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    context_.Reset(::CreateActCtxW(&request));
    if (!context_) error_ = ::GetLastError();
}

std::optional<std::wstring> ActivationContext::Setting(const wchar_t* xmlNamespace, const wchar_t* name) const {
    wchar_t text[256] = {};
    SIZE_T written = 0;
    if (!::QueryActCtxSettingsW(0, context_.Get(), xmlNamespace, name, text, std::size(text), &written)) {
        return std::nullopt;
    }
    return std::wstring(text);
}

ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION ActivationContext::RunLevel() const {
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
    SIZE_T written = 0;
    if (!::QueryActCtxW(0, context_.Get(), nullptr, RunlevelInformationInActivationContext, &level, sizeof level,
                        &written)) {
        level.RunLevel = ACTCTX_RUN_LEVEL_UNSPECIFIED;
    }
    return level;
}

std::set<std::wstring> ActivationContext::SupportedSystems() const {
    std::vector<BYTE> answer(4096);
    SIZE_T written = 0;
    if (!::QueryActCtxW(0, context_.Get(), nullptr, CompatibilityInformationInActivationContext, answer.data(),
                        answer.size(), &written) ||
        written < sizeof(DWORD)) {
        return {};
    }
    DWORD count = 0;
    std::memcpy(&count, answer.data(), sizeof count);
    if (count == 0) return {};
    // The elements are an id and a type, and from Windows 10 1903 on a 64-bit version after them,
    // which also aligns the list to 8 bytes: the size of the answer tells the two apart.
    const bool withVersion = written == 8 + count * 32;
    const std::size_t first = withVersion ? 8 : 4;
    const std::size_t stride = withVersion ? 32 : 20;
    if (first + count * stride > written) return {};

    std::set<std::wstring> systems;
    for (DWORD i = 0; i < count; ++i) {
        const BYTE* element = answer.data() + first + i * stride;
        GUID id{};
        DWORD type = 0;
        std::memcpy(&id, element, sizeof id);
        std::memcpy(&type, element + sizeof id, sizeof type);
        if (type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
        wchar_t text[40] = {};
        std::swprintf(text, std::size(text), L"{%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}",
                      static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                      id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
        systems.insert(text);
    }
    return systems;
}

std::vector<BYTE> VersionBlock(const std::wstring& program) {
    const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), nullptr);
    if (size == 0) return {};
    std::vector<BYTE> block(size);
    if (!::GetFileVersionInfoW(program.c_str(), 0, size, block.data())) return {};
    return block;
}

}  // namespace prismonth::test_support
