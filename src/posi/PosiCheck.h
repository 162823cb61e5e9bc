#pragma once
// Re-validation of the position grid: every field of the positions
// PosiNoStart..PosiNoEnd is checked against its limits and, only when all
// are valid, the grid is taken into PosiData and PosiDataDisp.
namespace PosiCheck {

// 0: all valid, tables updated; 1: some position bad (the result window was
// shown) or the range lies outside the grid; 2: the grid holds no positions.
int CheckGridPositions();

// Shows the flagged positions in the result window (check mode), then
// clears the flags and the count.
void ShowCheckResult();

// CheckGridPositions over every position the grid holds, not the range of
// an earlier operation: after a change of unit, actuator or parameters a
// row left out would keep what was typed or converted for the old ones.
int CheckWholeGrid();

// After the actuator setting or its parameters changed: the grid's
// positions checked against the new limits; when all pass they are
// converted into the display unit and shown again with the new names and
// rates, otherwise the user is asked to look at them again (1526).
void RecheckAfterSettingChange();

} // namespace PosiCheck
