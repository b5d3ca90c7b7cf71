// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt backend's table under the shared controls: a window per screen, Qt's timers and text
// measures, and Qt's own line edit and text view for the edit and memo boxes.

#include "platform/controls/backend.h"

#include "platform/controls/controlimpl.h"
#include "platform/errorbox.h"
#include "platform/qt/lookpainter.h"
#include "platform/qt/nativeedit.h"
#include "platform/qt/screenwindow.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QTimer>

#include <map>
#include <memory>

namespace platform::qt {

namespace {

class Backend final : public controls::Backend {
public:
    std::unique_ptr<controls::Window> window(Screen &screen) override { return std::make_unique<ScreenWindow>(screen); }

    std::unique_ptr<controls::NativeEdit> edit(Control &control, const ControlImpl &state) override
    {
        return makeNativeEdit(control, state);
    }

    looks::Size measure(const Font &font, const std::string &text) override
    {
        const QFontMetrics metrics(cachedFont(font));
        return looks::Size{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
    }

    int lineHeight(const Font &font) override { return QFontMetrics(cachedFont(font)).height(); }

    int startTimer(uint32_t ms, bool once, std::function<void()> action) override
    {
        const int number = ++m_lastTimer;
        auto *timer = new QTimer;
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(once);
        QObject::connect(timer, &QTimer::timeout, timer, [this, number, once, action = std::move(action)] {
            // A copy: a timer that fires once is gone before its action runs, which may start another.
            const std::function<void()> run = action;
            if (once)
                stopTimer(number);
            runGuarded(run);
        });
        m_timers.emplace(number, timer);
        timer->start(int(ms));
        return number;
    }

    void stopTimer(int number) override
    {
        const auto found = m_timers.find(number);
        if (found == m_timers.end())
            return;
        found->second->stop();
        found->second->deleteLater();
        m_timers.erase(found);
    }

    void requestExit() override { QCoreApplication::exit(0); }

    std::u32string decimalSeparator() override { return QLocale().decimalPoint().toStdU32String(); }

    bool screenReaderActive() override { return QAccessible::isActive(); }

private:
    int m_lastTimer = 0;
    std::map<int, QTimer *> m_timers;
};

} // namespace

} // namespace platform::qt

platform::controls::Backend &platform::controls::backend()
{
    static platform::qt::Backend instance;
    return instance;
}
