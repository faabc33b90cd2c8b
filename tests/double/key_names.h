// The key names that replay files and the double's messages use.
#ifndef ORVENDAL_KEY_NAMES_H
#define ORVENDAL_KEY_NAMES_H

#include <string>

namespace test_double {

// "B", "Up", "Enter", "Escape", "KP1", any letter or digit, case ignored; -1 when unknown.
int key_code(const std::string& name);

// The name of a key as key_code reads it, or its number when it has none.
std::string key_name(int key);

}  // namespace test_double

#endif  // ORVENDAL_KEY_NAMES_H
