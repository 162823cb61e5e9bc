// The actuator selection lists and the actuator windows, driven as the user
// drives them.
#include "core/AppState.h"
#include "app/MainWindow.h"
#include "platform/Settings.h"
#include "paradata/ActuatorLists.h"
#include "ui/device/ActuatorWindows.h"
#include "link/Versions.h"
#include "paradata/DevSetting.h"
#include "paradata/DeviceList.h"
#include "paradata/ParadataState.h"
#include "paradata/ParaFile.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"
#include "support/Choices.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using ActLists::AxisCombos;
using Platform::ResText;

namespace {

// File order matters: " 28" first, then " 35" and "E35"; " 28H-100" twice.
const char *kDevices = "7\r\n"
                       "\" 28L-100\",2,400,1,1\r\n"
                       "\" 28L-200\",2,400,1,1\r\n"
                       "\" 28H-100\",6,400,0,1\r\n"
                       "\" 35H-150\",6,400,2,1\r\n"
                       "\"E35L-100\",2,400,1,1\r\n"
                       "\" 28H-100\",6,400,0,1\r\n"
                       "\" 35H-300\",6,400,1,99\r\n";

// Builds a QStringList from Latin-1 literals so the data rows can write expected lists briefly; an
// empty initializer gives an empty list.
QStringList texts(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *t : l)
        out << QString::fromLatin1(t);
    return out;
}

// Writes the PC's stored actuator choice for axis a into Paradata().DevSetting, the setting the
// lists are built around. init() seeds all four axes with " 28", "L", 100, so a test only sets the
// axes it varies.
void setPc(int a, const QString &size, const QString &speed, int stroke)
{
    auto &d = Paradata().DevSetting;
    d.DevSize[a] = size;
    d.DevSpeed[a] = speed;
    d.DevStroke[a] = stroke;
}

// What a window shows of one axis: its three lists (items and text) and
// its with-PG box.
QString shownAxis(const DeviceWindowBase &w, int a)
{
    // One snapshot of the axis. Comparing these strings before and after the focus passes through
    // the window shows any list rebuilt, any text retyped or any PG box changed as a difference.
    const AxisCombos c = w.Combos(a);
    return QStringLiteral("%1 %2 / %3 %4 / %5 %6 / PG shown %7 ticked %8")
        .arg(c.size.text, c.size.items.join(QLatin1Char(',')), c.speed.text, c.speed.items.join(QLatin1Char(',')),
             c.stroke.text, c.stroke.items.join(QLatin1Char(',')))
        .arg(w.chkDevPgUse[a]->isVisibleTo(&w))
        .arg(w.chkDevPgUse[a]->isChecked());
}

// A user's choice in an actuator window: an item picked from a list
// ("size", "speed", "stroke") or the with-PG box ticked ("pg").
struct Pick {
    // Index of the axis, used directly into the window's per-axis widget arrays.
    int axis;
    // Which widget: "size", "speed" or "pg"; any other text falls through to the stroke list.
    QString list;
    // Exact item text to pick; not read for "pg".
    QString item;
};

