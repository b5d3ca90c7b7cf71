// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/label.h"

#include "platform/qt/controlimpl.h"
#include "platform/qt/convert.h"
#include "platform/qt/screenimpl.h"

#include <QFontMetrics>
#include <QPainter>

namespace platform {

namespace {

// Shows one line of text in a rectangle that follows the text, painted by the screen rather than
// by a widget of its own. LabelImpl holds the caption, font and colours, and Label reaches it
// through state(). A new text is stored, measured by fitToText and then repainted, in that order,
// since measuring reads the stored caption.
class LabelImpl final : public GraphicControlImpl {
public:
    LabelImpl(ScreenImpl &screen, Point topLeft, const std::string &text, const Look &look)
        : GraphicControlImpl(screen, Rect{topLeft.x, topLeft.y, 0, 0})
        , caption(toQString(text))
        , font(toQFont(look.font))
        , look(look)
    {
        // The base starts with an empty rectangle because the caption and font needed for
        // measuring exist only once the members are built.
        fitToText();
    }

    void paint(QPainter &painter) const override
    {
        const QRect r = toQRect(geometry());
        painter.fillRect(r, toQColor(look.background));
        painter.setFont(font);
        painter.setPen(toQColor(look.text));
        painter.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    }

    void setText(const QString &text)
    {
        // An unchanged text costs neither a measurement nor a repaint.
        if (text == caption)
            return;
        caption = text;
        fitToText();
        invalidate();
    }

    void fitToText()
    {
        const QFontMetrics metrics(font);
        const Rect r = geometry();
        // The top left corner stays put. An empty caption gets width 0 but keeps the full line
        // height.
        setGeometry(Rect{r.left, r.top, metrics.horizontalAdvance(caption), metrics.height()});
    }

    QString caption;
    QFont font;
    Look look;
};

// The cast is unchecked; it holds because Label's constructor makes its implementation a
// LabelImpl.
LabelImpl &state(const Label &label) { return static_cast<LabelImpl &>(implOf(label)); }

} // namespace

Label::Label(Screen &owner, Point topLeft, const std::string &text, const Look &look)
    : Control(owner, std::make_unique<LabelImpl>(implOf(owner), topLeft, text, look))
{
}

Label::~Label() = default;

std::string Label::text() const { return fromQString(state(*this).caption); }
void Label::setText(const std::string &text) { state(*this).setText(toQString(text)); }

} // namespace platform
