// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/win32/native.h"

namespace platform::win32 {

// Gathers small helpers over the Windows API: text conversion, dpi, fonts, error texts, COM start
// and functions found at run time. Text goes to Windows as UTF-16 and comes back as UTF-8 through
// widen and narrow, which the font and error helpers use too. Addresses found at run time are kept
// in statics, and their users fall back to a default or do nothing when one is missing.
std::wstring widen(std::string_view utf8)
{
    // The conversion call fails for a length of 0, so empty input ends here.
    if (utf8.empty())
        return {};
    // The first call only counts, the second fills. With the length passed, no terminator is
    // needed or counted: two Cyrillic letters are four bytes in and a size of 2.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

std::string narrow(std::wstring_view text)
{
    if (text.empty())
        return {};
    // The last two arguments have to be null for CP_UTF8.
    const int size
        = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

HINSTANCE instance() { return GetModuleHandleW(nullptr); }

UINT dpiOf(HWND window)
{
    // GetDpiForWindow exists from Windows 10 1607; older systems run at 96 dpi for us.
    using GetDpiForWindowFn = UINT(WINAPI *)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    // A missing function, a null window and a failed call all end as 96.
    const UINT dpi = (getDpiForWindow && window) ? getDpiForWindow(window) : 0;
    return dpi ? dpi : 96;
}

// The caller owns the font and has to delete it, unless it keeps it as cachedFont does.
HFONT createFont(std::string_view face, int px, bool bold, UINT dpi)
{
    LOGFONTW font{};
    // A negative height asks for the character height without internal leading: 12 at 144 dpi
    // becomes -18.
    font.lfHeight = -scaled(px, dpi);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    // Cyrillic explicitly: on a Western system the default set maps the faces to Western fonts.
    font.lfCharSet = RUSSIAN_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    const std::wstring name = widen(face);
    // The struct starts zeroed, so a face name is cut at 31 characters and stays terminated.
    wcsncpy(font.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

std::string lastErrorText()
{
    // Read before anything else, as the calls below may overwrite it.
    const DWORD code = GetLastError();
    // Russian if the system has it, else the system's own language, else English.
    const DWORD languages[]
        = {MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), 0, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)};
    std::wstring text;
    for (const DWORD language : languages) {
        wchar_t *buffer = nullptr;
        const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                                | FORMAT_MESSAGE_IGNORE_INSERTS,
                                            nullptr, code, language, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
        if (length)
            text.assign(buffer, length);
        LocalFree(buffer);
        if (length)
            break;
    }
    if (text.empty())
        text = L"код " + std::to_wstring(code);
    // Takes off the full stop and line break that system messages usually end in, so the text fits
    // into a longer message.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.'))
        text.pop_back();
    return narrow(text);
}

void startCom()
{
    static bool started = false;
    if (started)
        return;
    // Already started in another mode is as good: calls still arrive on this thread's loop.
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // After any other failure the flag stays false and the next call tries again.
    started = SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
}

// A library loaded here is not freed, so the returned address stays valid. Null means the library
// or the function was not found.
void *systemFunction(const wchar_t *dll, const char *name)
{
    HMODULE module = GetModuleHandleW(dll);
    if (!module)
        module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        module = LoadLibraryW(dll); // Windows 7 without KB2533623 knows no LOAD_LIBRARY_SEARCH_SYSTEM32
    return module ? reinterpret_cast<void *>(GetProcAddress(module, name)) : nullptr;
}

// Null if the function is missing or the allocation fails. The length is passed, so text needs no
// terminator.
BSTR newBstr(std::wstring_view text)
{
    using AllocFn = BSTR(WINAPI *)(const OLECHAR *, UINT);
    static const auto alloc = reinterpret_cast<AllocFn>(systemFunction(L"oleaut32.dll", "SysAllocStringLen"));
    return alloc ? alloc(text.data(), static_cast<UINT>(text.size())) : nullptr;
}

void freeBstr(BSTR text)
{
    using FreeFn = void(WINAPI *)(BSTR);
    static const auto release = reinterpret_cast<FreeFn>(systemFunction(L"oleaut32.dll", "SysFreeString"));
    if (release && text)
        release(text);
}

} // namespace platform::win32