void pick(DeviceWindowBase &w, const Pick &p)
{
    // The with-PG box must be visible first, since a user cannot tick a hidden box; click()
    // toggles it and emits its signals as a user's click would.
    if (p.list == QLatin1String("pg")) {
        QVERIFY(w.chkDevPgUse[p.axis]->isVisibleTo(&w));
        w.chkDevPgUse[p.axis]->click();
        return;
    }
    QComboBox *box = p.list == QLatin1String("size")    ? w.comboDeviceSize[p.axis]
                     : p.list == QLatin1String("speed") ? w.comboDeviceSpeed[p.axis]
                                                        : w.comboDeviceStroke[p.axis];
    // Exact, case-sensitive match, so " 28" and "E35" stay distinct and the leading blank counts;
    // a missing item fails the check with the item's text.
    const int i = box->findText(p.item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(i >= 0, qPrintable(p.item));
    // Focus first, as a mouse click would give, so the window's focus-leave handling later sees
    // this list as left.
    box->setFocus(Qt::MouseFocusReason);
    // setCurrentIndex alone does not emit activated(), which Qt sends only for user interaction,
    // so it is emitted by hand to run the window's pick handling.
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// The focus passed through the whole window: Tab from the axis count
// round to it again, then a click into each list and out, nothing typed.
// The lists of the axes in use must have had the focus.
void passFocusThrough(DeviceWindowBase &w, int axes)
{
    // Every widget that held the focus during the Tab round.
    QSet<QWidget *> visited;
    // The round starts and must end at the axis count list; processEvents delivers the focus
    // events before the first Tab.
    w.comboAxisSelect->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // At most 80 Tabs, so a tab chain that never comes back to the axis count list ends instead of
    // looping.
    for (int i = 0; i < 80; ++i) {
        QWidget *f = QApplication::focusWidget();
        QVERIFY(f);
        visited << f;
        QTest::keyClick(f, Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() == w.comboAxisSelect)
            break;
    }
    // Each list of the axes in use must have been reached by Tab, either as the combo itself or as
    // its line edit, where an editable combo's focus may land. Each then gets the focus by mouse
    // and loses it to the next one, with nothing typed.
    for (int a = axes - 1; a >= 0; --a) {
        for (QComboBox *box : {w.comboDeviceStroke[a], w.comboDeviceSpeed[a], w.comboDeviceSize[a]}) {
            QVERIFY2(visited.contains(box) || visited.contains(static_cast<QWidget *>(box->lineEdit())), qPrintable(box->objectName()));
            box->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
        }
    }
    // Moving the focus back to the axis count list makes the last list clicked, axis 0's size
    // list, lose the focus too.
    w.comboAxisSelect->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

} // namespace

// Lets QList<Pick> serve as a QTest data column.
Q_DECLARE_METATYPE(Pick)

class TstDevice : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv::Scope> env;

private slots:
    void init()
    {
        // A fresh environment per test: the app folder points at it, the device list file is
        // written there from kDevices, and the global state is reset before the list is read.
        env = std::make_unique<TestEnv::Scope>();
        Platform::SetAppFolder(env->dir());
        env->writeSjis(QStringLiteral("nqzdevice.lst"), QString::fromLatin1(kDevices));
        ResetParadataState();
        ResetDevSettingFlags();
        // ReadNQzDeviceList must return 0 here; every later test relies on this list.
        QCOMPARE(DeviceList::ReadNQzDeviceList(), 0);
        for (int a = 0; a < 4; ++a)
            setPc(a, QStringLiteral(" 28"), QStringLiteral("L"), 100);
    }
    // Releasing the environment after each test keeps one test's files and folder from reaching
    // the next.
    void cleanup() { env.reset(); }

    // ---- the lists

    void lists_data()
    {
        QTest::addColumn<QString>("pcSize");
        QTest::addColumn<QString>("pcSpeed");
        QTest::addColumn<int>("pcStroke");
        QTest::addColumn<QString>("sizeText");   // the size list's text before the rebuild
        QTest::addColumn<QString>("strokeText"); // the stroke list's text before the rebuild
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QStringList>("speeds");
        QTest::addColumn<QStringList>("strokes");
        QTest::addColumn<QString>("stroke");
        // Stored " 28" L 200 with no list text: size " 28", speeds L and H in file order, L's
        // strokes 100 and 200, and the stored 200 is offered, so it is chosen.
        QTest::newRow("setting offered") << " 28" << "L" << 200 << "" << "" << " 28" << "L" << texts({"L", "H"})
                                         << texts({"100", "200"}) << "200";
        // The size list shows " 35" while the stored speed is L. " 35" has only H records (H-150,
        // H-300), so the speed becomes H, the strokes are 150 and 300, and the stored 100 is not
        // among them, so the first, 150, is taken.
        QTest::newRow("size without the stored speed") << " 28" << "L" << 100 << " 35" << "" << " 35" << "H"
                                                       << texts({"H"}) << texts({"150", "300"}) << "150";
        QTest::newRow("stroke not offered") << " 28" << "L" << 300 << "" << "" << " 28" << "L" << texts({"L", "H"})
                                            << texts({"100", "200"}) << "100";
        QTest::newRow("no stored stroke") << " 28" << "L" << 0 << "" << "" << " 28" << "L" << texts({"L", "H"})
                                          << texts({"100", "200"}) << "100";
        // A size "XX" matches no record: both lists stay empty, and the stroke list's own text
        // "77" is kept rather than the stored 0.
        QTest::newRow("no stored stroke, nothing matches") << " 28" << "" << 0 << "XX" << "77" << "XX" << ""
                                                           << QStringList{} << QStringList{} << "77";
        QTest::newRow("no stored speed, E35") << " 28" << "" << 100 << "E35" << "" << "E35" << "L" << texts({"L"})
                                              << texts({"100"}) << "100";
        // A typed size " 99" is kept as it stands, with empty speed and stroke lists and an empty
        // stroke.
        QTest::newRow("typed size kept") << " 28" << "L" << 100 << " 99" << "" << " 99" << "" << QStringList{}
                                         << QStringList{} << "";
        // Stored size " 50" is in no record and the list is empty, so the first size, " 28", is
        // used with its first stroke, 100.
        QTest::newRow("size not listed: first size") << " 50" << "L" << 100 << "" << "" << " 28" << "L"
                                                     << texts({"L", "H"}) << texts({"100", "200"}) << "100";
        // " 28H-100" is listed twice in kDevices, and both records stay in the stroke list as
        // "100","100".
        QTest::newRow("equal records twice") << " 28" << "H" << 100 << "" << "" << " 28" << "H" << texts({"L", "H"})
                                             << texts({"100", "100"}) << "100";
    }
    void lists()
    {
        QFETCH(QString, pcSize);
        QFETCH(QString, pcSpeed);
        QFETCH(int, pcStroke);
        QFETCH(QString, sizeText);
        QFETCH(QString, strokeText);
        setPc(1, pcSize, pcSpeed, pcStroke);
        AxisCombos c;
        c.size.text = sizeText;
        c.stroke.text = strokeText;
        // Fills c for axis 1. The size items are the same in every row: each distinct size once,
        // in file order, although " 28" heads four records.
        ActLists::SetActuatorCombosAxis(1, c, pcSize);
        QCOMPARE(c.size.items, texts({" 28", " 35", "E35"}));
        QTEST(c.size.text, "size");
        QTEST(c.speed.text, "speed");
        QTEST(c.speed.items, "speeds");
        QTEST(c.stroke.items, "strokes");
        QTEST(c.stroke.text, "stroke");
    }

    void pgBox_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<bool>("checkVertical");
        QTest::addColumn<bool>("unchanged");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("ticked");
        // Rows differ only in the record chosen. The box is hidden or shown, ticked or not, per
        // that record.
        QTest::newRow("no PG") << " 28" << "H" << "100" << false << false << false << false;
        QTest::newRow("always PG") << " 35" << "H" << "150" << false << false << false << true;
        QTest::newRow("PG by choice") << " 28" << "L" << "100" << false << false << true << true;
        // " L " finds the L record, so the speed's blanks do not stop the lookup.
        QTest::newRow("speed with blanks") << " 28" << " L " << "100" << false << false << true << true;
        // No " 28L-150" record exists: no value, so the box is left as it is.
        QTest::newRow("not listed") << " 28" << "L" << "150" << false << true << false << false;
        // " 35H-300" gives no value when checkVertical is set, yet a visible ticked box when it is
        // not, per the next row.
        QTest::newRow("vertical not listed") << " 35" << "H" << "300" << true << true << false << false;
        QTest::newRow("vertical not asked") << " 35" << "H" << "300" << false << false << true << true;
    }
    void pgBox()
    {
        QFETCH(QString, size);
        QFETCH(QString, speed);
        QFETCH(QString, stroke);
        QFETCH(bool, checkVertical);
        QFETCH(bool, unchanged);
        AxisCombos c;
        c.size.text = size;
        c.speed.text = speed;
        c.stroke.text = stroke;
        // An empty optional means "leave the box as it is". Only then are visible and ticked not
        // checked.
        const auto box = ActLists::PgBoxFor(c, true, checkVertical);
        QCOMPARE(!box.has_value(), unchanged);
        if (!box)
            return;
        QTEST(box->visible, "visible");
        QTEST(box->ticked, "ticked");
    }

    // ---- the offline window

    void opensWithAxisCount()
    {
        // Two axes in use; axis 1 stored as " 35H-150", so its lists and PG box come from that
        // record.
        App().AxisCount = 2;
        App().AxisNotUsed = {false, false, true, true};
        setPc(1, QStringLiteral(" 35"), QStringLiteral("H"), 150);
        OfflineActuatorWindow w;
        // The axis count list shows the text for two axes, ResText(221), and only the first two
        // axis pictures are shown.
        QCOMPARE(w.comboAxisSelect->currentText(), ResText(221));
        QVERIFY(w.PictureAxis[0]->isVisibleTo(&w));
        QVERIFY(w.PictureAxis[1]->isVisibleTo(&w));
        QVERIFY(!w.PictureAxis[2]->isVisibleTo(&w));
        QVERIFY(!w.PictureAxis[3]->isVisibleTo(&w));
        QCOMPARE(w.comboDeviceSize[1]->currentText(), QStringLiteral(" 35"));
        QCOMPARE(w.comboDeviceStroke[1]->currentText(), QStringLiteral("150"));
        // Axis 0 keeps init's " 28" L, whose records give the two strokes 100 and 200.
        QCOMPARE(w.comboDeviceStroke[0]->count(), 2);
        // " 35H-150" always has PG: the box is hidden and ticked.
        QVERIFY(!w.chkDevPgUse[1]->isVisibleTo(&w));
        QVERIFY(w.chkDevPgUse[1]->isChecked());
        QVERIFY(w.cmdDeviceCancel->isVisibleTo(&w));
        QVERIFY(w.cmdDeviceBack->isVisibleTo(&w));
        // Positions shown in mm: the tall window with its caution lines.
        QVERIFY(w.Label3->isVisibleTo(&w));
        // The caution label's bottom lies inside the window, so the tall layout really took
        // effect.
        QVERIFY(w.Label3->geometry().bottom() < w.height());
        // Every text whole: the explanation on one line, every axis's
        // with-PG box inside the window.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Four axes selected through the click handler, so every axis's widgets are laid out
        // before their sizes are checked.
        w.comboAxisSelect->setCurrentIndex(3);
        w.comboAxisSelect_Click();
        QCoreApplication::processEvents();
        // A width at least the size hint means the text is not cut off.
        QVERIFY(w.lblDeviceExplanation->width() >= w.lblDeviceExplanation->sizeHint().width());
        for (int a = 0; a < 4; ++a) {
            // The box's rectangle in window coordinates, to test it lies wholly within the window.
            const QRect box(w.chkDevPgUse[a]->mapTo(&w, QPoint(0, 0)), w.chkDevPgUse[a]->size());
            QVERIFY2(w.rect().contains(box), qPrintable(QString::number(a)));
            QVERIFY(w.chkDevPgUse[a]->width() >= w.chkDevPgUse[a]->sizeHint().width());
        }
    }

    void userChangesSize()
    {
        App().AxisCount = 1;
        App().AxisNotUsed = {false, true, true, true};
        OfflineActuatorWindow w;
        QComboBox *size = w.comboDeviceSize[0];
        // Picking " 35" rebuilds axis 0's lists: speed H, its first stroke 150, and the box hidden
        // as for " 35H-150" in opensWithAxisCount.
        size->setCurrentIndex(1); // " 35"
        emit size->activated(1);
        QCOMPARE(w.comboDeviceSpeed[0]->currentText(), QStringLiteral("H"));
        QCOMPARE(w.comboDeviceStroke[0]->currentText(), QStringLiteral("150"));
        QVERIFY(!w.chkDevPgUse[0]->isVisibleTo(&w));
    }

    // The focus passing through every list and box of either window, with
    // the PC's actuators as loaded or with the user's own choice, changes
    // nothing the window shows nor what it takes: no list is built again
    // around the PC's setting, no PG box ticked again from it.
    void focusThroughEveryListChangesNothing_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QList<Pick>>("picks");
        const QList<Pick> asLoaded;
        // Axis 0 stays " 28" L: stroke 200 is listed there, and its PG box is visible (the "PG by
        // choice" row), so it can be ticked.
        const QList<Pick> strokeAndPg{{0, "stroke", "200"}, {0, "pg", ""}};
        const QList<Pick> speed{{1, "speed", "H"}};
        // The stroke "300" is only offered after " 35" has rebuilt axis 1's stroke list to 150 and
        // 300, so the order of picks matters.
        const QList<Pick> sizeAndStroke{{1, "size", " 35"}, {1, "stroke", "300"}, {0, "pg", ""}};
        for (bool online : {false, true}) {
            const char *w = online ? "online" : "offline";
            // Each case runs once per window kind; the row name carries which.
            QTest::addRow("%s, as loaded", w) << online << asLoaded;
            QTest::addRow("%s, a stroke and the PG box chosen", w) << online << strokeAndPg;
            QTest::addRow("%s, a speed chosen", w) << online << speed;
            QTest::addRow("%s, another size and its stroke", w) << online << sizeAndStroke;
        }
    }
    void focusThroughEveryListChangesNothing()
    {
        QFETCH(bool, online);
        QFETCH(QList<Pick>, picks);
        App().AxisCount = 2;
        App().AxisNotUsed = {false, false, true, true};
        // The offline window is owned by the unique_ptr. The online one is made with new and
        // watched by a QPointer, since it ends up deleted after OK, which the final QTRY_VERIFY
        // awaits.
        std::unique_ptr<OfflineActuatorWindow> offline;
        QPointer<OnlineActuatorWindow> onlineWindow;
        DeviceWindowBase *w = nullptr;
        if (online) {
            onlineWindow = new OnlineActuatorWindow;
            w = onlineWindow;
        } else {
            offline = std::make_unique<OfflineActuatorWindow>();
            w = offline.get();
        }
        w->show();
        w->activateWindow();
        // The window must be active for focus changes and Tab keys to reach its widgets.
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (const Pick &p : picks)
            pick(*w, p);
        QStringList before;
        for (int a = 0; a < 2; ++a)
            before << shownAxis(*w, a);

        // Two rounds, so a rebuild or retick set off by the first pass would also have to survive
        // a second one.
        for (int round = 0; round < 2; ++round)
            passFocusThrough(*w, 2);
        QStringList after;
        for (int a = 0; a < 2; ++a)
            after << shownAxis(*w, a);
        QCOMPARE(after, before);

        // What the window takes is what it showed.
        std::array<AxisCombos, 2> shown{w->Combos(0), w->Combos(1)};
        std::array<bool, 2> ticked{w->chkDevPgUse[0]->isChecked(), w->chkDevPgUse[1]->isChecked()};
        // The online window's set button is hidden (see onlineDetailTakesAllAxes), so its handler
        // is called directly.
        if (online)
            onlineWindow->cmdDeviceSet_Click();
        else
            QTest::mouseClick(offline->cmdDeviceSet, Qt::LeftButton);
        // No message was shown, so OK went through without an error.
        QCOMPARE(Platform::Dialogs::ShownTexts(), QStringList{});
        const auto &c = Paradata().ActuatorSetting;
        for (int a = 0; a < 2; ++a) {
            QCOMPARE(c.ActuatorSize[a], shown[a].size.text);
            QCOMPARE(c.ActuatorSpeed[a], shown[a].speed.text);
            // The stroke is stored as a number, so the shown text is compared as an int.
            QCOMPARE(c.ActuatorStroke[a], shown[a].stroke.text.toInt());
            QCOMPARE(c.ActuatorWithPG[a], ticked[a]);
        }
        if (online)
            QTRY_VERIFY(onlineWindow.isNull());
    }

    // A size typed into its list still builds the lists after it when the
    // list is left.
    void typedSizeBuildsItsLists_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("offline") << false;
        QTest::newRow("online") << true;
    }
    void typedSizeBuildsItsLists()
    {
        QFETCH(bool, online);
        App().AxisCount = 1;
        App().AxisNotUsed = {false, true, true, true};
        std::unique_ptr<DeviceWindowBase> w;
        if (online)
            w = std::make_unique<OnlineActuatorWindow>();
        else
            w = std::make_unique<OfflineActuatorWindow>();
        // Without this, the window could delete itself on close while the unique_ptr still owns
        // it.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QComboBox *size = w->comboDeviceSize[0];
        size->setFocus(Qt::MouseFocusReason);
        size->lineEdit()->selectAll();
        // Typing replaces " 28" with "E35" but rebuilds nothing yet: the speeds are still " 28"'s
        // L and H.
        QTest::keyClicks(size->lineEdit(), QStringLiteral("E35"));
        QCOMPARE(w->Combos(0).speed.items, texts({"L", "H"}));
        // Leaving the size list builds its lists: E35 has only L-100, so speeds L and stroke 100.
        w->comboDeviceStroke[0]->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->Combos(0).size.text, QStringLiteral("E35"));
        QCOMPARE(w->Combos(0).speed.items, texts({"L"}));
        QCOMPARE(w->comboDeviceStroke[0]->currentText(), QStringLiteral("100"));
    }

    void axisCountQuestion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("axes");
        QTest::newRow("Yes takes three axes") << true << 3;
        QTest::newRow("No keeps two") << false << 2;
    }
    void axisCountQuestion()
    {
        QFETCH(bool, yes);
        QFETCH(int, axes);
        App().AxisCount = 2;
        App().AxisNotUsed = {false, false, true, true};
        auto &c = Paradata().ActuatorSetting;
        // "old" shows whether axis 2's size was overwritten or kept.
        c.ActuatorSize[2] = QStringLiteral("old");
        OfflineActuatorWindow w;
        QSignalSpy finished(&w, &QDialog::finished);
        // Index 2 selects three axes. activated() is emitted by hand, as in pick(), so the window
        // shows axis 2.
        w.comboAxisSelect->setCurrentIndex(2);
        emit w.comboAxisSelect->activated(2);
        QVERIFY(w.PictureAxis[2]->isVisibleTo(&w));
        w.comboDeviceSize[2]->setEditText(QStringLiteral("E35"));
        // The answer is queued before OK, since OK asks the question titled ResText(1150).
        Platform::Dialogs::QueueAnswer(yes ? Platform::MsgAnswer::Yes : Platform::MsgAnswer::No);
        QTest::mouseClick(w.cmdDeviceSet, Qt::LeftButton);
        // The window closes once whatever the answer. Yes takes three axes and writes "E35"; No
        // keeps two, axis 2 stays unused and "old" stays.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(Platform::Dialogs::Shown().front().title, ResText(1150));
        QCOMPARE(App().AxisCount, axes);
        QCOMPARE(App().AxisNotUsed[2], !yes);
        QCOMPARE(c.ActuatorSize[2], yes ? QStringLiteral("E35") : QStringLiteral("old"));
        QCOMPARE(c.ActuatorSize[1], QStringLiteral(" 28"));
        // Every axis in use, two or three, gets NewTypeFlag and ActuatorVertical set.
        for (int a = 0; a < axes; ++a) {
            QVERIFY(c.NewTypeFlag[a]);
            QVERIFY(c.ActuatorVertical[a]);
        }
    }

    void strokeTaken_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("stroke");
        QTest::newRow("100") << "100" << true << 100;
        // Blanks around the number are accepted: " 50 " is stored as 50.
        QTest::newRow("blanks around") << " 50 " << true << 50;
        // A stroke is taken as typed or not at all, never as another number.
        QTest::newRow("a fraction") << "12.5" << false << 0;
        QTest::newRow("another fraction") << "13.5" << false << 0;
        QTest::newRow("text after the number") << "100x" << false << 0;
        QTest::newRow("no number") << "abc" << false << 0;
        QTest::newRow("beyond 16 bits") << "40000" << false << 0;
    }
    void strokeTaken()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(int, stroke);
        App().AxisCount = 1;
        App().AxisNotUsed = {false, true, true, true};
        // 77 shows whether the stroke was stored or left alone.
        Paradata().ActuatorSetting.ActuatorStroke[0] = 77;
        OfflineActuatorWindow w;
        QSignalSpy finished(&w, &QDialog::finished);
        w.comboDeviceStroke[0]->setEditText(text);
        QTest::mouseClick(w.cmdDeviceSet, Qt::LeftButton);
        // A rejected stroke keeps the window open, stores nothing and shows one message of
        // ResText(4) and ResText(5) joined by CRLF.
        QCOMPARE(finished.count(), taken ? 1 : 0);
        QCOMPARE(Paradata().ActuatorSetting.ActuatorStroke[0], taken ? stroke : 77);
        if (!taken)
            QCOMPARE(Platform::Dialogs::ShownTexts(),
                     QStringList{ResText(4) + QStringLiteral("\r\n") + ResText(5)});
    }

    // The axis count is chosen from its list; no text can be typed that
    // matches no item.
    void axisCountIsAList()
    {
        OfflineActuatorWindow w;
        // Not editable, with four items. OK on defaults closes the window once.
        QVERIFY(!w.comboAxisSelect->isEditable());
        QCOMPARE(w.comboAxisSelect->count(), 4);
        QSignalSpy finished(&w, &QDialog::finished);
        QTest::mouseClick(w.cmdDeviceSet, Qt::LeftButton);
        QCOMPARE(finished.count(), 1);
    }

    void startupLeftOnlyByOkOrBack()
    {
        // The startup flag hides Cancel and makes Escape and the close box do nothing: the window
        // stays visible and never finishes.
        DevFlags().DevWinStartup = true;
        OfflineActuatorWindow w;
        w.show();
        QVERIFY(!w.cmdDeviceCancel->isVisible());
        QSignalSpy finished(&w, &QDialog::finished);
        QTest::keyClick(&w, Qt::Key_Escape);
        w.close();
        QVERIFY(w.isVisible());
        QCOMPARE(finished.count(), 0);
        // Only Back finishes it here. It sets DevWinBack and leaves DevCancelFlag clear.
        QTest::mouseClick(w.cmdDeviceBack, Qt::LeftButton);
        QCOMPARE(finished.count(), 1);
        QVERIFY(DevFlags().DevWinBack);
        QVERIFY(!w.DevCancelFlag);
    }

    void opener_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("Cancel") << 0 << -1;
        QTest::newRow("close box") << 1 << -1;
        QTest::newRow("Escape") << 2 << -1;
        QTest::newRow("Back") << 3 << -2;
    }
    void opener()
    {
        QFETCH(int, how);
        App().AxisCount = 2;
        App().AxisNotUsed = {false, false, true, true};
        // Replaces the modal run of the window: the handler shows it, leaves it one way, and
        // returns its result as ShowDeviceSetting's result.
        Platform::Dialogs::PushModalHandler([how](QDialog &d) {
            auto &w = static_cast<OfflineActuatorWindow &>(d);
            w.show();
            switch (how) {
            case 0: QTest::mouseClick(w.cmdDeviceCancel, Qt::LeftButton); break;
            case 1: w.close(); break;
            case 2: QTest::keyClick(&w, Qt::Key_Escape); break;
            default: QTest::mouseClick(w.cmdDeviceBack, Qt::LeftButton); break;
            }
            return w.result();
        });
        // Cancel, the close box and Escape give -1; Back gives -2.
        QTEST(ActuatorWindows::ShowDeviceSetting(), "result");
        // Nothing was taken.
        QCOMPARE(App().AxisCount, 2);
        QVERIFY(Paradata().ActuatorSetting.ActuatorSize[0].isEmpty());
    }

    void noBackButton()
    {
        DevFlags().DevWinNoBack = true;
        App().DispMmUnit = false;
        OfflineActuatorWindow w;
        QVERIFY(!w.cmdDeviceBack->isVisibleTo(&w));
        QVERIFY(!w.cmdDeviceBack->isEnabled());
        // Positions in pulses: no caution lines.
        QVERIFY(!w.Label3->isVisibleTo(&w));
    }

    // ---- the main window's offline actuator setting

    void changeDevice_data()
    {
        // 0 picks the actuator window, 1 a parameter file, -1 cancels the choice.
        QTest::addColumn<int>("choice");  // answer of the choice dialog
        QTest::addColumn<bool>("ok");     // OK in the actuator window, else Cancel
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("ctAxisCount");
        QTest::newRow("actuators chosen") << 0 << true << true << 2;
        QTest::newRow("actuator window cancelled") << 0 << false << false << 0;
        QTest::newRow("choice cancelled") << -1 << false << false << 0;
        // A parameter file leaves the controller's axis count alone.
        QTest::newRow("parameter file") << 1 << false << true << 0;
    }
    void changeDevice()
    {
        QFETCH(int, choice);
        QFETCH(bool, ok);
        QFETCH(bool, taken);
        QFETCH(int, ctAxisCount);
        // Overrides init's folder with the data folder beside the test program, which
        // Change_Device reads from.
        Platform::SetAppFolder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data")));
        if (choice == 1) {
            // A parameter file of two " 28L-100" axes.
            ParaFile::ClearParaData();
            // Written to a file and then cleared, so the values can only come back by reading the
            // file; the file dialog is answered with its path.
            auto &p = Paradata().ParaSet;
            p.ParaSpAxis = 3;
            for (int a = 0; a < 2; ++a) {
                p.ParaActuator[a] = ValueCell(QStringLiteral(" 28L100"));
                p.ParaAxisStroke[a] = ValueCell(20000);
                p.ParaAxisLead[a] = 2;
                p.ParaAxisPulse[a] = 400;
            }
            const QString path = env->path(QStringLiteral("two.pmt"));
            ParaFile::WriteParaFile(path);
            ParaFile::ClearParaData();
            Platform::Dialogs::QueueFileName(path);
        }
        App().AxisCount = 2;
        App().AxisNotUsed = {false, false, true, true};
        Paradata().BlockStepWaitMs = 0;
        Comm::ResetVersionState();
        // The queued choice answers Change_Device's question; the handler then clicks OK or Cancel
        // in the actuator window.
        Choices::Queue({choice});
        Platform::Dialogs::PushModalHandler([ok](QDialog &d) {
            auto &w = static_cast<OfflineActuatorWindow &>(d);
            w.show();
            QTest::mouseClick(ok ? w.cmdDeviceSet : w.cmdDeviceCancel, Qt::LeftButton);
            return w.result();
        });
        MainWindow::Change_Device();
        // A saved DevSize1 shows the change was stored. AxisNotUsed is unchanged in every row.
        QCOMPARE(Platform::GetSetting(QStringLiteral("DevSize1")).isNull(), !taken);
        QCOMPARE(App().AxisNotUsed, (std::array<bool, 4>{false, false, true, true}));
        // The controller's axis count follows the PC's after an offline change.
        QCOMPARE(Comm::Versions().CtAxisCount, ctAxisCount);
        if (!taken)
            return;
        // With two axes, axis 2's stroke of 100 is saved and no DevSize3 is written; stroke 100
        // gives MaxMm 100.0 for axis 1.
        QCOMPARE(Platform::GetSetting(QStringLiteral("DevStroke2")), QStringLiteral("100"));
        QVERIFY(Platform::GetSetting(QStringLiteral("DevSize3")).isNull());
        QCOMPARE(Paradata().ParaSet.ParaSpAxis, int16_t(3));
        QCOMPARE(Paradata().DevSetting.DevLead[0], int16_t(2));
        QCOMPARE(Paradata().MaxMm[1], 100.0);
    }

    // A parameter file of another kind: read once, its one message, then
    // the question again; the setting stays.
    void changeDeviceFromUnreadableFile()
    {
        // English texts, so the message can be compared as written.
        App().LangOffset = 10000;
        const QString bad = env->writeSjis(QStringLiteral("g.pmt"), QStringLiteral("\"RE-Z4\",\"GRP\"\r\n"));
        Platform::Dialogs::QueueFileName(bad);
        // The first answer opens the file; the second, -1, cancels the question that comes again
        // after the failed file.
        Choices::Queue({1, -1});
        MainWindow::Change_Device();
        // Asked twice, one file dialog, one message, and no setting saved.
        QCOMPARE(Choices::Asked().size(), 2);
        QCOMPARE(Platform::Dialogs::FileDialogTitles().size(), 1);
        QCOMPARE(Platform::Dialogs::ShownTexts(),
                 QStringList{QStringLiteral("Not parameter file for QZ-TQ7.\r\nOpening file is canceled.")});
        QVERIFY(Platform::GetSetting(QStringLiteral("DevSize1")).isNull());
    }

    // ---- the online window

    // Its caption in the language of the texts.
    void onlineCaption_data()
    {
        // LangOffset picks the text language: 0 Japanese, 10000 English.
        QTest::addColumn<int>("langOffset");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Japanese") << 0 << QStringLiteral("アクチュエータ設定");
        QTest::newRow("English") << 10000 << QStringLiteral("Actuator Setting");
    }
    void onlineCaption()
    {
        QFETCH(int, langOffset);
        QFETCH(QString, caption);
        App().LangOffset = langOffset;
        OnlineActuatorWindow w;
        QCOMPARE(w.windowTitle(), caption);
    }

    void onlineDetailTakesAllAxes()
    {
        App().AxisCount = 1;
        App().AxisNotUsed = {false, true, true, true};
        // Heap-made, since the window deletes itself after its set handler; the QPointer lets the
        // end of the test wait for that.
        auto *w = new OnlineActuatorWindow;
        QPointer<OnlineActuatorWindow> alive(w);
        w->show();
        QVERIFY(Paradata().KeepAxisMask);
        QVERIFY(!w->cmdDeviceSet->isVisibleTo(w));
        // Axis 3 is not in use, yet its stroke text is still stored, and AxisNotUsed[3] stays
        // true.
        w->comboDeviceStroke[3]->setEditText(QStringLiteral("250"));
        w->cmdDeviceSet_Click();
        const auto &c = Paradata().ActuatorSetting;
        // Axes not in use are written too, from what their lists show.
        QCOMPARE(c.ActuatorStroke[3], 250);
        QCOMPARE(c.ActuatorSize[0], QStringLiteral(" 28"));
        QVERIFY(c.NewTypeFlag[3]);
        QCOMPARE(App().AxisNotUsed[3], true);
        QTRY_VERIFY(alive.isNull());
    }
};

// Creates the application, runs every test slot with init() and cleanup() around each; the moc
// include is needed for the Q_OBJECT class in this file.
QTEST_MAIN(TstDevice)
#include "tst_device.moc"
