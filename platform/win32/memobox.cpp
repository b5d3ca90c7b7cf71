// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/memobox.h"

#include "platform/win32/controlimpl.h"

namespace platform {

namespace {

// Shows several lines of read-only text in a native multi-line EDIT control. The window holds the
// text as one string, which setLines() joins from separate lines and lines() splits again. Whether
// the selection stays visible is also read from the window's style, and changing it replaces the
// window, so its handle should be fetched anew through self() and not kept.
constexpr DWORD memoStyle = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;

class MemoBoxImpl : public WindowImpl {
public:
    MemoBoxImpl(Screen &owner, const Rect &bounds, const Look &look, DWORD extra = 0)
        : WindowImpl(owner, nullptr, L"EDIT", memoStyle | extra, 0, bounds, look)
    {
        rescale(implOf(owner).dpi);
    }
};

MemoBoxImpl &self(const MemoBox &memo) { return static_cast<MemoBoxImpl &>(implOf(memo)); }

std::wstring text(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

MemoBox::MemoBox(Screen &owner, const Rect &bounds, const Look &look)
    : Control(owner, std::make_unique<MemoBoxImpl>(owner, bounds, look))
{
}

MemoBox::~MemoBox() = default;

void MemoBox::setLines(const std::vector<std::string> &lines)
{
    std::wstring all;
    for (size_t i = 0; i < lines.size(); ++i) {
        // An edit control breaks lines at CR LF. The break goes between lines and not after the
        // last, so {"a", "b"} becomes "a\r\nb" and reads back as two lines.
        if (i)
            all += L"\r\n";
        all += win32::widen(lines[i]);
    }
    SetWindowTextW(self(*this).window, all.c_str());
}

std::vector<std::string> MemoBox::lines() const
{
    const std::wstring all = text(self(*this).window);
    std::vector<std::string> result;
    // Without this the loop would return one empty line for an empty memo. A memo set to a single
    // empty line therefore reads back as none.
    if (all.empty())
        return result;
    size_t start = 0;
    for (;;) {
        const size_t end = all.find(L"\r\n", start);
        result.push_back(
            win32::narrow(all.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start)));
        if (end == std::wstring::npos)
            break;
        // Skips both characters of the break. After a final break start equals the length, which
        // substr allows, so "a\r\n" gives "a" and an empty line.
        start = end + 2;
    }
    return result;
}

void MemoBox::setKeepsSelectionVisible(bool keep)
{
    if (keep == keepsSelectionVisible())
        return;
    // ES_NOHIDESEL is fixed at creation: the memo's window is made anew, with its text.
    MemoBoxImpl &d = self(*this);
    // Starting from the window's present style carries its other bits over to the new window.
    const LONG_PTR style = GetWindowLongPtrW(d.window, GWL_STYLE);
    d.recreate(static_cast<DWORD>(keep ? style | ES_NOHIDESEL : style & ~LONG_PTR(ES_NOHIDESEL)));
}

bool MemoBox::keepsSelectionVisible() const
{
    return (GetWindowLongPtrW(self(*this).window, GWL_STYLE) & ES_NOHIDESEL) != 0;
}

} // namespace platform
