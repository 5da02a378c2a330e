// Preloaded into the program by the whole-program tests: modules are never unloaded, so that the
// leak check at exit can still name the libraries (Mesa, SDL) whose allocations it finds.
extern "C" int dlclose(void*) {
    return 0;
}
