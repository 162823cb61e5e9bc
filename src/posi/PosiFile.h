#pragma once
// The position data file (*.qzd): header "RE-Z4", the mode, the four
// actuator names, the four actuator types, then one line per position.
//
// What the reader takes: every field of a position line is a number as the
// files write them (plain decimal digits, no exponent); a value the
// position cannot take (a fraction in a whole-number field, a speed past
// the actuator's) opens as it stands, and the window's check refuses it
// until it is mended. Only damage refuses a file: a cut, a field missing
// or over, a text that is no number, a program-mode method other than
// 0..3 (that grid shows the method only as the sign of the position).
// The file holds no count of its positions, so its last record must end
// with a whole line end: LF, CR LF, or a CR alone where the file holds no
// CR LF (a file of CR line ends). A file that ends right after a record's
// closing quote, or in a lone CR while its lines end in CR LF (cut between
// the two), is refused as cut; one cut right after a whole line end cannot
// be told from a file that ends there. The writer writes every number
// exactly as held, so that whatever the reader takes reads back equal.
#include "core/ItemFile.h"

#include <QString>
#include <array>

namespace PosiFile {

// Writes PosiNoStart..PosiNoEnd from PosiData (positions marked in
// PosiErrRow are left out) with the given actuator names of axes 1 to 4.
// 0 written (DataFileName and the current file path updated), 1 failed
// (message 422, or CheckWritable's, shown; an existing file is left as it
// was). The write is tried `tries` times at most, 100 ms apart.
int SaveFileAs(const QString &path, const std::array<QString, 4> &deviceNames, int tries = 1);

// True when every comment to be written (PosiNoStart..PosiNoEnd, less the
// positions marked in PosiErrRow) can be kept in the file's code page;
// otherwise a message names the first position and column that cannot.
bool CheckWritable();
// Writes the file without any message: true when written.
bool WritePosiFile(const QString &path, const std::array<QString, 4> &deviceNames);
// The actuator names of axes 1 to 4 as a file records them, from the PC's
// actuator setting (empty for an axis not in use).
std::array<QString, 4> DeviceNamesOfSetting();

// The file as text, without writing it.
QString FormatPosiFile(const std::array<QString, 4> &deviceNames);

// The file's title as shown in captions: the path less its extension.
QString TitleOf(const QString &path);
// Makes path the current data file (DataFileName and the save path).
void SetCurrentFile(const QString &path);

// Reads a position file into PosiDataRead and the file values, whole or not
// at all, and shows nothing. A refused file changes nothing of the tables
// or file values; the result says why: not a position file (NotOfKind, the
// message that says so), or damaged with its line and cause: a record with
// fields missing or over, a position number that is not a whole number
// 1..999 or is given twice, a field that is not a number of its kind,
// anything after the positions but blank lines, no position at all.
// Positions the file skips inside its range read as defaults and are
// marked as not held (PosiReadHeld).
ItemFile::ReadResult ReadPosiFile(const QString &path);
} // namespace PosiFile
