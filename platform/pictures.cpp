// SPDX-FileCopyrightText: 2026 The Korvalen developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pictures.h"

#include "platform/error.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace platform {

namespace {

// Decodes built-in pictures by name and keeps each result for the rest of the run. A prefetch
// lists every name as pending and hands the decoding to one worker thread; a lookup waits while
// its name is pending, then takes the stored image or decodes it in the calling thread. The mutex
// guards the pending and done tables, while decoding itself runs outside it.
PixelImage decodePicture(const std::string &name)
{
    const std::string_view data = builtInPictureBytes(name);
    if (data.empty())
        throw Error("Не найдено изображение " + name);
    if (name.ends_with(".jpg"))
        return decodeJpeg(data);
    return decodeBmp(data);
}

// Decoded pictures by name, filled ahead by a worker thread or on first use.
class PictureTable {
public:
    ~PictureTable()
    {
        // Destroying a joinable std::thread terminates the program, and the worker still uses the
        // members.
        if (worker.joinable())
            worker.join();
    }

    void prefetch()
    {
        std::vector<std::string> names = builtInPictureNames();
        {
            std::lock_guard lock(mutex);
            // The thread stays joinable even after its work ends, so a later prefetch does
            // nothing.
            if (worker.joinable())
                return;
            pending.insert(names.begin(), names.end());
        }
        worker = std::thread([this, names] {
            for (const std::string &name : names) {
                std::unique_ptr<PixelImage> image;
                try {
                    image = std::make_unique<PixelImage>(decodePicture(name));
                } catch (const Error &) {
                    // Left for builtInPicture to decode again and report.
                }
                std::lock_guard lock(mutex);
                // An image that get stored before the prefetch stays, as callers may hold
                // references to it.
                if (image && !done.count(name))
                    done.emplace(name, std::move(image));
                // Erased after a failed decode too, or get would wait for this name forever.
                pending.erase(name);
                ready.notify_all();
            }
        });
    }

    const PixelImage &get(const std::string &name)
    {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return !pending.count(name); });
        if (const auto found = done.find(name); found != done.end())
            return *found->second;
        lock.unlock();
        auto image = std::make_unique<PixelImage>(decodePicture(name));
        lock.lock();
        // If another caller stored the same name meanwhile, emplace keeps that image and both get
        // the same one.
        return *done.emplace(name, std::move(image)).first->second;
    }

private:
    std::mutex mutex;
    std::condition_variable ready;
    std::set<std::string> pending;
    std::map<std::string, std::unique_ptr<PixelImage>> done;
    std::thread worker;
};

PictureTable &table()
{
    static PictureTable instance;
    return instance;
}

} // namespace

const PixelImage &builtInPicture(const std::string &name)
{
    return table().get(name);
}

void prefetchBuiltInPictures()
{
    table().prefetch();
}

} // namespace platform
