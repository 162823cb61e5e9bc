#pragma once
// The offline change of the actuator setting from the position window:
// choose actuators with their standard parameters, or take them from a
// parameter file; then re-check and re-convert the positions.

namespace PosiChangeDev {

// 0 done, -1 Back in the question, -2 Back in the actuator window.
int ChangeDev();

} // namespace PosiChangeDev
