#pragma once
// Every printout, run through its print command with the widest texts each
// column takes, for the layout tests: positions in both controller modes,
// a program, parameters from the window and from a file, groups, macros.
// And what the layout tests judge the recorded pages by.
#include "support/RecordingPrinter.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace PrintoutSamples {

enum class Kind { Positioner, ProgramMode, ProgramModeOneAxis, Program, ParaWindow, ParaFile, Groups, Macros };
inline constexpr Kind kKinds[] = {Kind::Positioner, Kind::ProgramMode, Kind::ProgramModeOneAxis, Kind::Program,
                                  Kind::ParaWindow,  Kind::ParaFile,    Kind::Groups,             Kind::Macros};
const char *KindName(Kind kind);

struct Printed {
    QStringList comments;   // every comment the printout holds
    int asked = 0;          // the messages shown before the printer dialog
};
// An empty grid of positions 1..count in the mode, for a printout: axes
// with a lead of 6 and 400 pulses, those `unused` switched off, pulses
// shown, the column titles set.
void PositionGrid(bool prgMode, const std::array<bool, 4> &unused, int count);

// Runs the print command of the kind on the printer queued for the dialog,
// in the language set; files it needs are made in env's folder.
Printed Print(Kind kind, const TestEnv::Scope &env);

// What breaks the rule on the recorded pages (a text outside the printable
// area or over another, a rule outside); empty when nothing does.
QStringList Breaches(const RecordingPrinter &p);
// The pages that lack their frame: the footer of the date and time given,
// and the page number where the kind prints one; empty when none does.
QStringList PagesWithoutFrame(const RecordingPrinter &p, Kind kind, const QDateTime &when);
// Every page's texts in the order drawn, run together.
QString AllText(const RecordingPrinter &p);
// Where the pages of the PDF file, rendered, put ink outside every text's
// bounds as the printer measured them and every rule; empty when nowhere.
QStringList InkOutsideTexts(const RecordingPrinter &p, const QString &pdf, double marginMm);

} // namespace PrintoutSamples
