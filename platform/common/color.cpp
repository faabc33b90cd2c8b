// raylib's colour comparison: pure computation, shared by our SDL2 back end and the test
// double.
#include "raylib.h"

bool ColorIsEqual(Color col1, Color col2) {
    return col1.r == col2.r && col1.g == col2.g && col1.b == col2.b && col1.a == col2.a;
}
