#pragma once
// The one way a window reads a data file: a file that could not be read at
// all (gone for a moment, locked by a program still writing it) is tried
// again a few times; a file that was read is judged at once, and a refused
// one is said once.
#include "core/ItemFile.h"
#include "platform/Dialogs.h"

#include <functional>

namespace FileReads {

// How often a file that cannot be read is tried, and how far apart; the
// windows' saves that are tried again use the same.
inline constexpr int kTries = 4;
inline constexpr int kRetryWaitMs = 100;

using Read = std::function<ItemFile::ReadResult()>;

// `read` until it comes to anything but Unreadable, kTries times at most.
ItemFile::ReadResult Retrying(const Read &read);

// Retrying; a refused file then gets its one message (the kind's read
// message `messageId` with the reason, or a file of another kind its own).
// True when the file was read.
bool ReadOrSay(const Read &read, int messageId, Platform::MsgIcon icon = Platform::MsgIcon::None);

} // namespace FileReads
