// The program's objects go in the order that leaves no reference dangling:
// while the main window goes, its recovery writer's files are still there
// (their lock still held), and they go after it.
#include "app/program_window.h"
#include "document_window/session_start.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace plotwerk;

class TstProgramOrder : public QObject {
    Q_OBJECT
private slots:
    void recoveryFilesOutliveTheWindow_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("nothing changed") << false;
        QTest::newRow("a change not yet written") << true;
    }
    void recoveryFilesOutliveTheWindow()
    {
        QFETCH(bool, changed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString lock;
        bool windowGone = false, lockHeldWhileWindowGoes = false;
        {
            ProgramWindow program(dir.path());
            StartSession(*program.MainForm.Documents, program.Recovery, {});
            if (changed) {
                program.MainForm.Edit1->setText(QStringLiteral("x*x"));
                QVERIFY(program.MainForm.History.Modified());
            }
            lock = program.Recovery.OwnFile() + QStringLiteral(".lock");
            QVERIFY(QFile::exists(lock));
            QObject::connect(&program.MainForm, &QObject::destroyed, [&] {
                windowGone = true;
                lockHeldWhileWindowGoes = QFile::exists(lock);
            });
        }
        QVERIFY(windowGone);
        QVERIFY2(lockHeldWhileWindowGoes, "the recovery files went before the window");
        QVERIFY(!QFile::exists(lock));
    }
};

QTEST_MAIN(TstProgramOrder)
#include "tst_program_order.moc"
