// The position-range dialogs: their checks, key rules and results.
#include "core/AppState.h"
#include "platform/Dialogs.h"
#include "posi/PosiTables.h"
#include "ui/posi/PositionRangeDialogs.h"
#include "support/TestEnv.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <QApplication>

using namespace PosiRange;

// Covers the range rules twice: once by calling CheckPositionRange, CheckVerifyRange and FilterKey
// directly, and once through the three dialogs by clicks, key presses and scripted modal handlers.
// init runs before every test function, so values that a test writes into App() and Posi() start
// afresh in the next one.
class TestPosiRange : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv::Scope> env;

    // Plays the user: types each (start, end) pair and presses OK, until the
    // dialog closes or the pairs run out (then Cancel).
    static void script(QList<QPair<QString, QString>> tries)
    {
        // The pairs are captured by value because the handler runs later, after script has
        // returned and the caller's list is gone.
        Platform::Dialogs::PushModalHandler([tries](QDialog &d) {
            // The cast only holds for dialogs derived from PositionRangeDialogBase; every test
            // that calls script then runs one of the three range dialogs.
            auto &dlg = static_cast<PositionRangeDialogBase &>(d);
            for (const auto &t : tries) {
                dlg.txtStartPosiNo->setText(t.first);
                dlg.txtEndPosiNo->setText(t.second);
                dlg.cmdSelectPosiOk->click();
                // A refused pair leaves the result short of Accepted, so the loop goes on to the
                // next pair. In dialog3_refusesThenAccepts the first three pairs are refused and
                // the fourth, 12..20, ends the loop.
                if (dlg.result() == QDialog::Accepted)
                    return int(QDialog::Accepted);
            }
            // Reached when every pair was refused, or at once when the list is empty, as in
            // closeBoxAndCancel.
            dlg.cmdSelectPosiCancel->click();
            return dlg.result();
        });
    }
    static int count1610()
    {
        // ShownTexts covers the whole test since init, so the expected counts include every
        // refused try in that test.
        return int(Platform::Dialogs::ShownTexts().count(QStringLiteral("Invalid value in Position No.")));
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv::Scope>();
        App().LangOffset = 10000;
        ResetPosiState();
    }

    void check3_data()
    {
        // Rows use the grid 10..40. With newData the grid bounds no longer apply; only 1..999 and
        // the order are checked. So "new 0..10" fails because 0 is below 1, and "new 1..1000"
        // fails because 1000 is above 999.
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("e");
        QTest::addColumn<bool>("newData");
        QTest::addColumn<bool>("ok");
        // grid 10..40
        QTest::newRow("inside") << 12 << 20 << false << true;
        QTest::newRow("whole grid") << 10 << 40 << false << true;
        QTest::newRow("start below") << 5 << 20 << false << false;
        QTest::newRow("end above") << 12 << 45 << false << false;
        QTest::newRow("reversed") << 30 << 20 << false << false;
        QTest::newRow("new 1..999") << 1 << 999 << true << true;
        QTest::newRow("new 0..10") << 0 << 10 << true << false;
        QTest::newRow("new 1..1000") << 1 << 1000 << true << false;
        QTest::newRow("new reversed") << 9 << 5 << true << false;
    }
    void check3()
    {
        QFETCH(int, s); QFETCH(int, e); QFETCH(bool, newData); QFETCH(bool, ok);
        QCOMPARE(CheckPositionRange(s, e, 10, 40, newData), ok);
    }

    void check4_data()
    {
        // Unlike the three-dialog check, the answer has three values. Leaving the common range
        // gives Refuse, while a reversed pair gives Ignore. dialog4 shows what Ignore means: no
        // message and the dialog stays open.
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("e");
        QTest::addColumn<int>("verdict");
        // common range 10..20
        QTest::newRow("inside") << 12 << 18 << int(Verdict::Accept);
        QTest::newRow("below") << 9 << 18 << int(Verdict::Refuse);
        QTest::newRow("above") << 12 << 21 << int(Verdict::Refuse);
        QTest::newRow("reversed does nothing") << 18 << 12 << int(Verdict::Ignore);
    }
    void check4()
    {
        QFETCH(int, s); QFETCH(int, e); QFETCH(int, verdict);
        QCOMPARE(int(CheckVerifyRange(s, e, 10, 20)), verdict);
    }

    // The focus passing through the boxes and choices of each range dialog
    // changes nothing: OK takes the range the dialog came with.
    void focusThroughEveryBoxChangesNothing_data()
    {
        QTest::addColumn<int>("dialog");   // 0 position range, 1 transfer range, 2 verify range
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("position range 1..999") << 0 << 1 << 999;
        QTest::newRow("position range 7..12") << 0 << 7 << 12;
        QTest::newRow("transfer range 3..999") << 1 << 3 << 999;
        QTest::newRow("verify range 2..998") << 2 << 2 << 998;
    }
    // Display range, common range and file bounds are all set, so whichever dialog is built, its
    // boxes open on start..end. Then the focus is moved around and the test checks that the texts,
    // the result and PosiNoStart/PosiNoEnd come out unchanged.
    void focusThroughEveryBoxChangesNothing()
    {
        QFETCH(int, dialog);
        QFETCH(int, start);
        QFETCH(int, end);
        App().DispNoStart = start;
        App().DispNoEnd = end;
        Posi().CommonNoStart = start;
        Posi().CommonNoEnd = end;
        Posi().FileFirstPosiNo = 1;
        Posi().FileLastPosiNo = 999;
        // The three dialogs share the boxes and buttons through the base class, so one pointer
        // serves every row.
        std::unique_ptr<PositionRangeDialogBase> dlg;
        if (dialog == 0)
            dlg = std::make_unique<PositionRangeDialog>();
        else if (dialog == 1)
            dlg = std::make_unique<TransferRangeDialog>();
        else
            dlg = std::make_unique<VerifyRangeDialog>();
        dlg->show();
        dlg->activateWindow();
        // Key clicks and focus changes need an active window; the test fails here if the window
        // never becomes active.
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        dlg->txtStartPosiNo->setFocus(Qt::TabFocusReason);
        // Each Tab is sent to whichever widget has the focus at that moment, so the presses follow
        // the dialog's tab order.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (QWidget *w : {static_cast<QWidget *>(dlg->txtEndPosiNo), static_cast<QWidget *>(dlg->txtStartPosiNo),
                           static_cast<QWidget *>(dlg->cmdSelectPosiOk)}) {
            w->setFocus(Qt::MouseFocusReason);
            // Delivers the focus-out and focus-in events before the next widget takes the focus,
            // so a check done on leaving a box would run here.
            QCoreApplication::processEvents();
        }
        QCOMPARE(dlg->txtStartPosiNo->text(), QString::number(start));
        QCOMPARE(dlg->txtEndPosiNo->text(), QString::number(end));
        dlg->cmdSelectPosiOk->click();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        // An empty list means no message box appeared at any point, including while the focus left
        // the boxes.
        QCOMPARE(Platform::Dialogs::ShownTexts(), QStringList{});
        QCOMPARE(App().PosiNoStart, start);
        QCOMPARE(App().PosiNoEnd, end);
    }

    void keyRules_data()
    {
        // FilterKey decides from the key, the box text and whether text is selected. A box holds
        // at most three digits: with "123" and no selection, a fourth digit is swallowed. With a
        // selection it passes, because it replaces the selected text. Editing, navigation and
        // Escape keys pass even when the box is full.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<int>("action");
        QTest::newRow("digit") << int(Qt::Key_5) << "12" << false << int(KeyAction::Pass);
        QTest::newRow("fourth digit") << int(Qt::Key_4) << "123" << false << int(KeyAction::Swallow);
        QTest::newRow("fourth digit, selected") << int(Qt::Key_4) << "123" << true << int(KeyAction::Pass);
        QTest::newRow("backspace when full") << int(Qt::Key_Backspace) << "123" << false << int(KeyAction::Pass);
        QTest::newRow("enter") << int(Qt::Key_Return) << "123" << false << int(KeyAction::NextFocus);
        QTest::newRow("letter") << int(Qt::Key_A) << "" << false << int(KeyAction::Swallow);
        QTest::newRow("minus") << int(Qt::Key_Minus) << "1" << false << int(KeyAction::Swallow);
        QTest::newRow("tab when full") << int(Qt::Key_Tab) << "123" << false << int(KeyAction::Pass);
        QTest::newRow("back-tab when full") << int(Qt::Key_Backtab) << "123" << false << int(KeyAction::Pass);
        QTest::newRow("escape") << int(Qt::Key_Escape) << "12" << false << int(KeyAction::Pass);
        QTest::newRow("escape when full") << int(Qt::Key_Escape) << "123" << false << int(KeyAction::Pass);
    }
    void keyRules()
    {
        QFETCH(int, key); QFETCH(QString, text); QFETCH(bool, selection); QFETCH(int, action);
        QCOMPARE(int(FilterKey(key, text, selection)), action);
    }

    // Applies the same rules through real key events. The box opens as "123" from DispNoStart.
    void keysTypedIntoTheBox()
    {
        App().DispNoStart = 123;
        PositionRangeDialog dlg;
        QLineEdit *box = dlg.txtStartPosiNo;
        // Without a selection the full-box rule applies, so '4' is swallowed, and 'X' is swallowed
        // as a letter. After selectAll, '7' replaces the text and 'A' is dropped, leaving "7".
        box->deselect();
        box->setCursorPosition(3);
        QTest::keyClick(box, Qt::Key_4);
        QTest::keyClick(box, Qt::Key_X);
        QCOMPARE(box->text(), QStringLiteral("123"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_7);
        QTest::keyClick(box, Qt::Key_A);
        QCOMPARE(box->text(), QStringLiteral("7"));
    }

    // Real key presses on the shown dialog: Tab leaves a full box, Return
    // walks start, end, OK and then presses OK; Esc cancels.
    void keysOnTheShownDialog()
    {
        // Both values have three digits, so each box is full; Tab and Backtab must still move the
        // focus.
        App().DispNoStart = 100;
        App().DispNoEnd = 200;
        {
            PositionRangeDialog dlg;
            dlg.show();
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            dlg.txtStartPosiNo->setFocus();
            dlg.txtStartPosiNo->deselect();
            QTest::keyClick(dlg.txtStartPosiNo, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), dlg.txtEndPosiNo);
            QTest::keyClick(dlg.txtEndPosiNo, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), dlg.txtStartPosiNo);
            // Return gives NextFocus in the boxes: start goes to end, and end goes to OK, and the
            // dialog stays open. Only Return on the OK button presses it.
            QTest::keyClick(dlg.txtStartPosiNo, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), dlg.txtEndPosiNo);
            QTest::keyClick(dlg.txtEndPosiNo, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), dlg.cmdSelectPosiOk);
            QVERIFY(dlg.isVisible());
            QTest::keyClick(dlg.cmdSelectPosiOk, Qt::Key_Return);
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QCOMPARE(App().PosiNoStart, 100);
            QCOMPARE(App().PosiNoEnd, 200);
        }
        {
            PositionRangeDialog dlg;
            dlg.show();
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            dlg.txtEndPosiNo->setFocus();
            dlg.txtEndPosiNo->deselect();
            // Escape passes through the filter to the dialog, which rejects it and sets
            // SelectCancelFlag.
            QTest::keyClick(dlg.txtEndPosiNo, Qt::Key_Escape);
            QVERIFY(!dlg.isVisible());
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            QVERIFY(App().SelectCancelFlag);
        }
    }

    void dialog3_refusesThenAccepts()
    {
        // Tries 5..20 (start below the grid), 12..45 (end above), 30..20 (reversed) and then
        // 12..20. Each refusal shows the text once, hence 3. Only PosiNo is set, and the grid
        // range in DispNoStart is kept.
        App().DispNoStart = 10;
        App().DispNoEnd = 40;
        script({{"5", "20"}, {"12", "45"}, {"30", "20"}, {"12", "20"}});
        PositionRangeDialog dlg;
        QCOMPARE(dlg.txtStartPosiNo->text(), QStringLiteral("10"));
        QCOMPARE(Platform::Dialogs::ExecModal(dlg), int(QDialog::Accepted));
        QCOMPARE(count1610(), 3);
        QCOMPARE(App().PosiNoStart, 12);
        QCOMPARE(App().PosiNoEnd, 20);
        QVERIFY(!App().SelectCancelFlag);
        QCOMPARE(App().DispNoStart, 10);
    }

    void dialog3_newDataSetsGridRange()
    {
        // With NewRangeFlag the grid bounds are not used. 0..10 is refused once, and 1..999 is
        // accepted. The end is written into both DispNoEnd and PosiNoEnd, so new data also sets
        // the grid range.
        Posi().NewRangeFlag = true;
        App().DispNoStart = 1;
        App().DispNoEnd = 15;
        script({{"0", "10"}, {"1", "999"}});
        PositionRangeDialog dlg;
        QCOMPARE(Platform::Dialogs::ExecModal(dlg), int(QDialog::Accepted));
        QCOMPARE(count1610(), 1);
        QCOMPARE(App().DispNoStart, 1);
        QCOMPARE(App().DispNoEnd, 999);
        QCOMPARE(App().PosiNoEnd, 999);
    }

    void closeBoxAndCancel()
    {
        {
            // Closing the window counts as a cancel: SelectCancelFlag turns from false to true.
            PositionRangeDialog dlg;
            QVERIFY(!App().SelectCancelFlag);
            dlg.show();
            dlg.close();
            QVERIFY(App().SelectCancelFlag);
        }
        // Preset so the test can tell that a cancelled transfer dialog leaves PosiNoStart as it
        // was.
        App().PosiNoStart = 3;
        script({});   // Cancel at once
        TransferRangeDialog dlg2;
        QCOMPARE(Platform::Dialogs::ExecModal(dlg2), int(QDialog::Rejected));
        QVERIFY(App().SelectCancelFlag);
        QCOMPARE(App().PosiNoStart, 3);
    }

    void dialog2()
    {
        // With a display range of 0..0 the transfer dialog opens on 1..15. Choosing the first
        // option disables the start box, and the "0" typed into it is ignored: OK gives 1..999.
        App().DispNoStart = 0;
        App().DispNoEnd = 0;
        TransferRangeDialog dlg;
        QCOMPARE(dlg.txtStartPosiNo->text(), QStringLiteral("1"));
        QCOMPARE(dlg.txtEndPosiNo->text(), QStringLiteral("15"));
        dlg.optSelectPosiNo[0]->click();
        QVERIFY(!dlg.txtStartPosiNo->isEnabled());
        dlg.txtStartPosiNo->setText(QStringLiteral("0"));
        dlg.cmdSelectPosiOk->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(App().PosiNoStart, 1);
        QCOMPARE(App().PosiNoEnd, 999);

        App().DispNoStart = 10;   // the grid does not limit this dialog
        App().DispNoEnd = 20;
        // The tries 0..5, 20..10 and an empty start are refused, three texts in all, and 500..999
        // is accepted, although it lies outside the grid's 10..20.
        script({{"0", "5"}, {"20", "10"}, {"", "5"}, {"500", "999"}});
        TransferRangeDialog dlg2;
        QCOMPARE(dlg2.txtStartPosiNo->text(), QStringLiteral("10"));
        QCOMPARE(Platform::Dialogs::ExecModal(dlg2), int(QDialog::Accepted));
        QCOMPARE(count1610(), 3);
        QCOMPARE(App().PosiNoStart, 500);
    }

    void dialog4()
    {
        // The verify dialog opens on the common range, 10..20. The reversed pair 18..12 leaves the
        // result at 0 with no message, and then 12..18 is accepted.
        Posi().CommonNoStart = 10;
        Posi().CommonNoEnd = 20;
        App().PosiNoStart = 1;
        VerifyRangeDialog dlg;
        QCOMPARE(dlg.txtStartPosiNo->text(), QStringLiteral("10"));
        dlg.txtStartPosiNo->setText(QStringLiteral("18"));
        dlg.txtEndPosiNo->setText(QStringLiteral("12"));
        dlg.cmdSelectPosiOk->click();           // reversed: nothing happens
        QCOMPARE(dlg.result(), 0);
        QCOMPARE(count1610(), 0);
        dlg.txtStartPosiNo->setText(QStringLiteral("12"));
        dlg.txtEndPosiNo->setText(QStringLiteral("18"));
        dlg.cmdSelectPosiOk->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(App().PosiNoStart, 12);

        App().PosiNoStart = 1;
        VerifyRangeDialog none;
        // With no common range, OK accepts without writing PosiNoStart, which stays at 1.
        none.SetNoCommonRange();
        none.cmdSelectPosiOk->click();
        QCOMPARE(none.result(), int(QDialog::Accepted));
        QCOMPARE(App().PosiNoStart, 1);
    }
};

QTEST_MAIN(TestPosiRange)
#include "tst_posirange.moc"
