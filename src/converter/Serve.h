#pragma once
// The converter serving a script's lines. Started once by a script as `convert -serve ENDS READY CHANNEL`
// (descriptors it inherits), it takes every converter line of the script on CHANNEL, a socket the script writes
// to and reads from, instead of being started for each: a run of the converter costs more than many a line.
// A line comes as fields each ended by a NUL:
//   "L", the argument count, the arguments (those after the converter's own path): the line is run at once and
//       answered on CHANNEL with its exit status and a newline;
//   "A", the line's number (0, 1, ... in the order sent), the count, the arguments: a line sent ahead, run once
//       the program has said, a byte on READY for each line in turn, that the file it reads is written; several
//       run at once, beside the lines run at once, and each one's end is told on ENDS as "number status".
// After a failed line sent ahead no other starts. A line's errors go to the error output as the converter's do
// when it is started for the line. The server ends once CHANNEL is closed and the lines sent ahead have run,
// or READY is closed with lines still waiting for it.
#include <string>
#include <vector>

namespace converter {

// One line, as the converter run for it does it: its exit status, the error told on the error output.
int convertLine(const std::vector<std::string>& args);

int serve(int ends, int ready, int channel);

}  // namespace converter
