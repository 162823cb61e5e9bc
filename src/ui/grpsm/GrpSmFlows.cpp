/*
 * Runs the commands of the group and macro windows as free procedures over the shared GrpSm
 * tables, reaching the window only through the View interface. RunGrpCommand and RunSmCommand
 * first take the typed value. For a command that replaces the table they then ask whether the
 * changes may go. Each one holds a busy scope for the run and calls one procedure. A procedure
 * checks the table, asks its question, goes online on demand, and moves data between the
 * controller or a file and the GrpSm buffers, reporting through message boxes. Only CtRead and
 * FileOpen copy the buffer into the table and call ShowData; verifies and file prints leave the
 * table as typed.
 */
#include "ui/grpsm/GrpSmFlows.h"

#include "core/AppState.h"
#include "platform/Wait.h"
#include "grpsm/GrpSmFiles.h"
#include "print/PrintGrpSm.h"
#include "grpsm/GrpSmTables.h"
#include "core/CommandSets.h"
#include "core/Shell.h"
#include "link/CommandProcs.h"
#include "link/Indicators.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "ui/common/FileReads.h"
#include "ui/online/GoOnline.h"

#include <QFileInfo>
#include <functional>

using Platform::ResLines;
using Platform::ResText;
using Platform::MsgAnswer;
using Platform::MsgButtons;
using Platform::MsgIcon;
namespace Dlg = Platform::Dialogs;

