// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the benchmark programs: clocks, statistics, memory and a result table.

#include "platform/eventdispatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QString>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <string>
#include <vector>

namespace bench {

// Monotonic nanoseconds, comparable across processes on this machine.
inline qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Processor time (user + system) of the whole process, in seconds.
inline double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A field of /proc/self/status in kB (VmHWM, VmRSS), or -1.
inline long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

inline double mean(const std::vector<double> &values)
{
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// Nearest-rank percentile, p in [0, 100].
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank
        = size_t(std::max(0.0, std::min(double(values.size()) - 1, p / 100.0 * double(values.size()) - 1 + 0.999999)));
    return values[rank];
}

inline double median(const std::vector<double> &values) { return percentile(values, 50); }

// Prints a figure table in Markdown, so it can be pasted as is.
class Table {
public:
    explicit Table(std::string title) : m_title(std::move(title)) { }

    // ok < 0: no target.
    void add(const std::string &figure, const std::string &measured, const std::string &target = "-", int ok = -1)
    {
        m_rows.push_back({figure, measured, target, ok < 0 ? "" : ok ? "yes" : "**no**"});
    }

    void print() const
    {
        std::printf("\n### %s\n\n| Figure | Measured | Target | Met |\n|---|---|---|---|\n", m_title.c_str());
        for (const auto &row : m_rows)
            std::printf("| %s | %s | %s | %s |\n", row[0].c_str(), row[1].c_str(), row[2].c_str(), row[3].c_str());
        std::fflush(stdout);
    }

private:
    std::string m_title;
    std::vector<std::array<std::string, 4>> m_rows;
};

inline std::string format(const char *pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }

    int count() const { return m_paints; }
    qint64 firstPaintNs() const { return m_first; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            if (m_paints++ == 0)
                m_first = monotonicNs();
        }
        return false;
    }

private:
    int m_paints = 0;
    qint64 m_first = 0;
};

// Dispatches events until the counter has seen more than `seen` paints, or the time is up.
inline bool waitForPaint(const PaintCounter &counter, int seen, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (counter.count() <= seen) {
        if (clock.elapsed() > timeoutMs)
            return false;
        platform::dispatchEventsWithin(1);
    }
    return true;
}

} // namespace bench
