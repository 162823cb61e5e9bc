/*
 * Runs the position grid's two verify commands: it compares the grid with a position file, or with
 * data read from the controller. Each flow holds a FlagsBack for its whole run, so every return
 * resets the verify flags and the error count and ends the grid's bulk mode. The shared
 * compareAndShow then either sets VerifyMode and opens the result window, or shows the agreement
 * message. The click handlers run with commands turned off, and they start a flow only when
 * PosiGrid::Check_flgdLineNo returns 0.
 */
#include "ui/posi/PosiVerifyFlows.h"

#include "core/AppState.h"
#include "core/CommandSets.h"
#include "core/FixedText.h"
#include "core/Shell.h"
#include "link/CommandHost.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiCheck.h"
#include "posi/PosiFile.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "posi/PosiVerify.h"
#include "ui/common/FileReads.h"
#include "ui/online/GoOnline.h"
#include "ui/posi/PosiTransfer.h"
#include "ui/posi/PositionRangeDialogs.h"
#include "ui/posi/VerifyResultWindow.h"

using Platform::ResLines;
using Platform::ResText;
using Platform::MsgButtons;
using Platform::MsgIcon;
using Platform::Dialogs::MsgBox;

namespace PosiVerifyFlows {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Whichever way a verification ends, its flags are cleared and the grid
// takes input again.
struct FlagsBack {
    ~FlagsBack()
    {
        PosiTables::ClearPosiFlags();
        Posi().PosiErrCount = 0;
        PosiGrid::EndBulk();
    }
};

// Compares and shows the outcome: the result window, or the OK message
// whose first line names the reference.
void compareAndShow(const QString &okFirstLine)
{
    // Only a result of 1 opens the result window; any other value falls through to the information
    // message.
    if (PosiVerify::ComparePositionData() == 1) {
        Posi().VerifyMode = true;
        VerifyResult::Show();
        return;
    }
    MsgBox(okFirstLine + kCrLf + kCrLf + ResText(826), MsgButtons::Ok, MsgIcon::Information);
}

} // namespace

int VerifyPositionsWithFile()
{
    AppState &app = App();
    PosiState &p = Posi();
    // Declared before the first return, so every exit below, the refusals included, runs its
    // destructor.
    FlagsBack flagsBack;
    // The compare uses the rows on display: the display range becomes the position range before
    // the grid is checked.
    app.PosiNoStart = app.DispNoStart;
    app.PosiNoEnd = app.DispNoEnd;
    // Data the check refuses are not in the tables: nothing to compare.
    if (PosiCheck::CheckGridPositions() != 0)
        return 1;

    Platform::FileFilter f;
    f.title = ResText(350);
    f.filter = ResText(351);
    const QString path = Platform::Dialogs::GetOpenFileName(f);
    if (path.isEmpty())
        return 1;

    if (!FileReads::ReadOrSay([&] { return PosiFile::ReadPosiFile(path); }, 484, MsgIcon::Critical))
        return 1;
    // The file's mode flag must equal the current PrgModeFlag; a file of the other mode is refused
    // with messages 330 and 331.
    if (p.FilePrgMode != app.PrgModeFlag) {
        MsgBox(ResLines({330, 331}), MsgButtons::Ok, MsgIcon::Critical);
        return 1;
    }

    // GetCommonPosiRange returns 0 when the grid and the file share a range. The dialog is still
    // shown without one, marked by SetNoCommonRange.
    const bool common = PosiTables::GetCommonPosiRange() == 0;
    {
        VerifyRangeDialog dlg;
        if (!common)
            dlg.SetNoCommonRange();
        Platform::Dialogs::ExecModal(dlg);
    }
    // The dialog reports Cancel through SelectCancelFlag; it is reset here, so the next flow does
    // not see it.
    if (app.SelectCancelFlag) {
        app.SelectCancelFlag = false;
        return 1;
    }
    // With nothing in common there is nothing to compare.
    if (!common)
        return 1;
    compareAndShow(ResText(352) + path + ResText(353));
    return 0;
}

int VerifyPositionsWithCt()
{
    AppState &app = App();
    FlagsBack flagsBack;
    {
        PositionRangeDialog dlg;
        Platform::Dialogs::ExecModal(dlg);
    }
    if (app.SelectCancelFlag) {
        app.SelectCancelFlag = false;
        return 1;
    }
    app.ComCancelFlag = false;
    if (PosiCheck::CheckGridPositions() != 0)
        return 1;
    if (!Online::GoOnlineOnDemand())
        return 1;
    // Cleared once more after going online, so the read starts with no cancel pending.
    app.ComCancelFlag = false;
    // 0 is a good read. 2 gets message 440 here and releases the port. Any other result returns
    // without closing the port.
    switch (PosiTransfer::ReadPosidataFromCt()) {
    case 0:
        break;
    case 2:
        MsgBox(ResText(440), MsgButtons::Ok, MsgIcon::Information);
        Comm::CmdHost::ClosePortIfFree();
        return 1;
    default:
        return 1;   // reported by the read
    }
    Comm::CmdHost::ClosePortIfFree();
    compareAndShow(ResText(354));
    return 0;
}

void cmdPosiVerify_Click()
{
    // kCommandsOnly keeps only the commands off for the run; the scope ends when the flow returns.
    CommandSets::BusyScope commandsOff(CommandSets::kCommandsOnly);
    if (PosiGrid::Check_flgdLineNo() == 0)
        VerifyPositionsWithFile();
}

void cmdPosiVerifyCt_Click()
{
    // The default BusyScope is used here, and the position tab is set enabled inside it before the
    // flow starts.
    CommandSets::BusyScope busy;
    CommandSets::SetPosiTabEnabled(true);
    if (PosiGrid::Check_flgdLineNo() == 0)
        VerifyPositionsWithCt();
}

} // namespace PosiVerifyFlows
