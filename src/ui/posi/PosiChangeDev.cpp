#include "ui/posi/PosiChangeDev.h"

#include "core/AppState.h"
#include "ui/common/ChoiceDialog.h"
#include "ui/device/ActuatorWindows.h"
#include "link/Indicators.h"
#include "link/Versions.h"
#include "paradata/DevSetting.h"
#include "paradata/UnitTexts.h"
#include "platform/StringTable.h"
#include "posi/PosiCheck.h"
#include "posi/PosiGrid.h"

using Platform::ResText;

namespace PosiChangeDev {
int ChangeDev()
{
    AppState &app = App();
    for (;;) {
        const int choice = Choice::SetSelectionDlg(ResText(471), ResText(41), ResText(42), ResText(43), 1, 1, 0);
        if (choice != 0 && choice != 1)
            return -1;   // Back, or the question closed without a choice
        if (choice == 0) {
            DevFlags().DevWinNoBack = false;
            if (ActuatorWindows::ShowDeviceSetting() == -2)
                return -2;
            Comm::Versions().CtAxisCount = app.AxisCount;
        } else {
            // The file routine tries a file it cannot read itself and says
            // a refusal once (message 681); a failure or a cancel asks again.
            if (ActuatorWindows::ReadParaFileForDevice() != 0)
                continue;
        }
        break;
    }

    DevSetting::LetParaToDevSettingPgFromPara();
    DevSetting::LetNewTypeFlag();
    DevSetting::SaveDevSetting();
    PosiGrid::DispDeviceName();
    PosiGrid::ColourAxisColumns();
    UnitTexts::DispPulseMmRate();

    PosiCheck::RecheckAfterSettingChange();
    if (!app.OfflineFlag)
        Indicators::SetOfflineMode();
    return 0;
}

} // namespace PosiChangeDev
