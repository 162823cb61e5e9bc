/*
 * Carries out the online actuator window's change-and-write. ChangeAndWrite takes the window's
 * choice and checks its standard rows, then goes online and requires resting axes. It switches the
 * communication mode, writes the new axis mask, and reads the axis configuration and parameters
 * back. It then writes the chosen actuators' standard parameters, restores the mode and reads
 * every parameter again. Only a good read-back updates the device setting and hands over to
 * RecheckPositionsAfterWrite, which checks and redraws the position grid. NotUsedOfCount turns the
 * axis count into the per-axis flags shared by the row check, the mask and AppState.
 */
#include "ui/device/DeviceWrite.h"

#include "core/AppState.h"
#include "core/Shell.h"
#include "link/AxisBlockWrites.h"
#include "link/AxisConfig.h"
#include "link/CommandFrames.h"
#include "link/CommandProcs.h"
#include "link/ParaBlocks.h"
#include "paradata/DevSetting.h"
#include "paradata/ParaFile.h"
#include "paradata/ParadataState.h"
#include "paradata/StdPara.h"
#include "paradata/UnitTexts.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "posi/PosiCheck.h"
#include "posi/PosiDevice.h"
#include "posi/PosiGrid.h"
#include "ui/online/AxesAtRest.h"
#include "ui/online/GoOnline.h"
#include "ui/online/ReadParameters.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

using Platform::ResLines;
using Platform::ResText;
using Platform::Dialogs::MsgBox;

namespace DeviceWrite {
namespace {

// The message for every failed mode, mask or configuration exchange below.
void commError() { MsgBox(ResText(377)); }

// The position window becomes the active child window; no window moves.
void activatePosiWindow()
{
    QWidget *posi = Shell::Get().PosiForm();
    // With no position window there is nothing to activate.
    if (!posi)
        return;
    // Only a window hosted in an MDI subwindow with an area is made active; otherwise nothing
    // changes.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(posi->parentWidget()))
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
}

} // namespace

std::array<bool, 4> NotUsedOfCount(int n)
{
    std::array<bool, 4> notUsed{};
    // Example: n = 2 gives {false, false, true, true}; n = 0 or 5 leaves all four false.
    if (n >= 1 && n <= 4)
        for (int a = n; a < 4; ++a)
            notUsed[size_t(a)] = true;
    return notUsed;
}

void RecheckPositionsAfterWrite()
{
    AppState &app = App();
    activatePosiWindow();
    PosiGrid::ColourAxisColumns();
    if (app.PrgModeFlag)
        PosiGrid::SizeInit_PositionGridAtPrgModeKeepingRows();
    else
        PosiGrid::SizeInit_PositionGridAtPosModeKeepingRows();
    // Two rows are the layout of an empty grid: nothing to check.
    if (PosiGrid::Grid().Rows() != 2) {
        // Every position the grid holds, not the range of an earlier
        // operation: rows left out would keep values of the old actuators.
        app.PosiNoStart = app.DispNoStart;
        app.PosiNoEnd = app.DispNoEnd;
        // Only 0 converts and refills the grid; 2 shows no message here, and any other value shows
        // 1526.
        const int rc = PosiCheck::CheckGridPositions();
        if (rc == 0) {
            // The stored positions follow the display unit: a millimetre display converts pulses
            // to millimetres, otherwise millimetres to pulses.
            if (app.DispMmUnit)
                PosiDevice::PosiPulseToMm();
            else
                PosiDevice::PosiMmToPulse();
            if (app.PrgModeFlag)
                PosiGrid::FillGridProgramMode();
            else
                PosiGrid::FillGridPositionMode();
            Shell::Get().SetStatusText(QString());
            Shell::Get().PosiEditCommandsOff();
        } else if (rc != 2) {
            MsgBox(ResText(1526));
        }
    }
    PosiGrid::DispDeviceName();
    UnitTexts::DispPulseMmRate();
    PosiGrid::ColourAxisColumns();
}

bool ChangeAndWrite(const Window &w)
{
    AppState &app = App();
    ParadataState &p = Paradata();
    // Computed once and used for the row check, the mask and AppState alike.
    const std::array<bool, 4> notUsed = NotUsedOfCount(w.axisCount);

    // The choice and its standard rows first: nothing goes to the
    // controller for actuators the standard list does not know.
    if (!w.takeChoice())
        return false;
    for (int a = 0; a < 4; ++a)
        p.DevSetting.DevQzFlag[size_t(a)] = true;
    // A nonzero result means a chosen actuator has no standard row; nothing has been sent yet, so
    // the controller is untouched.
    if (StdPara::CheckStdParaRows(notUsed) != 0)
        return false;

    if (!Online::GoOnlineOnDemand())
        return false;
    // Only 1 goes on; 0 shows 424, and any other result returns without a message here.
    switch (Online::AxesAtRest()) {
    case 1:
        break;
    case 0:
        MsgBox(ResText(424));
        return false;
    default:
        return false;
    }
    // Mode 1 is set before the mask goes out, and mode 0 again after the actuator parameters are
    // written.
    int modeNo = 1;
    if (Comm::SetCommunicationMode(0, modeNo, 0) != 0) {
        commError();
        return false;
    }

    p.KeepAxisMask = true;
    app.AxisBitMask = Comm::Frames::AxisInUseMask(notUsed);
    if (Comm::WriteAxisMaskToCt(app.AxisBitMask) != 0) {
        commError();
        Shell::Get().ProgressHide();
        return false;
    }
    // The PC's not-used flags change only after the controller has accepted the mask.
    app.AxisNotUsed = notUsed;
    if (Comm::ReadAxisConfigFromCt() != 0) {
        commError();
        Shell::Get().ProgressHide();
        return false;
    }
    // A failed read returns false without a message here.
    if (Comm::ReadParametersFromCt() != 0)
        return false;
    ParaFile::LetParaFileToPara();

    // The chosen actuators again, over whatever the read left.
    if (!w.takeChoice())
        return true;
    for (int a = 0; a < 4; ++a)
        p.DevSetting.DevQzFlag[size_t(a)] = true;
    if (StdPara::SetStandardActuatorParameters() != 0)
        return true;
    // Out-of-range standard parameters are refused before anything is written.
    if (StdPara::CheckParaRange() != 0) {
        MsgBox(ResLines({1524, 1525}));
        return true;
    }
    if (Comm::WriteActuatorParametersToCt() != 0)
        return true;
    modeNo = 0;
    if (Comm::SetCommunicationMode(0, modeNo, 0) != 0) {
        commError();
        return true;
    }

    const int readBack = Online::ReadAllParameters();
    // The progress display and the window are hidden whatever the read-back gave.
    Shell::Get().ProgressHide();
    if (w.hide)
        w.hide();
    if (readBack != 0)
        return true;

    // Only after a good read-back is the device setting taken from the parameters.
    DevSetting::LetParaToDevSetting();
    DevSetting::LetNewTypeFlag();
    PosiGrid::DispDeviceName();
    RecheckPositionsAfterWrite();
    MsgBox(ResText(1527));
    return true;
}

} // namespace DeviceWrite
