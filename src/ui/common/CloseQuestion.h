#pragma once
// A window that may hold work kept nowhere else asks before it closes. The
// main window's exit asks every such window first and closes none of them
// until all have agreed, so a Cancel anywhere leaves every window and its
// edits as they were; a window that has agreed then closes without asking
// again.
#include <QString>

#include <functional>

class CloseQuestion {
public:
    // Asks when the window needs to (and saves when the user wants it);
    // true when the window may close. The answer holds for its next close.
    bool AgreeToClose()
    {
        m_agreed = AskToClose();
        return m_agreed;
    }
    // A window asked later said Cancel: the next close asks again.
    void ForgetAgreement() { m_agreed = false; }

    // The question of a window holding changes, as the program window asks
    // it: `text` with Yes, No and Cancel. Yes runs `save` (true when the
    // changes are now kept); true when the window may close.
    static bool AskToSaveChanges(const QString &text, const std::function<bool()> &save);

protected:
    ~CloseQuestion() = default;
    // The window's own question; true = it may close.
    virtual bool AskToClose() = 0;
    // For the window's close event: the agreement given at exit, else the
    // question now.
    bool MayClose()
    {
        if (m_agreed) {
            m_agreed = false;
            return true;
        }
        return AskToClose();
    }

private:
    bool m_agreed = false;
};
