/*
 * Runs the program window's user flows: writing its program to the controller, saving it as a
 * file, printing it, verifying it against a controller program, and opening a program file. Most
 * flows first open a BusyScope and then a GridBracket, so on any return the grid is restored
 * before the commands come back. Each of those flows takes the grid into the document (TakeOver)
 * and runs the check before anything else, and stops on a nonzero result. The write and verify
 * flows go online, make sure the step counts are known, and get the program number through
 * AskProgNo. AskProgNo reads SelProgNo and ProgNoCancel, which ProgramNumberDialog sets in
 * AppState.
 */
#include "ui/prog/ProgFlows.h"

#include "core/AppState.h"
#include "platform/Wait.h"
#include "core/CommandSets.h"
#include "core/Shell.h"
#include "link/CommandHost.h"
#include "link/CommandProcs.h"
#include "link/CommandState.h"
#include "link/Engine.h"
#include "link/ProgTransfer.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiFile.h"
#include "prog/CommandList.h"
#include "prog/ProgFile.h"
#include "prog/ProgVerify.h"
#include "prog/ProgWire.h"
#include "ui/common/FileReads.h"
#include "ui/online/GoOnline.h"
#include "ui/prog/ProgGridView.h"
#include "ui/prog/ProgramWindow.h"
#include "ui/prog/ProgramNumberDialog.h"
#include "ui/prog/ProgramVerifyResultWindow.h"

#include <QFileInfo>

using Platform::MsgAnswer;
using Platform::MsgButtons;
using Platform::MsgIcon;
using Platform::ResLines;
using Platform::ResText;
using Platform::Dialogs::MsgBox;
namespace Host = Comm::CmdHost;

