// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/pictures.h"
#include "platform/qt/convert.h"
#include "platform/qt/resources.h"

#include <QDir>
#include <QFile>

#include <map>
#include <mutex>

// The built-in pictures are Qt resources at the root (":/name").

// The resources sit in a static library: nothing would pull them into the program unasked.
static void initAssets() { Q_INIT_RESOURCE(assets); }

namespace platform::qt {

void loadBuiltInResources()
{
    static std::once_flag once;
    std::call_once(once, initAssets);
}

} // namespace platform::qt

namespace platform {

std::string_view builtInPictureBytes(const std::string &name)
{
    qt::loadBuiltInResources();
    // Read once and kept: the views handed out stay valid for the program's life.
    static std::mutex mutex;
    static std::map<std::string, QByteArray> bytes;
    std::lock_guard lock(mutex);
    auto found = bytes.find(name);
    if (found == bytes.end()) {
        QFile file(QStringLiteral(":/") + qt::toQString(name));
        QByteArray data;
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        found = bytes.emplace(name, data).first;
    }
    return std::string_view(found->second.constData(), size_t(found->second.size()));
}

std::vector<std::string> builtInPictureNames()
{
    qt::loadBuiltInResources();
    std::vector<std::string> names;
    const QStringList patterns{QStringLiteral("*.jpg"), QStringLiteral("*.bmp")};
    for (const QString &name : QDir(QStringLiteral(":/")).entryList(patterns, QDir::Files))
        names.push_back(qt::fromQString(name));
    return names;
}

} // namespace platform
