// The image converter the program's scripts run: see Convert.h for the command lines it takes, and Serve.h for
// the script it serves as a whole.
#include "converter/Serve.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "-serve")
        return converter::serve(std::atoi(args[1].c_str()), std::atoi(args[2].c_str()), std::atoi(args[3].c_str()));
    return converter::convertLine(args);
}
