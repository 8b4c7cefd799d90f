// Linked into every test program: the variables the tests read, with this build's values unless the caller set
// them. Done here rather than through CTest so the programs behave the same when run by hand.
#include <cstdlib>

namespace {

const bool ambientePronto = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("VARNEK_SOURCE_DIR", VARNEK_TEST_SOURCE_DIR, 0);
    setenv("VARNEK_BUILD_DIR", VARNEK_TEST_BUILD_DIR, 0);
    setenv("VARNEK_SAMPLES_DIR", VARNEK_TEST_SOURCE_DIR "/../shared/nfe-samples", 0);
    return true;
}();

} // namespace
