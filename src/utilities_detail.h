// The inside of the two random draws, open to utilities.cpp and to its tests only: the
// device that seeds each draw is handed in, so that a device which cannot be used can be
// put in its place.
#ifndef ORVENDAL_UTILITIES_DETAIL_H
#define ORVENDAL_UTILITIES_DETAIL_H

#include <cstdint>
#include <exception>
#include <random>

namespace utilities_detail {

// A seed from the clock mixed with a call counter, for when the entropy source fails:
// two calls within the same clock tick still get different seeds.
std::uint32_t fallback_seed();

// One value of a device made by make_device; if making the device or reading it throws,
// the fallback seed instead, so that chance never stops the game.
template <typename MakeDevice>
std::uint32_t draw_seed(MakeDevice make_device) {
    try {
        auto device = make_device();
        return static_cast<std::uint32_t>(device());
    } catch (const std::exception&) {
        return fallback_seed();
    }
}

template <typename MakeDevice>
bool random_success_with(float probability, MakeDevice make_device) {
    std::mt19937 engine(draw_seed(make_device));
    std::bernoulli_distribution distribution(static_cast<double>(probability));
    return distribution(engine);
}

template <typename MakeDevice>
int random_choice_with(int size, MakeDevice make_device) {
    std::mt19937 engine(draw_seed(make_device));
    std::uniform_int_distribution<int> distribution(0, size - 1);
    return distribution(engine);
}

}  // namespace utilities_detail

#endif  // ORVENDAL_UTILITIES_DETAIL_H
