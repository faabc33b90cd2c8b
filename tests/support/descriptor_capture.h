// What a piece of code writes on the standard descriptors 1 and 2 themselves (not only
// through std::cout), caught in files while a capture lives.
#ifndef ORVENDAL_TESTS_DESCRIPTOR_CAPTURE_H
#define ORVENDAL_TESTS_DESCRIPTOR_CAPTURE_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace test_support {

// One descriptor sent into a temporary file until restore().
struct Descriptor_capture {
    explicit Descriptor_capture(int descriptor) : fd(descriptor) {
        std::fflush(nullptr);
        std::cout.flush();
        char name[] = "/tmp/orvendal-capture-XXXXXX";
        const int file = mkstemp(name);
        path = name;
        saved = dup(fd);
        dup2(file, fd);
        close(file);
    }
    ~Descriptor_capture() {
        restore();
        std::remove(path.c_str());
    }
    Descriptor_capture(const Descriptor_capture&) = delete;
    Descriptor_capture& operator=(const Descriptor_capture&) = delete;

    // Gives the descriptor back and answers what was written on it.
    std::string restore() {
        if (saved >= 0) {
            std::fflush(nullptr);
            std::cout.flush();
            dup2(saved, fd);
            close(saved);
            saved = -1;
        }
        return text();
    }

    // What reached the file so far, while the capture lives or after.
    std::string text() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream written;
        written << in.rdbuf();
        return written.str();
    }

private:
    int fd;
    int saved = -1;
    std::string path;
};

}  // namespace test_support

#endif  // ORVENDAL_TESTS_DESCRIPTOR_CAPTURE_H
