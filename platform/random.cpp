/*
 * Draws bounded integers from one shared Mersenne Twister, which starts from its default seed, so
 * the sequence repeats from run to run until randomize() is called.
 */
#include "platform/random.h"

#include <QTime>

#include <random>

namespace platform {

namespace {
std::mt19937 &generator()
{
    static std::mt19937 engine;
    return engine;
}
} // namespace

void randomize()
{
    generator().seed(static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
}

int random(int range)
{
    if (range <= 0)
        return 0;
    std::uniform_int_distribution<int> distribution(0, range - 1);
    return distribution(generator());
}

} // namespace platform
