/*
 * Shows the caller's text with Yes, No and Cancel: Cancel keeps the window, No lets it close
 * unsaved, and Yes lets it close only when save succeeds.
 */
#include "ui/common/CloseQuestion.h"

#include "platform/Dialogs.h"

bool CloseQuestion::AskToSaveChanges(const QString &text, const std::function<bool()> &save)
{
    using Platform::MsgAnswer;
    const MsgAnswer a = Platform::Dialogs::MsgBox(text, Platform::MsgButtons::YesNoCancel,
                                                  Platform::MsgIcon::Question);
    if (a == MsgAnswer::Cancel)
        return false;
    if (a == MsgAnswer::No)
        return true;
    // Closes only once the changes are kept.
    return save();
}
