// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <functional>

namespace platform::qt {

// Runs a callback once the watched window has been painted for the first time, or at once
// when input reaches the application before that, so the input finds its work done. A
// callback that throws ends the event loop with status 1; input after that is dropped.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(std::function<void()> callback) : callback(std::move(callback)) { }

    void watch(QWidget *window)
    {
        if (!callback)
            return;
        m_watched = window;
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (isInput(event->type())) {
            if (!m_done)
                runNow();
            return failed;
        }
        if (event->type() == QEvent::Paint && object == m_watched && !m_done && !m_scheduled) {
            m_scheduled = true;
            QTimer::singleShot(0, this, [this] {
                if (!m_done)
                    runNow();
            });
        }
        return false;
    }

    bool failed = false;

private:
    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }

    void runNow()
    {
        m_done = true;
        qApp->removeEventFilter(this);
        try {
            callback();
        } catch (const std::exception &error) {
            std::fprintf(stderr, "korvalen: %s\n", error.what());
            failed = true;
            qApp->installEventFilter(this);
            QCoreApplication::exit(1);
        }
    }

    std::function<void()> callback;
    QObject *m_watched = nullptr;
    bool m_scheduled = false;
    bool m_done = false;
};

} // namespace platform::qt
