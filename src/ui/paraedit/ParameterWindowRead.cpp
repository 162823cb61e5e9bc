/*
 * Reads the parameter set from the controller into the parameter window while every window's
 * commands are disabled. ReadParametersIntoWindow sets the busy flag around readWithDialogue, then
 * closes the port and re-enables commands. The position tab and menu are then set from the
 * resulting offline and program-mode flags. The dialogue offers to save unsaved parameters, goes
 * online, reads the axis configuration and settles any actuator mismatch before the parameters are
 * read and shown.
 */
#include "ui/paraedit/ParameterWindowRead.h"

#include "core/AppState.h"
#include "core/Shell.h"
#include "link/AxisConfig.h"
#include "core/CommandSets.h"
#include "link/Engine.h"
#include "ui/online/GoOnline.h"
#include "link/Indicators.h"
#include "link/ParaBlocks.h"
#include "paradata/DevSetting.h"
#include "paradata/DeviceList.h"
#include "paradata/UnitConv.h"
#include "paradata/ParaFile.h"
#include "paradata/ParadataState.h"
#include "paradata/UnitTexts.h"
#include "ui/paraedit/ParaFlows.h"
#include "ui/paraedit/ParameterWindow.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiGrid.h"
#include "ui/posi/PosiWindow.h"

namespace Online {
namespace {

using Platform::ResLines;
using Platform::ResText;
using Platform::Dialogs::MsgBox;
using Platform::MsgAnswer;
using Platform::MsgButtons;
using Platform::MsgIcon;

// True when the read may go on after the save offer: the user declined it,
// or the save ran and wrote the file. A cancelled or failed save stops the
// read, so edits not saved are not overwritten.
bool offerSave(ParameterWindow *window)
{
    // A null window, or a nonzero CheckParametersPresent, skips the question and lets the read go
    // on.
    if (!window || window->CheckParametersPresent() != 0)
        return true;
    const MsgAnswer a = MsgBox(ResText(355), MsgButtons::YesNoCancel, MsgIcon::Question);
    if (a == MsgAnswer::Cancel)
        return false;
    if (a != MsgAnswer::Yes)
        return true;
    return ParaFlows::SaveParaFile();
}

// The controller's actuators become the PC's; false (offline) on failure.
bool takeCtDevices()
{
    AppState &a = App();
    // Either failure sets OfflineFlag, which ReadParametersIntoWindow later passes to
    // SetPosiTabEnabled.
    if (Comm::ReadDeviceFromCt() != 0) {
        a.OfflineFlag = true;
        Indicators::OnlineImg_Hide();
        return false;
    }
    DeviceList::CheckDeviceKind();
    if (DevSetting::LetCtDeviceToPcDevice() != 0) {
        a.OfflineFlag = true;
        Indicators::OnlineImg_Hide();
        return false;
    }
    PosiWindow::AxisSettingChanged();
    a.OfflineFlag = false;
    Indicators::OnlineImg_Disp();
    return true;
}

void readWithDialogue(ParameterWindow *window)
{
    if (!offerSave(window))
        return;
    if (!GoOnlineOnDemand())
        return;
    if (Comm::ReadAxisConfigFromCt() != 0) {
        MsgBox(ResText(359));
        return;
    }
    if (window)
        window->MarkValidAxes();
    // A result of -1 stops with message 356. A result of 1 asks with OK/Cancel before taking the
    // controller's actuators. Any other value reads straight on.
    switch (Comm::CompareCtDeviceToPcDevice()) {
    case -1:
        MsgBox(ResText(356));
        return;
    case 1:
        if (MsgBox(ResLines({357, 358}), MsgButtons::OkCancel, MsgIcon::Question)
            == MsgAnswer::Cancel)
            return;
        if (!takeCtDevices())
            return;
        break;
    default:
        break;
    }
    // A failed read returns with no message, and the window is not redrawn.
    if (Comm::ReadParametersFromCt() != 0)
        return;
    ParaFile::LetParaFileToPara();
    if (window) {
        window->update();
        window->ShowParameters();
    }
}

} // namespace

void ReadParametersIntoWindow(ParameterWindow *window)
{
    AppState &a = App();
    a.BusyFlag = true;
    CommandSets::DisableCommandsOfAllWindows();
    readWithDialogue(window);
    // This runs after every early return in readWithDialogue, so the port is always offered for
    // closing and commands always come back.
    Comm::CloseCommPortIfFree();
    a.BusyFlag = false;
    CommandSets::EnableCommandsOfAllWindows();
    CommandSets::SetPosiTabEnabled(a.OfflineFlag);
    Shell::Get().ChangeMenuDisp(a.PrgModeFlag);
}

int ReadParametersMarkingAxes(ParameterWindow *window)
{
    // The callback is given to ReadAxisMaskAndParameters to mark the window's valid axes; with a
    // null window it does nothing.
    return ReadAxisMaskAndParameters([window] {
        if (window)
            window->MarkValidAxes();
    });
}

} // namespace Online
