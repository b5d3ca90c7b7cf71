// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/eventdispatch.h"

#include <QBasicTimer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>

namespace platform {

void dispatchPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void dispatchEventsWithin(uint32_t maxWaitMs)
{
    // The timer only wakes the blocked dispatcher at the deadline; its event goes to an
    // object that ignores it. Each wait has a timer of its own, so a nested wait started
    // by an event handler leaves the outer one's deadline alone.
    static QObject sink;
    QBasicTimer wake;
    wake.start(static_cast<int>(std::min<uint32_t>(maxWaitMs, 1u << 30)), Qt::PreciseTimer, &sink);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace platform
