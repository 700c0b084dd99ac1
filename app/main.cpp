/*
 * Parses the arguments and runs; exits with 64 without options.
 */
#include "platform/runner/runner.h"

int main(int argc, char** argv) {
    auto options = platform::Runner::Parse(argc, argv);
    if (!options) return 64;
    return platform::Runner::Run(*options);
}
