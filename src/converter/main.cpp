// The image converter the program's scripts run: see Convert.h for the command lines it takes.
#include "converter/Convert.h"

#include <cstdio>
#include <new>

int main(int argc, char** argv) {
    try {
        converter::run(converter::parseCommand(std::vector<std::string>(argv + 1, argv + argc)));
        return 0;
    } catch (const converter::Error& e) {
        std::fprintf(stderr, "convert: %s\n", e.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "convert: out of memory\n");
    }
    return 1;
}
