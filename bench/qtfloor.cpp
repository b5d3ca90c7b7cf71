// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's floor: the least a Qt 6 Widgets program does that shows what ours shows.
// A full-screen window paints a grey background and moves a 17-pixel disc every 10 ms.
// bench_launch starts it beside ours and the peers and measures it from outside.

#include <QApplication>
#include <QBasicTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWidget>

namespace {

class Floor : public QWidget {
public:
    Floor()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_timer.start(10, this);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(128, 128, 128));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::yellow);
        painter.drawEllipse(disc());
    }

    void timerEvent(QTimerEvent *) override
    {
        const QRect before = disc();
        m_step = (m_step + 1) % 400;
        update(before.united(disc()));
    }

private:
    QRect disc() const { return QRect(100 + 2 * m_step, 300, 17, 17); }

    QBasicTimer m_timer;
    int m_step = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Floor window;
    window.showFullScreen();
    return QApplication::exec();
}
