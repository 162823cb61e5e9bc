/*
 * Builds the simulated-controller world a test runs in. The constructor clears the shared state,
 * installs the online commands on the simulator, attaches it to port 1 and starts the link. The
 * destructor undoes this.
 */
#include "support/SimOnlineFixture.h"

#include "core/AppState.h"
#include "link/Engine.h"
#include "link/SysParaBlocks.h"
#include "link/Versions.h"
#include "paradata/DevSetting.h"
#include "paradata/ParadataState.h"
#include "ui/online/GoOnline.h"

namespace SimOnline {

Fixture::Fixture(bool pcMatches)
{
    App().LangOffset = 10000;
    Comm::ResetVersionState();
    Comm::ResetSysParaState();
    ResetParadataState();
    ResetDevSettingFlags();
    Online::ResetOnlineState();
    InstallOnlineCommands(sim);
    sim.attach(1);
    App().PortNo = 1;
    App().PortOccupy = false;
    // A default-constructed Actuator's fields are copied to all four axes. The size gets a leading
    // space, so a sizeNo of 28 becomes " 28".
    if (pcMatches) {
        const Actuator a;
        auto &d = Paradata().DevSetting;
        for (size_t i = 0; i < 4; ++i) {
            d.DevSize[i] = QStringLiteral(" ") + QString::number(a.sizeNo);
            d.DevSpeed[i] = QString(QLatin1Char(a.speed));
            d.DevStroke[i] = a.stroke;
            d.DevLead[i] = int16_t(a.lead);
            d.DevPPR[i] = a.ppr;
            Paradata().MaxPulse[i] = a.maxPulse;
        }
    }
    // The link starts last, so it sees the cleared state and the port settings made above.
    Comm::StartLink();
}

Fixture::~Fixture()
{
    // The destructor body runs before the members are destroyed, so the link is stopped while the
    // simulator still exists.
    Comm::StopLink();
    qunsetenv("REZ4_PORT1");
}

} // namespace SimOnline
