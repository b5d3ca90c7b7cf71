// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/beep.h"

#include <QApplication>

#include <utility>

namespace platform {

namespace {

// Sounds a beep through a replaceable handler held in one static slot; while the slot is empty, as
// at the start, QApplication::beep sounds instead.
std::function<void()> &beepHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void beep()
{
    if (const auto &handler = beepHandler())
        handler();
    else
        QApplication::beep();
}

void setBeepHandlerForTesting(std::function<void()> handler)
{
    beepHandler() = std::move(handler);
}

} // namespace platform
