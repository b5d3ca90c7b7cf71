// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/errorboxtext.h"
#include "platform/errorbox.h"
#include "platform/qt/convert.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>

namespace platform {

void showErrorBox(const std::string &message)
{
    QMessageBox box(QMessageBox::Critical,
                    toQString(errorBoxCaption(fromQString(QCoreApplication::applicationFilePath()))),
                    toQString(errorBoxText(message)), QMessageBox::Ok, QApplication::activeWindow());
    // The screens are black; the box keeps the ordinary look.
    box.setPalette(QApplication::style()->standardPalette());
    box.exec();
}

} // namespace platform
