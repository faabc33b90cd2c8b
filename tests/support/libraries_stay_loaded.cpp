// Linked into the game built with the sanitizers on the real raylib: no library is ever
// unloaded. At CloseWindow raylib's GLFW unloads OpenGL (libGL, and with it Mesa's driver),
// whose globals still point to what Mesa allocated; LeakSanitizer, which looks for leaks when
// the program ends, would then take those blocks for leaks, and could not even name the
// library that made them ("<unknown module>"). Kept loaded, Mesa is checked like any other
// library.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
