#include "platform/imagedecoder.h"

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QSysInfo>

#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <mutex>
#include <thread>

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
    // Straight into the layout of a 32-bit RGB image: blue, green, red, pad in memory.
    info->out_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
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
                       QImage::Format_RGB32);
        ok = !image.isNull() && readPixels(&info, &manager, image.bits(), image.bytesPerLine());
    }
    jpeg_destroy_decompress(&info);
    if (!ok)
        throw Error(QStringLiteral("Повреждённое изображение JPEG: %1").arg(QString::fromLocal8Bit(manager.message)));
    return image;
}

namespace {

QImage decodePicture(const QString &path)
{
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

// Pictures decoded ahead on a thread of their own, by path.
class Prefetched {
public:
    ~Prefetched()
    {
        if (worker.joinable())
            worker.join();
    }

    void start(const QStringList &paths)
    {
        {
            std::lock_guard lock(mutex);
            if (worker.joinable())
                return;
            pending = QSet<QString>(paths.begin(), paths.end());
        }
        worker = std::thread([this, paths] {
            for (const QString &path : paths) {
                QImage image;
                try {
                    image = decodePicture(path);
                } catch (const Error &) {
                    // Left for loadPicture to decode again and report.
                }
                std::lock_guard lock(mutex);
                done.insert(path, image);
                pending.remove(path);
                ready.notify_all();
            }
        });
    }

    // The decoded picture, waiting for it if it is under way; a null image if it was never asked for.
    QImage take(const QString &path)
    {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return !pending.contains(path); });
        return done.value(path);
    }

private:
    std::mutex mutex;
    std::condition_variable ready;
    QSet<QString> pending;
    QHash<QString, QImage> done;
    std::thread worker;
};

Prefetched &prefetched()
{
    static Prefetched instance;
    return instance;
}

} // namespace

void prefetchPictures(const QString &folder)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString &name : dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.bmp")}, QDir::Files))
        paths << dir.filePath(name);
    prefetched().start(paths);
}

QImage loadPicture(const QString &path)
{
    const QImage image = prefetched().take(path);
    return image.isNull() ? decodePicture(path) : image;
}

} // namespace platform
