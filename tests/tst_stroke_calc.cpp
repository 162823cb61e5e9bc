// The stroke calculator: stroke and lead into pulses, the boxes' key
// filters and leave checks, and the entry into the parameter window.
#include <QtTest>

#include "core/AppState.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "support/MemoryParaFace.h"
#include "support/TestEnv.h"
#include "ui/device/StrokeCalculatorDialog.h"
#include "ui/paraedit/ParameterWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

using ParaForm::Ctl;

namespace {
// Filled in by the dialog's focus callback in inputEntersAndMovesFocus; the defaults Ctl::Count
// and -1 remain if the callback never runs.
struct Focus {
    Ctl ctl = Ctl::Count;
    int axis = -1;
};
} // namespace

// Drives StrokeCalculatorDialog through its public boxes and buttons, and ParameterWindow through
// its calculate command. Each slot builds its own dialog.
class TestStrokeCalc : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv::Scope> env;

private slots:
    // Each test gets a fresh TestEnv::Scope. LangOffset is set after the scope is made, so every
    // test starts from 10000 whatever an earlier test left.
    void init()
    {
        env = std::make_unique<TestEnv::Scope>();
        App().LangOffset = 10000;
    }
    // Dropping the scope here means the next init never meets the previous test's environment.
    void cleanup() { env.reset(); }

    void calculates_data()
    {
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<bool>("qz42d");
        QTest::addColumn<QString>("pulses");
        // Pulses are stroke / lead × pulses per turn: 400 with optActType[0], 192 with
        // optActType[1]. For example, 25 / 6 × 400 = 1666.67, shown as 1667, while 50 / 8 × 192 =
        // 1200 comes out whole.
        QTest::newRow("25 / 6 x 400 rounds up") << "25" << "6" << false << "1667";
        QTest::newRow("50 / 8 x 192 exact") << "50" << "8" << true << "1200";
        QTest::newRow("600 / 2 x 400") << "600" << "2" << false << "120000";
        QTest::newRow("25 / 8 x 192") << "25" << "8" << true << "600";
        // No stroke: no result, the label keeps its text.
        QTest::newRow("empty stroke") << "" << "2" << false << "keep";
    }
    void calculates()
    {
        QFETCH(QString, stroke);
        QFETCH(QString, lead);
        QFETCH(bool, qz42d);
        QFETCH(QString, pulses);
        // There is no face and no focus callback; the calculation needs neither.
        StrokeCalculatorDialog dlg(nullptr, {});
        // The label is preset so that a row that yields no result shows up as an unchanged "keep".
        dlg.lblStrokePulse->setText(QStringLiteral("keep"));
        dlg.txtStrokeLength->setText(stroke);
        dlg.txtLead->setText(lead);
        // The qz42d column picks the second actuator choice, the first one otherwise.
        dlg.optActType[qz42d ? 1 : 0]->setChecked(true);
        dlg.cmdCulStrokePulse->click();
        QCOMPARE(dlg.lblStrokePulse->text(), pulses);
    }

    // Typed keys: digits only, three in the stroke box, one in the lead box,
    // so a lead of 12 loses its second digit; Enter moves on.
    void keyFilters()
    {
        StrokeCalculatorDialog dlg(nullptr, {});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.txtStrokeLength->setFocus();
        // The letter, the minus and the dot are dropped and the digits 2, 5 and 0 kept. The 9
        // would be a fourth digit, one more than the stroke box takes.
        QTest::keyClicks(dlg.txtStrokeLength, QStringLiteral("2a-5.09"));
        QCOMPARE(dlg.txtStrokeLength->text(), QStringLiteral("250"));
        // Return in the stroke box passes focus on to the lead box.
        QTest::keyClick(dlg.txtStrokeLength, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dlg.txtLead);
        QTest::keyClicks(dlg.txtLead, QStringLiteral("12"));
        QCOMPARE(dlg.txtLead->text(), QStringLiteral("1"));
        QTest::keyClick(dlg.txtLead, Qt::Key_Backspace);
        QTest::keyClicks(dlg.txtLead, QStringLiteral("8"));
        QTest::keyClick(dlg.txtLead, Qt::Key_Return);
        // Return in the lead box reaches the calculate button, but the next line shows it does not
        // run the calculation.
        QCOMPARE(QApplication::focusWidget(), dlg.cmdCulStrokePulse);
        QCOMPARE(dlg.lblStrokePulse->text(), QString()); // Enter does not press it
    }

    // The lead box keeps 2 and 8 and empties 4 or an empty text. The stroke box keeps anything up
    // to 600, including nothing, and empties 601.
    void leaveChecks_data()
    {
        QTest::addColumn<bool>("leadBox");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("emptied"); // with a beep
        QTest::newRow("lead 4") << true << "4" << true;
        QTest::newRow("lead 2") << true << "2" << false;
        QTest::newRow("lead 8") << true << "8" << false;
        QTest::newRow("lead empty") << true << "" << true;
        QTest::newRow("stroke 600") << false << "600" << false;
        QTest::newRow("stroke 601") << false << "601" << true;
        QTest::newRow("stroke empty") << false << "" << false;
    }
    void leaveChecks()
    {
        QFETCH(bool, leadBox);
        QFETCH(QString, text);
        QFETCH(bool, emptied);
        StrokeCalculatorDialog dlg(nullptr, {});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // The row decides which box gets the text; the other box stays empty.
        QLineEdit *box = leadBox ? dlg.txtLead : dlg.txtStrokeLength;
        box->setFocus();
        box->setText(text);
        // Moving focus to another widget of the same dialog is what runs the box's leave check.
        dlg.cmdInputStroke->setFocus(); // leaves the box inside the dialog
        QCOMPARE(box->text(), emptied ? QString() : text);
        // A box that is emptied also beeps once; a kept text never beeps.
        QCOMPARE(dlg.BeepCount(), emptied ? 1 : 0);
    }

    // The focus passing through every box and choice, with values the leave
    // checks pass, changes no box, no choice and no result, beeps not, and
    // Input enters the result shown.
    void focusThroughEveryBoxChangesNothing_data()
    {
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<bool>("qz42d");
        QTest::addColumn<int>("target");
        QTest::newRow("25 / 6") << "25" << "6" << false << 0;
        QTest::newRow("600 / 2") << "600" << "2" << false << 3;
        QTest::newRow("0 / 8, QZ-42D") << "0" << "8" << true << 1;
        QTest::newRow("100 / 8, QZ-42D") << "100" << "8" << true << 2;
    }
    void focusThroughEveryBoxChangesNothing()
    {
        QFETCH(QString, stroke);
        QFETCH(QString, lead);
        QFETCH(bool, qz42d);
        QFETCH(int, target);
        MemoryParaFace face;
        StrokeCalculatorDialog dlg(&face, {});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.txtStrokeLength->setFocus();
        // The values are typed rather than set, so they go through the key filters as a user's
        // would.
        QTest::keyClicks(dlg.txtStrokeLength, stroke);
        QTest::keyClick(dlg.txtStrokeLength, Qt::Key_Return);
        QTest::keyClicks(dlg.txtLead, lead);
        // click() rather than setChecked() makes the choice the way a user does, with whatever the
        // click handlers do.
        dlg.optActType[qz42d ? 1 : 0]->click();
        dlg.optInputTarget[size_t(target)]->click();
        dlg.cmdCulStrokePulse->click();
        // The snapshot takes both boxes, the result label and each radio button's state, so any
        // change the focus moves cause shows up as a difference.
        auto shown = [&dlg] {
            QStringList s{dlg.txtStrokeLength->text(), dlg.txtLead->text(), dlg.lblStrokePulse->text()};
            for (QRadioButton *o : dlg.optActType)
                s << QString::number(o->isChecked());
            for (QRadioButton *o : dlg.optInputTarget)
                s << QString::number(o->isChecked());
            return s;
        };
        const QStringList before = shown();

        QSet<QWidget *> visited;
        // TabFocusReason makes the start look like keyboard navigation.
        dlg.txtStrokeLength->setFocus(Qt::TabFocusReason);
        for (int round = 0; round < 2; ++round) {
            // Twelve Tab presses per round, with the widget holding focus recorded before each
            // press.
            for (int i = 0; i < 12; ++i) {
                visited << QApplication::focusWidget();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            // Mouse focus is then put on the lead box, the stroke box and the calculate button in
            // turn, so the leave checks also run on focus changes that do not come from Tab.
            for (QWidget *box : {static_cast<QWidget *>(dlg.txtLead), static_cast<QWidget *>(dlg.txtStrokeLength),
                                 static_cast<QWidget *>(dlg.cmdCulStrokePulse)}) {
                box->setFocus(Qt::MouseFocusReason);
                // The events are processed so that each focus change, and its leave check, is
                // handled before the next one.
                QCoreApplication::processEvents();
            }
        }
        // Tab has to have reached both boxes, or the loop would not have exercised their leave
        // checks.
        QVERIFY(visited.contains(dlg.txtStrokeLength) && visited.contains(dlg.txtLead));
        QCOMPARE(shown(), before);
        QCOMPARE(dlg.BeepCount(), 0);
        dlg.cmdInputStroke->click();
        // before[2] is the result label's text; Input writes it to the stroke box of the chosen
        // axis.
        QCOMPARE(face.Text(Ctl::txtAxisStroke, target), before[2]);
    }

    void inputEntersAndMovesFocus()
    {
        MemoryParaFace face;
        Focus focus;
        // The callback stands in for the window's focus move and records where the dialog asks
        // focus to go.
        StrokeCalculatorDialog dlg(&face, [&](Ctl c, int a) { focus = {c, a}; });
        dlg.txtStrokeLength->setText(QStringLiteral("25"));
        dlg.txtLead->setText(QStringLiteral("6"));
        dlg.cmdCulStrokePulse->click();
        dlg.optInputTarget[1]->setChecked(true);
        dlg.cmdInputStroke->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // 25 / 6 × 400 gives 1667, as in calculates, and it lands only on the chosen axis 1.
        QCOMPARE(face.Text(Ctl::txtAxisStroke, 1), QStringLiteral("1667"));
        QCOMPARE(face.Text(Ctl::txtAxisStroke, 0), QString());
        // With target axis 1, the callback gets the lead box and axis 2.
        QCOMPARE(int(focus.ctl), int(Ctl::txtAxisLead));
        QCOMPARE(focus.axis, 2);
    }

    // Without a calculation the label is still empty; Input accepts anyway and overwrites the
    // stored 999 with that empty text.
    void inputBeforeCalculateWritesEmpty()
    {
        MemoryParaFace face;
        face.SetText(Ctl::txtAxisStroke, 3, QStringLiteral("999"));
        StrokeCalculatorDialog dlg(&face, {});
        dlg.optInputTarget[3]->setChecked(true);
        dlg.cmdInputStroke->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(face.Text(Ctl::txtAxisStroke, 3), QString());
    }

    void inputAfterInvalidityStays()
    {
        MemoryParaFace face;
        face.SetText(Ctl::txtAxisStroke, 0, QStringLiteral("999"));
        StrokeCalculatorDialog dlg(&face, {});
        dlg.show();
        // A stroke with no lead: the calculation puts resource text 1315 in the label instead of a
        // number.
        dlg.txtStrokeLength->setText(QStringLiteral("100"));
        dlg.cmdCulStrokePulse->click();
        QCOMPARE(dlg.lblStrokePulse->text(), Platform::ResText(1315));
        // With that text shown, Input leaves the dialog open and the face untouched.
        dlg.cmdInputStroke->click();
        QVERIFY(dlg.isVisible());
        QCOMPARE(face.Text(Ctl::txtAxisStroke, 0), QStringLiteral("999"));
    }

    // The parameter window's command: the calculator's result lands in the
    // window's (hidden) pulse box of the chosen axis.
    void fromParameterWindow()
    {
        ParameterWindow window;
        // The handler takes the user's place in the modal dialog that the command opens, then
        // returns the dialog's result to the window.
        Platform::Dialogs::PushModalHandler([](QDialog &d) {
            auto &dlg = static_cast<StrokeCalculatorDialog &>(d);
            dlg.txtStrokeLength->setText(QStringLiteral("50"));
            dlg.txtLead->setText(QStringLiteral("8"));
            // The second actuator choice with 50 / 8 gives 50 / 8 × 192 = 1200.
            dlg.optActType[1]->setChecked(true);
            dlg.cmdCulStrokePulse->click();
            dlg.optInputTarget[2]->setChecked(true);
            dlg.cmdInputStroke->click();
            return dlg.result();
        });
        window.cmdCalculate_Click();
        // Target 2 was chosen, so the window's stroke box of axis 2 holds the 1200.
        QCOMPARE(window.Text(Ctl::txtAxisStroke, 2), QStringLiteral("1200"));
    }
};

QTEST_MAIN(TestStrokeCalc)
#include "tst_stroke_calc.moc"
