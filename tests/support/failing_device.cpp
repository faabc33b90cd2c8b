// The two members of std::random_device that a test can make fail (see failing_device.h).
#include "failing_device.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

namespace failing_device {

Fault fault = Fault::NONE;
int devices_made = 0;
int device_reads = 0;

void reset() {
    fault = Fault::NONE;
    devices_made = 0;
    device_reads = 0;
}

// gtest looks for a PrintTo beside the type to name it in test names and failures.
// NOLINTNEXTLINE(readability-identifier-naming)
void PrintTo(Fault fault, std::ostream* out) {
    switch (fault) {
        case Fault::NONE:
            *out << "device works";
            break;
        case Fault::CANNOT_BE_MADE:
            *out << "device cannot be made";
            break;
        case Fault::CANNOT_BE_READ:
            *out << "device cannot be read";
            break;
    }
}

}  // namespace failing_device

namespace {

// libstdc++'s own definition of a member, found past this executable.
template <typename Function>
Function libstdcxx_member(const char* mangled_name) {
    void* symbol = dlsym(RTLD_NEXT, mangled_name);
    if (symbol == nullptr) {
        std::abort();  // nothing to hand over to: the test cannot run
    }
    Function function = nullptr;
    std::memcpy(&function, &symbol, sizeof function);
    return function;
}

using Init = void (*)(std::random_device*, const std::string&);
using Read = std::random_device::result_type (*)(std::random_device*);

}  // namespace

void std::random_device::_M_init(const std::string& token) {
    static const Init init = libstdcxx_member<Init>(
        "_ZNSt13random_device7_M_initERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE");
    ++failing_device::devices_made;
    if (failing_device::fault == failing_device::Fault::CANNOT_BE_MADE) {
        throw std::runtime_error("random_device: no entropy source (test)");
    }
    init(this, token);
}

std::random_device::result_type std::random_device::_M_getval() {
    static const Read read = libstdcxx_member<Read>("_ZNSt13random_device9_M_getvalEv");
    ++failing_device::device_reads;
    if (failing_device::fault == failing_device::Fault::CANNOT_BE_READ) {
        throw std::runtime_error("random_device: read failed (test)");
    }
    return read(this);
}
