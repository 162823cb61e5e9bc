/*
 * Reads a data file through a caller's function, repeating only Unreadable results with a short
 * wait, and shows one message for a refused file.
 */
#include "ui/common/FileReads.h"

#include "platform/Wait.h"

namespace FileReads {

ItemFile::ReadResult Retrying(const Read &read)
{
    ItemFile::ReadResult result = read();
    // The first read counts as the first of kTries, so there are three repeats at most.
    for (int tried = 1; tried < kTries && result.status == ItemFile::ReadResult::Status::Unreadable; ++tried) {
        Platform::WaitMs(kRetryWaitMs);
        result = read();
    }
    return result;
}

bool ReadOrSay(const Read &read, int messageId, Platform::MsgIcon icon)
{
    const ItemFile::ReadResult result = Retrying(read);
    if (result.ok())
        return true;
    Platform::Dialogs::MsgBox(result.message(messageId), Platform::MsgButtons::Ok, icon);
    return false;
}

} // namespace FileReads
