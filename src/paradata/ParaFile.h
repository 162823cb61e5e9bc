#pragma once
// The parameter set and table: clearing, copying the table into the set, and
// the parameter file (*.pmt) with its writer, reader and dialogues.
#include "core/ItemFile.h"
#include "paradata/ParadataState.h"

#include <QString>
#include <functional>
#include <optional>

namespace ParaFile {

// ---- rows of the parameter file
// True for the rows that hold one controller-wide value (column 0).
bool IsScalarParaRow(int row);
// The line that holds row 1..34 in a file of all five sections.
int LineOfParaRow(int row);
// The set's value of row 1..34 for an axis (scalars ignore the axis).
ValueCell ParaSetCell(const ParaSetData &set, int row, int axis);
// Stores a table cell into the set's member of row 1..34 (a 16-bit or 32-bit
// member takes the cell's value when it is a whole number that fits, never
// a fraction rounded; a number's value cell a cell
// with a number value or nothing, the model text any cell); false when the
// cell has no such value, and then nothing is stored.
bool SetParaSetCell(ParaSetData &set, int row, int axis, const ValueCell &cell);

void ClearParaData();
void ClearParaFileTable();

// The table into the set for the axes in use (TYPE 3 becomes 1, actuator
// flags follow). 0 done, 1 a cell could not be converted (the copy ends
// there; what was copied stays).
int LetParaFileToPara();
// The table into the set for all four axes, the controller actuator codes
// split from the Actuator text. 0 / 1 as above; on 1 `why` names the
// section the file leaves out.
int LetParaRecToValue(QString *why = nullptr);

// ---- the file
// The 41 records of a parameter file for a set.
QString ParaFileText(const ParaSetData &set);
// Rows 1..39 of a parameter file's text (row 0 is left empty; rows not in
// the file are empty texts), or nothing when the text is not a parameter
// file (NotOfKind) or not one whole (Damaged): every record with all its
// fields, a section count of 1 to 5 followed by as many sections in their
// order, each with its own number of rows and four or five columns, a
// whole number within its member's type in every whole-number row, a plain
// number the cell keeps as written (or nothing) in a value cell, and
// nothing after the last record. `result` receives the refusal with its
// line and cause; lastRow the last row the file filled.
std::optional<ParaTable> ParseParaFileText(const QString &text, ItemFile::ReadResult *result = nullptr,
                                           int *lastRow = nullptr);

// Writes the set to a file; a failure sets PmtWriteError (the old file, if
// any, stays as it was).
void WriteParaFile(const QString &path);
// The read message of a refused parameter file ("Fail to open parameter
// file."), which the reason follows.
inline constexpr int kOpenFailedText = 681;
// Reads a file into ParaFileTable, whole or not at all, and shows nothing;
// a refused file leaves the table as it was and the result says why.
ItemFile::ReadResult ReadParaFile(const QString &path);
// Reads a file and takes it into the set for all four axes
// (LetParaRecToValue), or refuses it: a file the set cannot be taken from
// whole (a section left out) leaves the set and the controller actuator
// data as they were.
ItemFile::ReadResult ReadParaFileIntoSet(const QString &path);
// As ReadParaFileIntoSet, for the actuator setting: a file the setting
// would take otherwise than it holds it (DevSetting::ParaFileSettingFault)
// is refused too, the set left as it was.
ItemFile::ReadResult ReadParaFileForActuatorSetting(const QString &path);

// Save dialogue (the parameter window's fields through the shell): 0 ran to its end (the message says how the write went),
// 1 refused or failed, -1 the user cancelled.
int SaveParaFileDlg();

} // namespace ParaFile
