#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// An error meant for the player: its message is shown as it stands in the error box.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace platform
