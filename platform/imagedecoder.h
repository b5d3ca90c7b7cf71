#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// Decodes a JPEG with libjpeg into a 32-bit RGB image. A corrupt or truncated image
// raises platform::Error; libjpeg never ends the process.
QImage decodeJpeg(const QByteArray &data);

// Loads a built-in picture by its resource path: JPEG through decodeJpeg, bitmaps through Qt.
// Raises platform::Error when it is missing or cannot be decoded.
QImage loadPicture(const QString &path);

// Starts decoding every JPEG and bitmap of a folder (a resource folder such as ":/") on a
// thread of its own, so that later loadPicture calls find them ready. Call it once the
// application object exists.
void prefetchPictures(const QString &folder);

} // namespace platform
