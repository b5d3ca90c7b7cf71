// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/eventdispatch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace platform {

void dispatchPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void dispatchEventsWithin(uint32_t maxWaitMs)
{
    // The timer only wakes the blocked dispatcher at the deadline; its timeout does nothing.
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    wake.start(static_cast<int>(std::min<uint32_t>(maxWaitMs, 1u << 30)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace platform
