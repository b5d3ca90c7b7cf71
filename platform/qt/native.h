// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt widgets and surfaces behind our screens, for the Qt backend and its tests only.

#include "platform/control.h"
#include "platform/controls/screenimpl.h"
#include "platform/qt/nativeedit.h"
#include "platform/qt/screenwindow.h"

#include <QImage>
#include <QWidget>

namespace platform::qt {

// The control's own widget: an edit box's line edit or a memo's text view; nullptr for the
// controls the shared layer draws.
inline QWidget *nativeWidget(const Control &control) { return nativeEditWidget(control); }

// The screen's window.
inline QWidget *nativeWidget(const Screen &screen) { return screenWidget(screen); }

// What the screen shows, at device pixels.
inline QImage &nativeSurface(const Screen &screen)
{
    return static_cast<ScreenWindow &>(*implOf(screen).window).surface();
}

} // namespace platform::qt
