// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/label.h"

#include "platform/win32/controlimpl.h"

namespace platform {

namespace {

// Draws a text on its background colour inside the owning screen. The area follows from the text:
// fit measures it in the label's font and keeps the top-left corner, while paint makes the same
// font again at the dpi it is given. Label takes and returns UTF-8, and the implementation holds
// the text wide for GDI. A changed text is measured again, and both the old and the new area are
// invalidated.
class LabelImpl : public GraphicImpl {
public:
    // The area starts without a size; fit needs text and look in place, so it runs in the body.
    LabelImpl(Screen &owner, Point topLeft, const std::string &text, const Look &look)
        : GraphicImpl(owner, Rect{topLeft.x, topLeft.y, 0, 0})
        , text(win32::widen(text))
        , look(look)
    {
        fit();
    }

    // Sized to the text in its font, measured at 96 dpi so the layout does not depend on the scale.
    void fit()
    {
        HDC dc = implOf(owner).dc;
        HFONT font = win32::createFont(look.font.face, look.font.pixelHeight, look.font.bold, 96);
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // The font has to leave the DC before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(font);
        // For an empty text the height comes from the font's metrics, so the label stays one line
        // high with no width.
        setGeometry(
            Rect{m_area.bounds().left, m_area.bounds().top, size.cx, text.empty() ? metrics.tmHeight : size.cy});
    }

    void paint(HDC dc, UINT dpi) const override
    {
        const RECT device = implOf(owner).toDevice(m_area.bounds());
        HBRUSH back = CreateSolidBrush(win32::toColorRef(look.background));
        FillRect(dc, &device, back);
        DeleteObject(back);
        HFONT font = win32::createFont(look.font.face, look.font.pixelHeight, look.font.bold, dpi);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, win32::toColorRef(look.text));
        TextOutW(dc, device.left, device.top, text.c_str(), static_cast<int>(text.size()));
        SelectObject(dc, old);
        DeleteObject(font);
    }

    // Only a label given a name (the counter) is read on demand, as on the Qt backend.
    accessible::Description description() const override
    {
        if (accessibleName.empty())
            return accessible::graphic(isVisible());
        return accessible::label(win32::narrow(text), accessibleName, isVisible());
    }

    std::wstring text;
    Look look;
};

LabelImpl &self(const Label &label) { return static_cast<LabelImpl &>(implOf(label)); }

} // namespace

Label::Label(Screen &owner, Point topLeft, const std::string &text, const Look &look)
    : Control(owner, std::make_unique<LabelImpl>(owner, topLeft, text, look))
{
}

Label::~Label() = default;

std::string Label::text() const { return win32::narrow(self(*this).text); }

void Label::setText(const std::string &text)
{
    LabelImpl &d = self(*this);
    const std::wstring wide = win32::widen(text);
    if (wide == d.text)
        return;
    d.text = wide;
    // The old area is invalidated before fit changes it, the new one after: a text shrinking from
    // 80 to 50 wide would otherwise leave its last 30 pixels on the screen.
    screen().invalidate(geometry());
    d.fit();
    screen().invalidate(geometry());
}

} // namespace platform
