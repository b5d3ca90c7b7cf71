#pragma once

#include <QString>

#include <functional>

namespace platform {

// The caption: the program file's name without its folder, cut at its first full stop,
// every letter after the first in lower case.
QString errorBoxCaption(const QString &programFilePath);

// The message with a full stop added, unless it is empty or already ends in a full stop
// or in a character that sorts before it.
QString errorBoxText(const QString &message);

// A modal box with an error icon and one OK button.
void showErrorBox(const QString &message);

// Runs an action; an error raised inside it is shown in the error box and the program carries on.
// Returns false when the action raised an error.
bool runGuarded(const std::function<void()> &action);

} // namespace platform
