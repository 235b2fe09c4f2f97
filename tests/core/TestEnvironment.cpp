#include <cstdlib>

// Every core test works below this build's own temporary folder (two builds never share files) and
// hashes passwords at the lowest cost. Set before main, so every test process starts with it.
namespace {

const bool configured = [] {
    setenv("TMPDIR", SALVORA_TEST_TMP, 1);
    setenv("SALVORA_PASSWORDHASHCOST", "min", 0);
    return true;
}();

} // namespace
