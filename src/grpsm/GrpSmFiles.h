#pragma once
// The group file (*.grp) and the sequence-macro file (*.smd), both in the
// quoted item format:
//   "RE-Z4","GRP"  /  99,3  /  "n",start,end for groups 1..99
//   "RE-Z4","SM"   /  16,2,20  /  "m" then 16 lines code,data, for macros 1..20
// A file is read whole or refused. It opens only when every line holds its
// fields, line 2 holds the record count (1..99 groups, 1..20 macros; files
// of earlier controllers may count fewer than 99 groups) and the fixed
// layout (3 fields a group, 16 steps of 2 fields a macro), exactly that many
// records follow with each number given once, and nothing but line ends
// after them. Every value is a whole number of the range its field takes
// where the windows and the controller use it: groups 1..99, start and end
// 1..999, or 0 / 0 for a group left unset (as a file of fewer groups leaves
// it); macros 1..20, codes 0..6 (and 15, shown as END), data 1..4 for an
// input or output, 1..9 for a timer, 0..9 for END.
// A read starts from an empty table (groups 0 / 0, macros all END) and takes
// over the buffer only when the whole file was read, so a file never mixes
// with an earlier read and a refused one leaves the buffer as it was.
#include "core/ItemFile.h"
#include "grpsm/GrpSmTables.h"

#include <QString>

namespace GrpSm {

// The files as text, without writing them.
QString FormatGrpFile(const GroupTable &t);
QString FormatSqMcrFile(const MacroTable &t);

// The files' text into a table that starts empty. A refusal says why:
// another model or kind (NotOfKind, with the kind's two-line message), or
// damage with what is wrong and on which line.
ItemFile::ReadResult ParseGrpFile(const QString &text, GroupTable &out);
ItemFile::ReadResult ParseSqMcrFile(const QString &text, MacroTable &out);

// Reads a macro file into SmDataBuf, or refuses it and leaves the buffer as
// it was; shows nothing.
ItemFile::ReadResult OpenSMFile(const QString &path);

// Groups 1..99 of GrpData: 0 written, 1 failed (no message; an existing
// file is left as it was).
int WriteGrpFile(const QString &path);
// Reads a group file into GrpDataBuf and sets GrpPrintDataName to fileTitle
// (the file's name without folder), or refuses it and leaves both as they
// were; shows nothing.
ItemFile::ReadResult ReadGrpFile(const QString &path, const QString &fileTitle);
// The 20 macros of SmData: 0 written, 1 failed (no message).
int WriteSqMcrFile(const QString &path);
} // namespace GrpSm
