#pragma once
// A test's world with a simulated controller behind port 1: clean state
// (versions, parameter data, system parameters, going-online trace, choice
// answers), English texts, the port not kept open, the link started. With
// pcMatches the PC's actuator setting equals the controller's as installed.
// The port closes before the simulator goes, and port 1 points nowhere after.
#include "sim/SimOnline.h"
#include "support/TestEnv.h"

namespace SimOnline {
struct Fixture {
    explicit Fixture(bool pcMatches = false);
    ~Fixture();
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;
    TestEnv::Scope env;
    SimController sim;
};
} // namespace SimOnline
