/*
 * Reports failures in a modal box. runGuarded runs an action and turns whatever it throws into a
 * message for showErrorBox, which captions the box from the program's file name and finishes the
 * message's punctuation.
 */
#include "platform/errorbox.h"

#include "platform/error.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyle>

namespace platform {

QString errorBoxCaption(const QString &programFilePath)
{
    // Cut at the first dot, then all but the first letter lowered: "/opt/GAME.x.bin" gives "Game".
    QString name = QFileInfo(programFilePath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString errorBoxText(const QString &message)
{
    // The comparison is by character code: letters and digits gain a full stop, while '.', '!' and
    // ')' do not.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, errorBoxCaption(QCoreApplication::applicationFilePath()),
                    errorBoxText(message), QMessageBox::Ok, QApplication::activeWindow());
    // The screens are black; the box keeps the ordinary look.
    box.setPalette(QApplication::style()->standardPalette());
    box.exec();
}

bool runGuarded(const std::function<void()> &action)
{
    // Error derives from std::exception, so its handler must come first.
    try {
        action();
        return true;
    } catch (const Error &error) {
        showErrorBox(error.message());
    } catch (const std::exception &error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Неизвестная ошибка"));
    }
    return false;
}

} // namespace platform
