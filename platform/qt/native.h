// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The Qt widgets and surfaces behind our controls, for the Qt backend and its tests only.

#include "platform/control.h"
#include "platform/qt/controlimpl.h"
#include "platform/qt/screenimpl.h"

#include <QImage>
#include <QWidget>

namespace platform {

// The control's widget; nullptr for graphic controls (pictures, shapes, labels).
inline QWidget *nativeWidget(const Control &control) { return implOf(control).widget(); }

// The screen's window.
inline QWidget *nativeWidget(const Screen &screen) { return implOf(screen).widget(); }

// What the screen shows, at device pixels.
inline QImage &nativeSurface(const Screen &screen) { return implOf(screen).surface(); }

} // namespace platform
