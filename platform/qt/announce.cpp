// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/announce.h"

#include "platform/qt/convert.h"
#include "platform/qt/screenwindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

namespace platform::qt {

namespace {

// An empty widget in the active window that screen readers know as a notification. Orca 43
// speaks a notification each time it shows, at once and cutting short what it was saying,
// while the focus stays in the input box. A change of the focused box's name or description
// reaches Orca from Qt 6.4 without the new text (Orca then says nothing, or stops for good on
// a description), and text put in a box without the focus is not spoken at all. Of no size,
// it paints nothing and takes no input.
class Announcer final : public QWidget {
public:
    static constexpr const char *objectNameOfAll = "announcer";

    explicit Announcer(QWidget *window) : QWidget(window)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(objectNameOfAll);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Notification) { }
};

QAccessibleInterface *announcerFactory(const QString &, QObject *object)
{
    if (auto *announcer = dynamic_cast<Announcer *>(object))
        return new AnnouncerAccessible(announcer);
    return nullptr;
}

QWidget *announcingWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    Screen *main = Screen::mainScreen();
    return main ? screenWidget(*main) : nullptr;
}

} // namespace

} // namespace platform::qt

namespace platform {

void announce(const std::string &text)
{
    if (!QAccessible::isActive())
        return;
    static const bool installed = (QAccessible::installFactory(qt::announcerFactory), true);
    (void)installed;
    QWidget *window = qt::announcingWindow();
    if (!window)
        return;
    // Found by name: without a meta-object of its own, findChild<Announcer *> takes any widget.
    auto *announcer = dynamic_cast<qt::Announcer *>(
        window->findChild<QWidget *>(QLatin1String(qt::Announcer::objectNameOfAll), Qt::FindDirectChildrenOnly));
    if (!announcer)
        announcer = new qt::Announcer(window);
    announcer->hide();
    announcer->setAccessibleName(qt::toQString(text));
    announcer->show();
}

} // namespace platform
