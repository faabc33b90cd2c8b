#include "utilities.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <random>

namespace {

// A seed from the clock mixed with a call counter, for when the entropy source fails:
// two draws within the same clock tick still get different seeds.
std::uint32_t fallback_seed() {
    static std::atomic<std::uint32_t> counter{0};
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq sequence{static_cast<std::uint32_t>(ticks),
                           static_cast<std::uint32_t>(ticks >> 32), counter.fetch_add(1)};
    std::uint32_t seed = 0;
    sequence.generate(&seed, &seed + 1);
    return seed;
}

// One value of a fresh device from the operating system's entropy source; the fallback
// seed when the device cannot be made or read, so that chance never stops the game.
std::uint32_t draw_seed() {
    try {
        std::random_device device;
        return static_cast<std::uint32_t>(device());
    } catch (const std::exception&) {
        return fallback_seed();
    }
}

}  // namespace

bool random_success(float probability) {
    std::mt19937 engine(draw_seed());
    std::bernoulli_distribution distribution(static_cast<double>(probability));
    return distribution(engine);
}

// The game's signature takes the vector by value; only its size is read.
// cppcheck-suppress passedByValue
int random_choice(std::vector<int> items) {  // NOLINT(performance-unnecessary-value-param)
    std::mt19937 engine(draw_seed());
    std::uniform_int_distribution<int> distribution(0, static_cast<int>(items.size()) - 1);
    return distribution(engine);
}
