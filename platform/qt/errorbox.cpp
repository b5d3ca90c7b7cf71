// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/errorboxinside.h"

#include "platform/core/errorboxtext.h"
#include "platform/errorbox.h"
#include "platform/qt/convert.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace platform::qt {

namespace {

// Lies over the whole screen under the box and takes every click, so nothing of the screen
// can be pressed while the box stands.
class Cover final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->accept(); }
};

} // namespace

void showErrorBoxInside(QWidget *screen, const QString &caption, const QString &text)
{
    Cover cover(screen);
    cover.setGeometry(screen->rect());

    // The box keeps the ordinary look on the black screen: caption line, error icon, text, OK.
    auto *panel = new QFrame(&cover);
    panel->setObjectName(QStringLiteral("errorBox"));
    panel->setPalette(QApplication::style()->standardPalette());
    panel->setAutoFillBackground(true);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *layout = new QGridLayout(panel);
    auto *title = new QLabel(caption, panel);
    title->setObjectName(QStringLiteral("caption"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title, 0, 0, 1, 2);
    auto *icon = new QLabel(panel);
    const int iconSize = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(iconSize, iconSize));
    layout->addWidget(icon, 1, 0, Qt::AlignTop);
    auto *message = new QLabel(text, panel);
    message->setObjectName(QStringLiteral("text"));
    message->setTextFormat(Qt::PlainText);
    layout->addWidget(message, 1, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, panel);
    layout->addWidget(buttons, 2, 0, 1, 2);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok); // the default: Return and Enter press it

    QEventLoop loop;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &loop, &QEventLoop::quit);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), panel);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, &loop, &QEventLoop::quit);
    QWidget *hadFocus = screen->focusWidget();

    panel->adjustSize();
    panel->move((cover.width() - panel->width()) / 2, (cover.height() - panel->height()) / 2);
    cover.show();
    cover.raise();
    ok->setFocus();
    loop.exec(QEventLoop::DialogExec);
    cover.hide();
    if (hadFocus)
        hadFocus->setFocus();
}

} // namespace platform::qt

namespace platform {

void showErrorBox(const std::string &message)
{
    const QString caption = qt::toQString(errorBoxCaption(qt::fromQString(QCoreApplication::applicationFilePath())));
    const QString text = qt::toQString(errorBoxText(message));
    QWidget *screen = QApplication::activeWindow();
    // A Wayland compositor may keep the keyboard from any window mapped over a full-screen one,
    // a dialog of the screen included (sway does): there the box stands inside the screen.
    if (screen && screen->isFullScreen() && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        qt::showErrorBoxInside(screen, caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, screen);
    // The screens are black; the box keeps the ordinary look.
    box.setPalette(QApplication::style()->standardPalette());
    box.exec();
}

} // namespace platform