namespace ProgFlows {
namespace {

// The window's grid is silent and takes no edits while a flow changes it,
// and is shown again, the window no longer busy, on every way out.
struct GridBracket {
    // The window is held by reference, so it must outlive the bracket.
    ProgramWindow &w;
    explicit GridBracket(ProgramWindow &win) : w(win)
    {
        w.ProgBusyFlag = true;
        w.ProgGrid_InitCurrentCell();
        w.ProgGrid_BeginBulk();
        w.flgdProg->SetEditable(false);
    }
    // Undoes the constructor's steps in reverse order: editing back on, then the bulk ended, then
    // the busy flag cleared.
    ~GridBracket()
    {
        w.flgdProg->SetEditable(true);
        w.ProgGrid_EndBulk();
        w.ProgBusyFlag = false;
        w.flgdProgView->setFocus();
    }
};

} // namespace

// A check that fails with ErrCount at 0 still returns 1, but leaves the pane as it is; quiet is
// passed to ProgDataCheck unchanged.
int CheckShowingPane(ProgramWindow &w, int quiet)
{
    if (w.ProgDataCheck(quiet) == 0)
        return 0;
    if (w.Doc.Check.ErrCount > 0) {
        w.ErrPaneFlag = true;
        w.ShowErrPane();
    }
    return 1;
}

int EnsureProgStepCounts()
{
    if (Comm::Commands().ProgStepCountKnown)
        return 0;
    // The progress is scoped so that it is closed before the port is released; on success it stays
    // up 100 ms longer.
    int rc;
    {
        Host::TransferProgress progress(Comm::Frames::kProgramCount, 368, true);
        rc = Comm::ReadAllProgStepCountsFromCt();
        if (rc == 0)
            Platform::WaitMs(100);
    }
    // rc is the link's result unchanged, so callers can only rely on zero meaning success.
    if (rc != 0)
        Comm::CloseCommPortIfFree();
    return rc;
}

bool AskProgNo()
{
    AppState &a = App();
    // Cleared before the dialog runs; the dialog sets it to true itself and clears it only on OK.
    a.ProgNoCancel = false;
    {
        // Over the main window, like every dialog of the flows.
        ProgramNumberDialog dlg(Shell::Get().MainWidget());
        Platform::Dialogs::ExecModal(dlg);
    }
    // Read after the block has destroyed the dialog; cleared here so the next flow starts with the
    // flag false.
    if (a.ProgNoCancel) {
        a.ProgNoCancel = false;
        return false;
    }
    return true;
}

void ProgDataWriteToCt(ProgramWindow &w)
{
    AppState &a = App();
    // Every window's commands off; on again at the end with the position
    // tabs by the link state and the menus by the mode.
    CommandSets::BusyScope busy({.busyFlag = false});
    GridBracket grid(w);

    if (ProgData::TakeOver(w.Doc) != 0 || CheckShowingPane(w, 0) != 0)
        return;
    // A code too wide for its field would reach the controller as "X":
    // the program is refused before anything is sent.
    if (ProgWire::FirstUnfitLine(w.Doc.ProgDA) != 0) {
        MsgBox(ResLines({134, 135}));
        return;
    }
    if (!Online::GoOnlineOnDemand())
        return;
    if (EnsureProgStepCounts() != 0)
        return;
    if (!AskProgNo())
        return;
    // The number OK stored in SelProgNo; the step limit check and the write both use it.
    const int p = a.SelProgNo;
    if (w.CheckProgramStepCount(p) != 0) {
        MsgBox(ResText(453) + QString::number(p) + ResText(454) + QString::number(Programs::GetProgStepMax(p))
                   + ResText(455),
               MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // Only 1 lets the write go on; 0 gets a message, and any other value closes the port without
    // one.
    const int still = Comm::CheckCtAxisStop();
    if (still != 1) {
        if (still == 0)
            MsgBox(ResText(424));
        Comm::CloseCommPortIfFree();
        return;
    }
    int modeNo = 1;
    // Mode 1 is set before the write and mode 0 after it; if the first switch fails, nothing is
    // written.
    if (Comm::SetCommunicationMode(0, modeNo, 0) != 0) {
        MsgBox(ResText(377), MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    if (w.WriteProgdataToCt(p) != 0)
        return;
    modeNo = 0;
    // A failed switch back skips the message and LetCopyProgNo, but the step count is still read
    // again.
    if (Comm::SetCommunicationMode(0, modeNo, 0) == 0) {
        MsgBox(ResText(376));
        w.LetCopyProgNo(p);
    }
    int count;
    {
        Host::TransferProgress progress(100, 368, true);
        count = Comm::ReadProgStepCountFromCt(p);
        if (count >= 0) {
            progress.setValue(100);
            // The cached count changes only on a successful read, so a later number dialog shows
            // the program's new size.
            Comm::Commands().ProgStepCount[static_cast<size_t>(p)] = count;
            Platform::WaitMs(100);
        }
    }
    // Closed whatever the read gave, after the progress has gone.
    Comm::CloseCommPortIfFree();
    if (count < 0)
        return;
    // A set cancel flag leaves the title as it was and is consumed here.
    if (!a.ComCancelFlag)
        w.setWindowTitle(QStringLiteral("Program ") + QString::number(p));
    else
        a.ComCancelFlag = false;
}

void ProgDataSaveAs(ProgramWindow &w)
{
    CommandSets::BusyScope busy(CommandSets::kCommandsOnly);
    GridBracket grid(w);
    if (ProgData::TakeOver(w.Doc) != 0)
        return;
    // Errors do not stop the save; they only change the question asked.
    const bool errors = CheckShowingPane(w, 1) != 0;
    if (MsgBox(ResText(errors ? 441 : 405), MsgButtons::OkCancel, MsgIcon::Question) != MsgAnswer::Ok)
        return;
    Platform::FileFilter f;
    f.title = ResText(436);
    f.filter = ResText(437);
    f.initialName = ResText(438);
    QString path = Platform::Dialogs::GetSaveFileName(f);
    if (path.isEmpty())
        return;
    // A name without a suffix gets ".prg": "line1" becomes "line1.prg", while "line1.txt" stays as
    // typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".prg");
    w.SaveFileProgAs(path);
}

void ProgDataPrint(ProgramWindow &w)
{
    CommandSets::BusyScope busy(CommandSets::kCommandsOnly);
    GridBracket grid(w);
    if (ProgData::TakeOver(w.Doc) != 0)
        return;
    // With errors, printing them is asked first; the print question is always asked after.
    if (CheckShowingPane(w, 1) != 0
        && MsgBox(ResText(441), MsgButtons::OkCancel, MsgIcon::Question) != MsgAnswer::Ok)
        return;
    if (MsgBox(ResText(1032), MsgButtons::OkCancel, MsgIcon::Question) != MsgAnswer::Ok)
        return;
    w.GetPrintProgName();
    w.PrintProgramData();
}

void ProgVerifyCt(ProgramWindow &w)
{
    AppState &a = App();
    CommandSets::BusyScope busy({.busyFlag = false});
    GridBracket grid(w);
    if (ProgData::TakeOver(w.Doc) != 0 || CheckShowingPane(w, 0) != 0)
        return;
    if (!Online::GoOnlineOnDemand())
        return;
    if (EnsureProgStepCounts() != 0)
        return;
    // The progress is hidden and the port closed before the number dialog; a cancelled exchange
    // ends the flow here.
    Shell::Get().ProgressHide();
    Comm::CloseCommPortIfFree();
    if (a.ComCancelFlag) {
        a.ComCancelFlag = false;
        return;
    }
    if (!AskProgNo())
        return;
    // Read aside: a failed read leaves the window's program as it was.
    std::vector<ProgData::ProgStep> read;
    if (Comm::ReadProgFromCt(a.SelProgNo, read) != 0)
        return;
    w.Doc.ProgDARead = std::move(read);
    // ProgDataVerifyProc gives 0 when the two programs agree.
    if (ProgVerify::ProgDataVerifyProc(w.Doc.ProgDA, w.Doc.ProgDARead) == 0) {
        MsgBox(ResText(354) + QStringLiteral("\r\n\r\n") + ResText(826));
    } else {
        ProgramVerifyResultWindow result(&w);
        Platform::Dialogs::ExecModal(result);
    }
    // Reached after the message or after the modal result window has closed.
    ProgVerify::InitProgVerifyDA();
}

bool ProgDataFileOpen(ProgramWindow &w)
{
    // No BusyScope or GridBracket here; the commands are switched off directly and
    // ProgramCommandsOn runs on the one way out.
    w.ProgramCommandsOff();
    w.ProgramEditCommandsOff();
    Platform::FileFilter f;
    f.title = ResText(130);
    f.filter = ResText(131);
    const QString path = Platform::Dialogs::GetOpenFileName(f);
    bool opened = false;
    if (path.isEmpty()) {
        // An empty path gets a message and leaves opened false.
        MsgBox(ResText(367));
    } else if (FileReads::ReadOrSay([&] { return w.OpenProgFile(path); }, 484, Platform::MsgIcon::Critical)
               && w.ShowProgramFileData() == 0) {
        // Named after the file only once its program is in the grid.
        App().DataFileName = PosiFile::TitleOf(path);
        w.setWindowTitle(ProgFile::CaptionOf(path));
        w.Doc.ProgChangeFlag = false;
        // A freshly opened program counts as unchanged, and its copy number starts at 1.
        w.LetCopyProgNo(1);
        opened = true;
    }
    w.ProgramCommandsOn();
    return opened;
}

} // namespace ProgFlows
