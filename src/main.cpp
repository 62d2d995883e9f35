// The program's entry point.
#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("morvel %s\n", MORVEL_VERSION);
            return 0;
        }
    }
    std::printf("morvel %s: the graphics core is built; the window is not yet.\n"
                "Run `make test` to exercise what exists so far.\n",
                MORVEL_VERSION);
    return 0;
}
