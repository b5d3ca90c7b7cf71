#include "platform/imagedecoder.h"

#include "platform/error.h"

#include <QFile>
#include <QElapsedTimer>
#include <QDebug>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform {

namespace {

constexpr JDIMENSION maxSide = 16384;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void failDecoding(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings (corrupt data, premature end) fail the decode too: a damaged picture is an error.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0)
        failDecoding(info);
}

// The two helpers below hold no C++ objects, so the long jump out of libjpeg skips no destructor.
bool startDecoding(jpeg_decompress_struct *info, ErrorManager *manager, const unsigned char *data,
                   unsigned long size)
{
    if (setjmp(manager->jump))
        return false;
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    // Refused from the header alone: starting a progressive image reads all of it
    // into whole-image buffers, which takes seconds for a tiny file claiming 65000².
    if (info->image_width > maxSide || info->image_height > maxSide) {
        std::snprintf(manager->message, sizeof manager->message, "image too large");
        return false;
    }
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    return true;
}

bool readPixels(jpeg_decompress_struct *info, ErrorManager *manager, unsigned char *bits,
                qsizetype bytesPerLine)
{
    if (setjmp(manager->jump))
        return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = bits + bytesPerLine * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray &data)
{
    jpeg_decompress_struct info{};
    ErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = failDecoding;
    manager.base.emit_message = onMessage;
    jpeg_create_decompress(&info);

    QImage image;
    bool ok = startDecoding(&info, &manager, reinterpret_cast<const unsigned char *>(data.constData()),
                            static_cast<unsigned long>(data.size()));
    if (ok) {
        image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                       QImage::Format_RGB888);
        ok = !image.isNull() && readPixels(&info, &manager, image.bits(), image.bytesPerLine());
    }
    jpeg_destroy_decompress(&info);
    if (!ok)
        throw Error(QStringLiteral("Повреждённое изображение JPEG: %1").arg(QString::fromLocal8Bit(manager.message)));
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage loadPicture(const QString &path)
{
    QElapsedTimer t; t.start();
    struct R { QElapsedTimer &t; const QString &p; ~R() { qDebug() << "  pic" << p << t.nsecsElapsed()/1e6; } } r{t, path};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Не найдено изображение %1").arg(path));
    const QByteArray data = file.readAll();
    if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        return decodeJpeg(data);
    QImage image;
    if (!image.loadFromData(data))
        throw Error(QStringLiteral("Повреждённое изображение %1").arg(path));
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace platform
