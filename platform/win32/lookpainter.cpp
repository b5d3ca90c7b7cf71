// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/win32/lookpainter.h"

#include "platform/win32/native.h"

namespace platform::win32 {

// Turns a list of fill and text steps into GDI calls, and supplies the text measuring needed to
// lay such a list out. Steps are drawn in list order, so later ones cover earlier ones. Both
// functions expect a font made for the dpi they are given.
void paintLook(HDC dc, const looks::Drawing &drawing, POINT origin, UINT dpi, HFONT font)
{
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    for (const looks::Step &step : drawing) {
        // Edges are scaled, not widths, so areas that touch still touch: at 120 dpi, edges 1 and 2
        // become 1 and 3, while a scaled width of 1 would stop at 2.
        const RECT area{origin.x + scaled(step.area.left, dpi), origin.y + scaled(step.area.top, dpi),
                        origin.x + scaled(step.area.right(), dpi), origin.y + scaled(step.area.bottom(), dpi)};
        if (step.kind == looks::Step::Kind::Fill) {
            HBRUSH brush = CreateSolidBrush(toColorRef(step.colour));
            FillRect(dc, &area, brush);
            DeleteObject(brush);
        } else {
            const std::wstring text = widen(step.text);
            SetTextColor(dc, toColorRef(step.colour));
            ExtTextOutW(dc, area.left, area.top, ETO_CLIPPED, &area, text.c_str(), static_cast<UINT>(text.size()),
                        nullptr);
        }
    }
    SetBkMode(dc, oldMode);
    if (oldFont)
        SelectObject(dc, oldFont);
}

looks::MeasureText measureIn(HFONT font, UINT dpi)
{
    // Captures only the font's handle, so the font must live as long as the returned function is
    // used.
    return [font, dpi](const std::string &utf8) {
        const std::wstring text = widen(utf8);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        DeleteDC(dc);
        // Rounded up, so the text's area holds all of it.
        const auto logical = [dpi](LONG px) { return static_cast<int>((px * 96 + LONG(dpi) - 1) / LONG(dpi)); };
        // At 144 dpi, 100 device pixels are 66.7 logical ones and give 67.
        return looks::Size{logical(extent.cx), logical(extent.cy)};
    };
}

} // namespace platform::win32
