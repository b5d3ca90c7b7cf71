// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/pictures.h"

#include "platform/error.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace platform {

namespace {

PixelImage decodePicture(const std::string &name)
{
    const std::string_view data = builtInPictureBytes(name);
    if (data.empty())
        throw Error("Не найдено изображение " + name);
    if (name.ends_with(".jpg"))
        return decodeJpeg(data);
    return decodeBmp(data);
}

// Decoded pictures by name, decoded on a thread ahead of need. A picture asked for
// before the thread has reached it is decoded by the asker at once, rather than
// waiting behind the others.
class PictureTable {
public:
    ~PictureTable()
    {
        if (m_worker.joinable())
            m_worker.join();
    }

    void prefetch()
    {
        std::vector<std::string> names = builtInPictureNames();
        {
            std::lock_guard lock(m_mutex);
            if (m_worker.joinable())
                return;
            waiting.insert(names.begin(), names.end());
        }
        m_worker = std::thread([this, names] {
            for (const std::string &name : names) {
                {
                    std::lock_guard lock(m_mutex);
                    if (!waiting.erase(name))
                        continue; // taken by an asker
                    busy.insert(name);
                }
                std::unique_ptr<PixelImage> image;
                try {
                    image = std::make_unique<PixelImage>(decodePicture(name));
                } catch (const Error &) {
                    // Left for builtInPicture to decode again and report.
                }
                finish(name, std::move(image));
            }
        });
    }

    const PixelImage &get(const std::string &name)
    {
        {
            std::unique_lock lock(m_mutex);
            m_ready.wait(lock, [&] { return !busy.count(name); });
            if (const auto found = m_done.find(name); found != m_done.end())
                return *found->second;
            waiting.erase(name);
            busy.insert(name);
        }
        std::unique_ptr<PixelImage> image;
        try {
            image = std::make_unique<PixelImage>(decodePicture(name));
        } catch (...) {
            finish(name, nullptr);
            throw;
        }
        return *finish(name, std::move(image));
    }

private:
    const PixelImage *finish(const std::string &name, std::unique_ptr<PixelImage> image)
    {
        std::lock_guard lock(m_mutex);
        busy.erase(name);
        m_ready.notify_all();
        if (!image)
            return nullptr;
        return m_done.emplace(name, std::move(image)).first->second.get();
    }

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::set<std::string> waiting; // to be decoded by the thread
    std::set<std::string> busy; // being decoded now, by the thread or an asker
    std::map<std::string, std::unique_ptr<PixelImage>> m_done;
    std::thread m_worker;
};

PictureTable &table()
{
    static PictureTable instance;
    return instance;
}

} // namespace

const PixelImage &builtInPicture(const std::string &name) { return table().get(name); }

std::optional<std::pair<int, int>> builtInPictureSize(const std::string &name)
{
    return pictureSize(builtInPictureBytes(name));
}

void prefetchBuiltInPictures() { table().prefetch(); }

} // namespace platform
