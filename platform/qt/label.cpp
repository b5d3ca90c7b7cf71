// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/label.h"

#include "platform/core/accessible.h"
#include "platform/qt/accessible.h"
#include "platform/qt/controlimpl.h"
#include "platform/qt/convert.h"
#include "platform/qt/screenimpl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

namespace platform {

namespace {

// What a screen reader finds where a named label is painted: a widget over it that paints
// nothing and lets the mouse through, known as static text by the label's description.
class LabelReader final : public QWidget {
public:
    explicit LabelReader(QWidget *window) : QWidget(window)
    {
        // A function-local static, so the factory is installed once, with the first reader,
        // however many follow.
        static const bool installed = (QAccessible::installFactory(factory), true);
        (void)installed;
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

private:
    // Qt offers objects of every kind to an installed factory; nullptr declines those that are not
    // readers and leaves them to Qt's other ways of finding an interface.
    static QAccessibleInterface *factory(const QString &, QObject *object)
    {
        if (auto *reader = dynamic_cast<LabelReader *>(object))
            return new QAccessibleWidget(reader, QAccessible::StaticText);
        return nullptr;
    }
};

// The label itself is painted on the screen and has no widget until it is given an accessible
// name. From then on the reader has to follow its geometry, visibility and text, which is why the
// setters below update both.
class LabelImpl final : public GraphicControlImpl {
public:
    LabelImpl(ScreenImpl &screen, Point topLeft, const std::string &text, const Look &look)
        : GraphicControlImpl(screen, Rect{topLeft.x, topLeft.y, 0, 0})
        , caption(toQString(text))
        , font(toQFont(look.font))
        , look(look)
    {
        // The base starts with an empty size, as the text can be measured only once caption and
        // font are set.
        fitToText();
    }
    // The window may have deleted the reader already; the QPointer is then null and the delete
    // does nothing, so it is never freed twice.
    ~LabelImpl() override { delete reader.data(); }

    void paint(QPainter &painter) const override
    {
        const QRect r = toQRect(geometry());
        painter.fillRect(r, toQColor(look.background));
        painter.setFont(font);
        painter.setPen(toQColor(look.text));
        painter.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    }

    // The caption has to change first, since fitToText measures it and describe reads it; the
    // repaint is asked for once the new size is in place.
    void setText(const QString &text)
    {
        if (text == caption)
            return;
        caption = text;
        fitToText();
        invalidate();
        describe();
    }

    // The first call makes the reader and later ones only renew its description. A new reader
    // takes over the label's present geometry and visibility, having missed the earlier changes.
    void setAccessibleName(const std::string &name) override
    {
        accessibleName = name;
        if (!reader) {
            reader = new LabelReader(m_screen.widget());
            reader->setGeometry(toQRect(geometry()));
            // A child widget added to a window already on show stays hidden until it is shown
            // explicitly.
            reader->setVisible(isVisible());
        }
        describe();
    }

    void setGeometry(const Rect &rect) override
    {
        GraphicControlImpl::setGeometry(rect);
        if (reader)
            reader->setGeometry(toQRect(rect));
    }

    void setVisible(bool visible) override
    {
        GraphicControlImpl::setVisible(visible);
        if (reader)
            reader->setVisible(visible);
    }

    void describe()
    {
        // The description is put together from the caption and the name, so a change of either has
        // to come through here.
        if (reader)
            applyDescription(*reader, accessible::label(fromQString(caption), accessibleName, isVisible()));
    }

    // The top-left corner stays and the size follows the text: at (10, 20), a text 42 wide in a
    // font 15 high gives {10, 20, 42, 15}. An empty text has width 0 but keeps the line's height.
    // Going through setGeometry moves the reader too.
    void fitToText()
    {
        const QFontMetrics metrics(font);
        const Rect r = geometry();
        setGeometry(Rect{r.left, r.top, metrics.horizontalAdvance(caption), metrics.height()});
    }

    QString caption;
    QFont font;
    Look look;
    std::string accessibleName;
    QPointer<QWidget> reader; // a child of the screen's window, which deletes it
};

// The cast is unchecked and rests on Label's constructor, which always makes a LabelImpl.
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
