// Any bytes either decode to a picture or raise platform::Error; libjpeg never ends the process.

#include "platform/error.h"
#include "platform/imagedecoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QImage image = platform::decodeJpeg(bytes);
        if (image.isNull() || image.format() != QImage::Format_RGB32) {
            std::fputs("decodeJpeg returned no RGB32 picture without an error\n", stderr);
            std::abort();
        }
    } catch (const platform::Error &) {
    }
    return 0;
}
