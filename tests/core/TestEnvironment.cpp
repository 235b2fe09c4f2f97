#include "TestEnv.h"

// Every core test works below this build's own temporary folder (two builds never share files) and
// hashes passwords at the lowest cost. Set before main, so every test process starts with it.
namespace {

const bool configured = [] {
    for (const char* variable : {"TMPDIR", "TMP", "TEMP"}) // POSIX reads the first, Windows the others
        salvora::test::setEnv(variable, SALVORA_TEST_TMP);
    salvora::test::setEnvDefault("SALVORA_PASSWORDHASHCOST", "min");
    return true;
}();

} // namespace
