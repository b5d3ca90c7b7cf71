// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/accessible.h"

#include "platform/qt/convert.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

namespace platform {

void applyDescription(QWidget &widget, const accessible::Description &description)
{
    widget.setAccessibleName(toQString(description.name));
}

namespace {

// Qt reports a change of "showing" alone; the cache of the screen reader's AT-SPI library keeps
// "visible" as it first read it, and Orca wants both. Sent on Qt's own connection to the
// accessibility bus, so it comes from the object Qt serves.
void tellVisible(QAccessibleInterface &interface, bool visible)
{
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    const QString prefix = QStringLiteral("/org/a11y/atspi/accessible/");
    QDBusMessage signal
        = QDBusMessage::createSignal(prefix + QString::number(QAccessible::uniqueId(&interface)),
                                     QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    QDBusArgument root;
    root.beginStructure();
    root << bus.baseService() << QDBusObjectPath(prefix + QStringLiteral("root"));
    root.endStructure();
    signal << QStringLiteral("visible") << int(visible) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariant::fromValue(root);
    bus.send(signal);
}

} // namespace

void tellShownWithWindow(QWidget &window, bool shown)
{
    if (!QAccessible::isActive())
        return;
    for (QWidget *child : window.findChildren<QWidget *>()) {
        if (child->isWindow() || !child->isVisibleTo(&window))
            continue;
        QAccessibleEvent event(child, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
        if (QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(child))
            tellVisible(*interface, shown);
    }
}

} // namespace platform
