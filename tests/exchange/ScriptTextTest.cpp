// What a converter script holds (running it: ConverterScriptTest.cpp).
#include "exchange/ScriptText.h"

#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

// Lines come out in the order added, each wrapped in run; removals follow, then the script deletes
// itself by the name given, and exit returns the first failing line's status.
TEST(ScriptTextTest, LinesThenRemovalsThenTheScriptItself) {
    lv::ScriptText s("Job.sh");
    s.addLine(R"("$1" a.bmp b.gif)");
    s.addLine(R"("$1" b.gif c.gif)");
    s.addRemoval("temp*.bmp");
    // The echo in run prints after every line, skipped ones too, so the program sees one output
    // line per added line.
    EXPECT_EQ(s.text(),
              "#!/bin/sh\n"
              "# Written for one run of the program; \"$1\" is the converter. After a failed line the others are\n"
              "# skipped, the temporary files still go, and the exit status tells the failure. The end of each line\n"
              "# is told to the program as a line on the standard output.\n"
              "failed=0\n"
              "run() { if [ \"$failed\" = 0 ]; then \"$@\" || failed=$?; fi; echo; }\n"
              "run \"$1\" a.bmp b.gif\n"
              "run \"$1\" b.gif c.gif\n"
              "rm -f -- temp*.bmp\n"
              "rm -f -- Job.sh\n"
              "exit \"$failed\"\n");
}

}  // namespace
