// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/win32/lookpainter.h"

#include "platform/core/pictures.h"
#include "platform/error.h"
#include "platform/win32/native.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace platform::win32 {

// Turns drawings and canvas calls given in 96-dpi pixels into GDI output at the target's dpi.
// paintLook replays a finished list of steps, while GdiCanvas draws call by call on a DIB section,
// through the DC except for pictures, which go directly into the bits. The canvas keeps its stack
// of clips in device pixels and mirrors the top one in the DC's clip region, so both ways of
// drawing stay within it. Measuring and canvas text share one font cache.
void paintLook(HDC dc, const looks::Drawing &drawing, POINT origin, UINT dpi, HFONT font)
{
    // Without a font the DC's current one stays in use, and there is nothing to put back at the
    // end.
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    for (const looks::Step &step : drawing) {
        // Edges are scaled, not widths, so steps that touch at 96 dpi still touch: at 144 dpi one
        // from 2 to 6 covers 3 to 9, and its neighbour begins at 9.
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

// Callers must not delete the handle, as later calls return the same one.
HFONT cachedFont(const Font &font, UINT dpi)
{
    static std::map<std::tuple<std::string, int, bool, UINT>, HFONT> fonts;
    const auto key = std::make_tuple(font.face, font.pixelHeight, font.bold, dpi);
    const auto found = fonts.find(key);
    if (found != fonts.end())
        return found->second;
    HFONT made = createFont(font.face, font.pixelHeight, font.bold, dpi);
    fonts.emplace(key, made);
    return made;
}

namespace {

// A memory DC for measuring, made once.
HDC measuringDc()
{
    // Needs no bitmap: only font metrics are asked of it.
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

} // namespace

// Measured at 96 dpi, so the layout does not depend on the display's scale.
looks::Size measureText(const Font &font, const std::string &text)
{
    HDC dc = measuringDc();
    HGDIOBJ old = SelectObject(dc, cachedFont(font, 96));
    const std::wstring wide = widen(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    return looks::Size{extent.cx, wide.empty() ? metrics.tmHeight : extent.cy};
}

int lineHeightOf(const Font &font)
{
    HDC dc = measuringDc();
    HGDIOBJ old = SelectObject(dc, cachedFont(font, 96));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    // Ascent plus descent, without the font's external leading.
    return metrics.tmHeight;
}

GdiCanvas::GdiCanvas(HDC dc, uint32_t *bits, int width, int height, UINT dpi, const RECT &area)
    : m_dc(dc)
    , m_bits(bits)
    , m_width(width)
    , m_height(height)
    , m_dpi(dpi)
{
    const RECT whole{0, 0, width, height};
    RECT clip{};
    IntersectRect(&clip, &area, &whole);
    // The first clip is cut to the surface and each later one to the clip before it, so picture
    // can index the bits without leaving them.
    m_clips.push_back(clip);
    applyClip();
    SetBkMode(m_dc, TRANSPARENT);
}

GdiCanvas::~GdiCanvas()
{
    // Drawing still queued by GDI has to reach the bits before they are read directly, and the DC
    // is left without a clip.
    GdiFlush();
    SelectClipRgn(m_dc, nullptr);
}

RECT GdiCanvas::toDevice(const Rect &rect) const
{
    return RECT{scaled(rect.left, m_dpi), scaled(rect.top, m_dpi), scaled(rect.right(), m_dpi),
                scaled(rect.bottom(), m_dpi)};
}

void GdiCanvas::applyClip()
{
    // SelectClipRgn works on a copy, so the region can be deleted at once.
    HRGN region = CreateRectRgnIndirect(&m_clips.back());
    SelectClipRgn(m_dc, region);
    DeleteObject(region);
}

void GdiCanvas::fill(const Rect &area, Colour colour)
{
    const RECT device = toDevice(area);
    // The stock brush takes its colour from the DC, so a fill has no brush to create or delete.
    SetDCBrushColor(m_dc, toColorRef(colour));
    FillRect(m_dc, &device, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiCanvas::text(const std::string &text, Point topLeft, const Font &font, Colour colour)
{
    const std::wstring wide = widen(text);
    HGDIOBJ old = SelectObject(m_dc, cachedFont(font, m_dpi));
    SetTextColor(m_dc, toColorRef(colour));
    SetTextAlign(m_dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ExtTextOutW(m_dc, scaled(topLeft.x, m_dpi), scaled(topLeft.y, m_dpi), 0, nullptr, wide.c_str(),
                static_cast<UINT>(wide.size()), nullptr);
    SelectObject(m_dc, old);
}

void GdiCanvas::circle(const Rect &bounds, Colour brush, Colour pen)
{
    // Centred in the bounds, as wide as their shorter side; the outline one 96-dpi pixel wide,
    // inside.
    const int side = std::min(bounds.width, bounds.height);
    if (side <= 0)
        return;
    // Bounds of 20 by 12 give a side of 12, moved 4 from the left and 0 from the top.
    const RECT device
        = toDevice(Rect{bounds.left + (bounds.width - side) / 2, bounds.top + (bounds.height - side) / 2, side, side});
    HPEN outline = CreatePen(PS_INSIDEFRAME, std::max(1, scaled(1, m_dpi)), toColorRef(pen));
    HBRUSH inside = CreateSolidBrush(toColorRef(brush));
    HGDIOBJ oldPen = SelectObject(m_dc, outline);
    HGDIOBJ oldBrush = SelectObject(m_dc, inside);
    Ellipse(m_dc, device.left, device.top, device.right, device.bottom);
    // The pen and brush must be out of the DC before they are deleted.
    SelectObject(m_dc, oldBrush);
    SelectObject(m_dc, oldPen);
    DeleteObject(inside);
    DeleteObject(outline);
}

void GdiCanvas::picture(const std::string &name, const Rect &bounds, bool stretched, bool transparent)
{
    const PixelImage *found = nullptr;
    try {
        found = &builtInPicture(name);
    } catch (const Error &) {
        return; // a picture whose data is broken shows nothing
    }
    const PixelImage &image = *found;
    if (image.width <= 0 || image.height <= 0)
        return;
    // Natural size is cut at the bounds; stretched fills them. Nearest pixel, written into the bits.
    const RECT device = toDevice(stretched ? bounds : Rect{bounds.left, bounds.top, image.width, image.height});
    const RECT cut = toDevice(bounds);
    RECT area{};
    // The DC's clip region does not hold for direct writes, so the current clip is applied here by
    // hand.
    if (!IntersectRect(&area, &device, &cut) || !IntersectRect(&area, &area, &m_clips.back()))
        return;
    // The bottom-left pixel's colour is the one left out when transparent is set.
    const uint32_t clear = image.pixel(0, image.height - 1);
    // GDI drawing still queued must land first, or it could cover the picture.
    GdiFlush();
    const LONG width = device.right - device.left, height = device.bottom - device.top;
    for (LONG y = area.top; y < area.bottom; ++y) {
        // The height is above zero here because area is not empty. With 16 image rows over 24
        // device rows, row 3 reads 2 and the last, 23, reads 15. The product is taken in 64 bits
        // so it cannot overflow.
        const int sy = static_cast<int>((long long)(y - device.top) * image.height / height);
        uint32_t *row = m_bits + size_t(y) * size_t(m_width);
        for (LONG x = area.left; x < area.right; ++x) {
            const int sx = static_cast<int>((long long)(x - device.left) * image.width / width);
            const uint32_t pixel = image.pixel(sx, sy);
            if (!transparent || pixel != clear)
                row[x] = pixel;
        }
    }
}

void GdiCanvas::pushClip(const Rect &area)
{
    const RECT wanted = toDevice(area);
    RECT clip{};
    // An empty clip is still pushed, so that each pushClip can be matched by a popClip.
    if (!IntersectRect(&clip, &wanted, &m_clips.back()))
        clip = RECT{0, 0, 0, 0};
    m_clips.push_back(clip);
    applyClip();
}

void GdiCanvas::popClip()
{
    // The constructor's clip stays on the stack, since applyClip, picture and pushClip read back()
    // without checking for an empty one.
    if (m_clips.size() > 1)
        m_clips.pop_back();
    applyClip();
}

// The system's selection colours, as its edits show theirs.
Colour GdiCanvas::selectionText()
{
    const COLORREF c = GetSysColor(COLOR_HIGHLIGHTTEXT);
    return Colour{GetRValue(c), GetGValue(c), GetBValue(c)};
}

Colour GdiCanvas::selectionBackground()
{
    const COLORREF c = GetSysColor(COLOR_HIGHLIGHT);
    return Colour{GetRValue(c), GetGValue(c), GetBValue(c)};
}

} // namespace platform::win32
