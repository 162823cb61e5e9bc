/*
 * Returns the kept state of the program's modules to its starting form in one call, by running
 * each module's own reset function in turn; the function keeps no state of its own.
 */
#include "app/StateReset.h"

#include "app/HelpViewer.h"
#include "app/Options.h"
#include "core/AppState.h"
#include "core/ItemFile.h"
#include "core/ModuleHelp.h"
#include "print/PrintGrpSm.h"
#include "grpsm/GrpSmTables.h"
#include "link/AxisBlockWrites.h"
#include "link/CommandState.h"
#include "link/Engine.h"
#include "link/ErrorList.h"
#include "link/Indicators.h"
#include "link/Queues.h"
#include "link/SysParaBlocks.h"
#include "link/Versions.h"
#include "paradata/DevSetting.h"
#include "paradata/ParadataState.h"
#include "paradata/StdPara.h"
#include "posi/PosiGrid.h"
#include "posi/PosiTables.h"
#include "print/PrintFrame.h"
#include "prog/CommandList.h"
#include "prog/ProgVerify.h"
#include "ui/online/GoOnline.h"

namespace StateReset {

// Each reset runs once, in the order listed; a module whose state this function should also clear
// needs its own call added here.
void ResetAllModuleState()
{
    ResetAppState();
    // Clears the per-file load counts, so TimesLoaded counts from zero again after this call.
    ItemFile::ResetItemFileState();
    ModuleHelp::ResetHelpState();
    HelpViewer::ResetViewer();
    SysInfo::ResetTool();
    Options::ResetHooks();
    ResetParadataState();
    StdPara::ResetStdParaState();
    ResetDevSettingFlags();
    ResetPosiState();
    PosiGrid::ResetGrid();
    CommandList::ResetCommandList();
    ProgVerify::ResetVerification();
    GrpSm::ResetGrpSmTables();
    GrpSmPrint::ResetHanded();
    Print::ResetPrintState();
    Comm::ResetQueueState();
    Comm::ResetLinkState();
    Comm::ResetCommandState();
    Comm::ResetBlockWriteState();
    Comm::ResetSysParaState();
    Comm::ResetVersionState();
    ErrorList::ResetErrorListState();
    Indicators::ResetIndicatorState();
    Online::ResetOnlineState();
}

} // namespace StateReset