namespace GrpSmFlows {
namespace {

// The print name for data printed from the window's table rather than from a file.
const QString kIndicatedData = QStringLiteral("INDICATED DATA");

void say(const QString &text) { Dlg::MsgBox(text); }
void say(int id) { say(ResText(id)); }
// True only for Ok or Yes, so Cancel, No and a closed box all count as a refusal.
bool confirmed(int id, MsgButtons buttons)
{
    const MsgAnswer a = Dlg::MsgBox(ResText(id), buttons, MsgIcon::Question);
    return a == MsgAnswer::Ok || a == MsgAnswer::Yes;
}

// FileBusy for the run of a file or print command.
struct FileBusyScope {
    // Set on construction and cleared on every way out of the scope, so an early return cannot
    // leave FileBusy set; AskToClose refuses to close while it is set.
    FileBusyScope() { App().FileBusy = true; }
    ~FileBusyScope() { App().FileBusy = false; }
    // Not copyable, since a copy would clear the flag a second time at its own end.
    FileBusyScope(const FileBusyScope &) = delete;
    FileBusyScope &operator=(const FileBusyScope &) = delete;
};

// The hourglass for a stretch of a command, restored on every way out.
struct Hourglass {
    Hourglass() { Shell::Get().BusyPointer(true); }
    ~Hourglass() { Shell::Get().BusyPointer(false); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

// Returns true on the first try whose write gives 0. With kTries tries there are at most kTries -
// 1 waits, none after the last failure. The error text is shown once, and only after every try has
// failed.
bool writeWithRetry(const std::function<int()> &write, int errorTextId)
{
    // A write is tried as often, and as far apart, as a file read.
    for (int attempt = 1; attempt <= FileReads::kTries; ++attempt) {
        // Zero means success for each writer passed in here.
        if (write() == 0)
            return true;
        if (attempt < FileReads::kTries)
            Platform::WaitMs(FileReads::kRetryWaitMs);
    }
    say(errorTextId);
    return false;
}

// Every caller treats an empty path as no choice and stops.
QString openDialog(int titleId, int filterId)
{
    Platform::FileFilter f;
    f.title = ResText(titleId);
    f.filter = ResText(filterId);
    return Dlg::GetOpenFileName(f);
}

// The save dialog with the proposed name; a name typed without extension
// gets the default one.
QString saveDialog(int titleId, int filterId, int nameId, const QString &defaultExt)
{
    Platform::FileFilter f;
    f.title = ResText(titleId);
    f.filter = ResText(filterId);
    f.initialName = ResText(nameId);
    QString path = Dlg::GetSaveFileName(f);
    // Example: "macros" with default extension "grp" becomes "macros.grp", while "macros.old"
    // keeps its own extension. An empty path is returned unchanged.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + defaultExt;
    return path;
}

// The name with its extension and without its folder, e.g. "data/a.grp" gives "a.grp".
QString fileTitle(const QString &path) { return QFileInfo(path).fileName(); }

// ---- groups ------------------------------------------------------------

const QString kGrpExt = QStringLiteral("grp");

// A refusal of the group check names the first groups that break its rules,
// in the macro check's form, so that the user finds them among the 99.
constexpr int kGroupsNamed = 5;
// String ids of the list's heading and of the note that takes the count of unnamed groups as its
// argument.
constexpr int kGroupsNamedTitle = 9636;
constexpr int kMoreGroups = 9637;

// The whole table is checked; when a group is invalid, the refusal's lines
// and the groups it names.
bool grpDataValid(std::initializer_list<int> refusal)
{
    auto &t = GrpSm::Tables();
    // The range is set to the whole table before the check, so a narrower range left by an earlier
    // command cannot hide a bad group. The range stays whole afterwards.
    t.GrpNoStart = 1;
    t.GrpNoEnd = GrpSm::kGroupCount;
    // Zero means every group in the range passed.
    if (GrpSm::GrpData_Check() == 0)
        return true;
    const std::vector<int> bad = GrpSm::InvalidGroups(t.GrpData, t.GrpNoStart, t.GrpNoEnd);
    QString named;
    // At most kGroupsNamed entries, each as "<n>,". Example: bad groups 3, 7, 9, 12, 40, 41, 50
    // give "<3>,<7>,<9>,<12>,<40>," followed by a space and the more-groups text with 2.
    for (size_t i = 0; i < bad.size() && i < size_t(kGroupsNamed); ++i)
        named += QLatin1Char('<') + QString::number(bad[i]) + QStringLiteral(">,");
    if (bad.size() > size_t(kGroupsNamed))
        named += QLatin1Char(' ') + ResText(kMoreGroups).arg(int(bad.size()) - kGroupsNamed);
    // The refusal's lines, a blank line, the heading, then the named groups.
    say(ResLines(refusal) + QStringLiteral("\r\n\r\n") + ResText(kGroupsNamedTitle) + QStringLiteral("\r\n") + named);
    return false;
}

// 820 / 821, the refusal of every group command but the write.
bool grpDataValid() { return grpDataValid({820, 821}); }

void showGrpVerifyResult()
{
    const auto &t = GrpSm::Tables();
    // GrpVerifyNG chooses between the mismatch lines with GrpVerifyNgList appended and text 826.
    if (t.GrpVerifyNG)
        say(ResLines({823, 824}) + QStringLiteral("\r\n") + ResText(825) + t.GrpVerifyNgList);
    else
        say(826);
}

bool readGrpFileWithRetry(const QString &path)
{
    // The read goes through FileReads::ReadOrSay with 484 as its failure text; callers stop on
    // false without a message of their own.
    return FileReads::ReadOrSay([&] { return GrpSm::ReadGrpFile(path, fileTitle(path)); }, 484);
}

// ---- macros ------------------------------------------------------------

bool smDataValid()
{
    if (GrpSm::SmData_Check() == 0)
        return true;
    say(ResLines({921, 922, 938}, true) + QStringLiteral("\r\n\r\n") + GrpSm::Tables().SmErrNoList);
    return false;
}

void showSmVerifyResult()
{
    // A result of 1 chooses the mismatch message with SmVerifyNgList; any other result chooses
    // text 826.
    if (GrpSm::MakeSqMcrDataStr() == 1)
        say(ResLines({923, 924}) + QStringLiteral("\r\n") + ResText(925) + GrpSm::Tables().SmVerifyNgList);
    else
        say(926);
}

bool readSmFileWithRetry(const QString &path)
{
    return FileReads::ReadOrSay([&] { return GrpSm::OpenSMFile(path); }, 931);
}

int modeSet(int modeNo)
{
    // Only the mode number varies: the writes set 1 before the transfer and 0 after it.
    return Comm::SetCommunicationMode(0, modeNo, 0);
}

} // namespace

// ---- groups ------------------------------------------------------------

void GrpDataCtRead(View &view)
{
    // Asked before going online, so a refusal touches neither the link nor the table.
    if (!confirmed(835, MsgButtons::OkCancel))
        return;
    if (!Online::GoOnlineOnDemand())
        return;
    // Cleared just before the transfer starts.
    App().ComCancelFlag = false;
    // 0 copies the buffer into the table and calls ShowData, the view's cue that a read replaced
    // the table. 2 shows text 425. Any other result switches the indicators to offline.
    switch (Comm::ReadGrpDataFromCt()) {
    case 0:
        GrpSm::LetGrpBufToData();
        view.ShowData();
        break;
    case 2:
        say(425);
        break;
    default:
        Indicators::SetOfflineMode();
        break;
    }
}

void GrpDataCtWrite(View &view)
{
    if (!grpDataValid({820, 836, 837, 838}))
        return;
    if (!confirmed(839, MsgButtons::YesNo))
        return;
    if (!Online::GoOnlineOnDemand())
        return;
    // 0 stops with text 424 and 1 goes on; any other result stops with 377, the same text as a
    // failed mode change.
    switch (Comm::CheckCtAxisStop()) {
    case 0:
        say(424);
        return;
    case 1:
        break;
    default:
        say(377);
        return;
    }
    // The mode is set before the transfer; if this fails, nothing has been sent.
    if (modeSet(1) != 0) {
        say(377);
        return;
    }
    App().ComCancelFlag = false;
    // A failed transfer has shown its message; the mode is left as it is.
    if (Comm::WriteGrpDataToCt() != 0)
        return;
    // Marked kept before the mode is set back, so a failed reset still leaves the table counted as
    // written.
    view.DataKept();
    if (modeSet(0) != 0)
        say(377);
}

void VerifyGroupsWithCt(View &)
{
    if (!grpDataValid())
        return;
    if (!Online::GoOnlineOnDemand())
        return;
    App().ComCancelFlag = false;
    // The read fills the buffer only, so the table stays as typed. A result other than 0 or 2 ends
    // the command without a message and without going offline as CtRead does.
    switch (Comm::ReadGrpDataFromCt()) {
    case 0:
        // Runs before the result is shown, which reads GrpVerifyNG and GrpVerifyNgList.
        GrpSm::MakeGrpDataStr();
        showGrpVerifyResult();
        break;
    case 2:
        say(425);
        break;
    default:
        break;
    }
}

void GrpDataFileOpen(View &view)
{
    // No check and no question here, because RunGrpCommand has already asked whether the window's
    // changes may go.
    const QString path = openDialog(827, 828);
    if (path.isEmpty())
        return;
    if (!readGrpFileWithRetry(path))
        return;
    // Only a successful read reaches the table; a failed one leaves the table and the window as
    // they were.
    GrpSm::LetGrpBufToData();
    view.ShowData();
}

void GrpDataFileSave(View &view)
{
    if (!grpDataValid())
        return;
    // Title 832, filter 831 (shared with the other group file dialogs), proposed name 833, and
    // "grp" added to a name typed without an extension.
    const QString path = saveDialog(832, 831, 833, kGrpExt);
    if (path.isEmpty())
        return;
    // Only a written file clears the change mark through DataKept.
    if (writeWithRetry([&] { return GrpSm::WriteGrpFile(path); }, 18))
        view.DataKept();
}

void VerifyGroupsWithFile(View &)
{
    if (!grpDataValid())
        return;
    const QString path = openDialog(834, 831);
    if (path.isEmpty())
        return;
    if (!readGrpFileWithRetry(path))
        return;
    GrpSm::MakeGrpDataStr();
    showGrpVerifyResult();
}

void GrpDataDispPrint(View &)
{
    if (!grpDataValid())
        return;
    auto &t = GrpSm::Tables();
    // The table is copied into the buffer the printer reads, and named as indicated data because
    // no file name applies.
    GrpSm::LetGrpDataToBuf();
    t.GrpPrintDataName = kIndicatedData;
    PrintGrpSm::PrintGrpData(t.GrpDataBuf, t.GrpPrintDataName);
}

void GrpDataFilePrint(View &)
{
    if (!grpDataValid())
        return;
    if (!confirmed(829, MsgButtons::OkCancel))
        return;
    const QString path = openDialog(830, 831);
    if (path.isEmpty())
        return;
    if (!readGrpFileWithRetry(path))
        return;
    const auto &t = GrpSm::Tables();
    // GrpPrintDataName is not set here, unlike the display print; the print takes the name as the
    // table holds it after the read.
    PrintGrpSm::PrintGrpData(t.GrpDataBuf, t.GrpPrintDataName);
}

void RunGrpCommand(GrpCommand c, View &view)
{
    // Taken first, so a value still being typed counts in the change question and in the command's
    // check.
    view.TakeTypedValue();
    // Asked before the command's own bracket: a save the user asks for
    // runs as a command of its own.
    if ((c == GrpCommand::CtRead || c == GrpCommand::FileOpen) && !view.ChangesMayGo())
        return;
    switch (c) {
    case GrpCommand::CtRead:
    case GrpCommand::CtWrite:
    case GrpCommand::CtVerify: {
        // The controller commands use the default BusyScope; the file and print commands below use
        // FileBusyScope together with a kCommandsOnly scope.
        CommandSets::BusyScope busy;
        if (c == GrpCommand::CtRead)
            GrpDataCtRead(view);
        else if (c == GrpCommand::CtWrite)
            GrpDataCtWrite(view);
        else
            VerifyGroupsWithCt(view);
        return;
    }
    default:
        break;
    }
    // Built before the command scope, so it ends after it: FileBusy is still set while the
    // commands come back on.
    FileBusyScope fileBusy;
    CommandSets::BusyScope commandsOff(CommandSets::kCommandsOnly);
    switch (c) {
    case GrpCommand::FileOpen: GrpDataFileOpen(view); break;
    case GrpCommand::FileSave: GrpDataFileSave(view); break;
    case GrpCommand::FileVerify: VerifyGroupsWithFile(view); break;
    case GrpCommand::DispPrint: GrpDataDispPrint(view); break;
    case GrpCommand::FilePrint: GrpDataFilePrint(view); break;
    default: break;
    }
}

// ---- macros ------------------------------------------------------------

void SmDataCtRead(View &view)
{
    if (!confirmed(920, MsgButtons::OkCancel))
        return;
    if (!Online::GoOnlineOnDemand())
        return;
    // A result of 1 ends the command with the table untouched; any other result replaces the table
    // with the buffer.
    if (Comm::ReadSqMcrFromCt() == 1)
        return;
    GrpSm::LetSqMcrBufToData();
    view.ShowData();
}

void SmDataCtWrite(View &view)
{
    if (!smDataValid())
        return;
    if (!confirmed(937, MsgButtons::YesNo))
        return;
    if (!Online::GoOnlineOnDemand())
        return;
    // Outcome records why the controller steps ended, so each message is shown only after the
    // hourglass scope below has ended and the normal pointer is back.
    enum class Outcome { Moving, LinkError, Written } outcome;
    int modeResult = 0;
    {
        Hourglass busyPointer;
        switch (Comm::CheckCtAxisStop()) {
        case 0:
            outcome = Outcome::Moving;
            break;
        case 1:
            if (modeSet(1) != 0) {
                outcome = Outcome::LinkError;
                break;
            }
            App().ComCancelFlag = false;
            // The transfer shows its own failures; the mode is set back anyway.
            if (Comm::WriteSqMcrToCt() == 0)
                view.DataKept();
            modeResult = modeSet(0);
            outcome = Outcome::Written;
            break;
        default:
            outcome = Outcome::LinkError;
            break;
        }
    }
    switch (outcome) {
    case Outcome::Moving: say(424); break;
    case Outcome::LinkError: say(377); break;
    case Outcome::Written:
        // Only a mode result of 1 is reported here, whereas the group write reports any nonzero
        // result.
        if (modeResult == 1)
            say(377);
        break;
    }
}

void VerifyMacrosWithCt(View &)
{
    if (!smDataValid())
        return;
    if (!Online::GoOnlineOnDemand())
        return;
    App().ComCancelFlag = false;
    // The table is not replaced; showSmVerifyResult builds and shows the result.
    if (Comm::ReadSqMcrFromCt() == 1)
        return;
    showSmVerifyResult();
}

void SmDataFileOpen(View &view)
{
    const QString path = openDialog(928, 930);
    if (path.isEmpty())
        return;
    // Covers the read and the display only, not the dialog, and ends on every return.
    Hourglass busyPointer;
    if (!readSmFileWithRetry(path))
        return;
    GrpSm::LetSqMcrBufToData();
    view.ShowData();
}

void SmDataFileSave(View &view)
{
    if (!smDataValid())
        return;
    // The default extension comes from string resource 929 rather than a fixed one as for groups.
    const QString path = saveDialog(933, 930, 934, ResText(929));
    if (path.isEmpty())
        return;
    Hourglass busyPointer;
    if (writeWithRetry([&] { return GrpSm::WriteSqMcrFile(path); }, 935))
        view.DataKept();
}

void VerifyMacrosWithFile(View &)
{
    if (!smDataValid())
        return;
    const QString path = openDialog(936, 930);
    if (path.isEmpty())
        return;
    Hourglass busyPointer;
    if (!readSmFileWithRetry(path))
        return;
    showSmVerifyResult();
}

void SmDataDispPrint(View &)
{
    if (!smDataValid())
        return;
    // Unlike the group display print, this one asks first.
    if (!confirmed(927, MsgButtons::OkCancel))
        return;
    auto &t = GrpSm::Tables();
    // The range covers every macro and stays so afterwards.
    t.SqMcrNoStart = 1;
    t.SqMcrNoEnd = GrpSm::kMacroCount;
    GrpSm::LetSqMcrDataToBuf();
    t.SqMcrPrintDataName = kIndicatedData;
    PrintGrpSm::PrintSqMcr(t.SmDataBuf, t.SqMcrNoStart, t.SqMcrNoEnd, t.SqMcrPrintDataName);
}

void SmDataFilePrint(View &)
{
    const QString path = openDialog(932, 930);
    if (path.isEmpty())
        return;
    auto &t = GrpSm::Tables();
    // Set before the read; the print below uses the same whole range.
    t.SqMcrNoStart = 1;
    t.SqMcrNoEnd = GrpSm::kMacroCount;
    if (!readSmFileWithRetry(path))
        return;
    // The file's title, e.g. "a/m1.sm" gives "m1.sm".
    t.SqMcrPrintDataName = fileTitle(path);
    PrintGrpSm::PrintSqMcr(t.SmDataBuf, t.SqMcrNoStart, t.SqMcrNoEnd, t.SqMcrPrintDataName);
}

void RunSmCommand(SmCommand c, View &view)
{
    view.TakeTypedValue();
    if ((c == SmCommand::CtRead || c == SmCommand::FileOpen) && !view.ChangesMayGo())
        return;
    switch (c) {
    case SmCommand::CtRead:
    case SmCommand::CtWrite:
    case SmCommand::CtVerify: {
        CommandSets::BusyScope busy;
        if (c == SmCommand::CtRead)
            SmDataCtRead(view);
        else if (c == SmCommand::CtWrite)
            SmDataCtWrite(view);
        else
            VerifyMacrosWithCt(view);
        return;
    }
    default:
        break;
    }
    FileBusyScope fileBusy;
    CommandSets::BusyScope commandsOff(CommandSets::kCommandsOnly);
    switch (c) {
    case SmCommand::FileOpen:
        SmDataFileOpen(view);
        // Called while both busy scopes still hold, so this window's commands and up-down are on
        // before the scope's end turns on the commands of every window.
        view.CommandsOnAgain();
        break;
    case SmCommand::FileSave: SmDataFileSave(view); break;
    case SmCommand::FileVerify: VerifyMacrosWithFile(view); break;
    case SmCommand::DispPrint: SmDataDispPrint(view); break;
    case SmCommand::FilePrint:
        SmDataFilePrint(view);
        view.CommandsOnAgain();
        break;
    default: break;
    }
}

} // namespace GrpSmFlows
