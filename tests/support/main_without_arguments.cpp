// The real main, built as orvendal_main, called as a program started with no argument: the
// whole-game tests play the game without a command line.
int orvendal_main(int argc, char* argv[]);

int orvendal_main() {
    char name[] = "combat-orvendal";
    char* argv[] = {name, nullptr};
    return orvendal_main(1, argv);
}
