#pragma once
// The program file (*.prg): "RE-Z4", "Program", the number of lines, then
// six quoted texts a line (Command, Operation1, Operation2, Condition,
// Result, Comment) as typed, without surrounding spaces.
#include "core/ItemFile.h"
#include "prog/ProgLines.h"

#include <QString>
#include <optional>
#include <vector>

namespace ProgFile {

// The file as text. A double quote cannot be stored in a quoted text, so it
// is left out.
QString FormatProgFile(const std::vector<ProgData::ProgTexts> &lines);

// 0 written; 1 failed (message 422 shown, an existing file left as it was).
int SaveFileProgAs(const QString &path, const std::vector<ProgData::ProgTexts> &lines);

// Reads the lines into `lines` (element 0 unused, elements 1..n as stored,
// each text without surrounding spaces, as the writer keeps it), the whole
// file or nothing, and shows nothing: on a refusal `lines` is not touched
// and the result says why: not a program file (NotOfKind, message 132/20),
// or damaged with what is wrong and where: a head record or a line with
// fields missing or over, an empty count line, a count that is no whole
// number 0..32767, more or fewer lines than the count, a text cut or not
// closed.
ItemFile::ReadResult OpenProgFile(const QString &path, std::vector<ProgData::ProgTexts> &lines);

// The caption of a program window tied to a file: "Program [" + the path
// without its extension + "]".
QString CaptionOf(const QString &path);
// 0 when the caption has the form "Program [" + a name, else 1.
int Check_ProgCaptionName(const QString &caption);
// The name between the brackets of "Program [" + name + "]", or nothing.
std::optional<QString> GetProgFileNameFromCaption(const QString &caption);

} // namespace ProgFile
