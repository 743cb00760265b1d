// The value table's window on a stand-in window: columns as wide as their
// numbers and titles (no wrapping, no „…“), titles that name the formulas,
// values that only rounding keeps from 0 shown as 0, x as their decimal
// texts, and "Speichern..." writing what a spreadsheet of the user's
// language reads.
#include "analysis_widgets/value_table_dialog.h"
#include "formula/decimal_separator.h"

#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace plotwerk;

namespace {

struct StandIn {
    QMainWindow window;
    std::array<QLineEdit*, 3> formulas{new QLineEdit(&window), new QLineEdit(&window),
                                       new QLineEdit(&window)};
    std::vector<std::exception_ptr> errors;
    ValueTableDialog* table = nullptr;

    explicit StandIn(const QStringList& terms)
    {
        for (int i = 0; i < 3; ++i)
            formulas[std::size_t(i)]->setText(terms.value(i));
        AnalysisWindow parts;
        parts.Window = &window;
        parts.Formulas = formulas;
        parts.Settings = [this] {
            PlotSettings s;
            for (std::size_t i = 0; i < s.Terms.size(); ++i)
                s.Terms[i] = formulas[i]->text().toStdString();
            s.MinX = -2;
            s.MaxX = 2;
            s.StepX = 0.5L;
            return s;
        };
        parts.Redraw = [] {};
        parts.ReportError = [this](std::exception_ptr error) { errors.push_back(error); };
        window.show();
        table = new ValueTableDialog(parts);
        table->Open();
    }

    void Fields(const QString& start, const QString& end, const QString& step)
    {
        table->StartEdit->setText(start);
        table->EndEdit->setText(end);
        table->StepEdit->setText(step);
    }

    QString Cell(int row, int column) const
    {
        return table->TableView->model()->index(row, column).data().toString();
    }

    QByteArray Saved()
    {
        QTemporaryDir dir;
        if (!dir.isValid())
            return "no folder";
        const QString path = dir.filePath(QStringLiteral("tabelle.csv"));
        table->AskFileName = [&](QWidget*) { return path; };
        table->SaveButton->click();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("not written");
    }
};

QString LongFormula() { return QStringLiteral("x") + QStringLiteral("+x").repeated(30); }

} // namespace

class TstValueTable : public QObject {
    Q_OBJECT

private slots:
    void init() { SetDecimalSeparator(','); }

    // Each cell's text, with the margins a view item keeps on either side,
    // fits its column, and so does each title: nothing is wrapped or cut.
    void columnsFitTheirNumbers_data()
    {
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("wide numbers") << QStringList{"-1e300*x/3", "x/3-1e-7", "1/x"}
                                      << QStringList{"-0,3333333333", "1", "0,0123456789"};
        QTest::newRow("long formula")
            << QStringList{LongFormula(), "", "x^2-4"} << QStringList{"-2", "2", "0,5"};
        QTest::newRow("large x") << QStringList{"x", "", ""}
                                 << QStringList{"-1,23456789e+300", "1e300", "1,7e299"};
    }

    void columnsFitTheirNumbers()
    {
        QFETCH(QStringList, terms);
        QFETCH(QStringList, fields);
        StandIn w(terms);
        w.Fields(fields[0], fields[1], fields[2]);
        QTableView& view = *w.table->TableView;
        QTRY_VERIFY(view.isVisible());
        QVERIFY(!view.wordWrap());
        const QAbstractItemModel& model = *view.model();
        QVERIFY(model.rowCount() > 2);
        const QFontMetrics metrics(view.font());
        const int margins =
            2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
        const int grid = view.showGrid() ? 1 : 0;
        for (int c = 0; c < model.columnCount(); ++c) {
            const int width = view.columnWidth(c);
            QVERIFY2(view.horizontalHeader()->sectionSizeHint(c) <= width,
                     qPrintable(model.headerData(c, Qt::Horizontal).toString()));
            for (int r = 0; r < model.rowCount(); ++r) {
                const QString text = model.index(r, c).data().toString();
                QVERIFY2(metrics.horizontalAdvance(text) + margins + grid <= width,
                         qPrintable(QString("row %1, column %2: „%3“ in %4 pixels")
                                        .arg(r)
                                        .arg(c)
                                        .arg(text)
                                        .arg(width)));
            }
        }
        QVERIFY(w.errors.empty());
    }

    // The titles name the formula as typed, without its outer blanks; a
    // long one is cut in the title and whole in its tool tip.
    void titlesNameTheFormulas()
    {
        StandIn w({" x^2-4 ", "", LongFormula()});
        const QAbstractItemModel& model = *w.table->TableView->model();
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), "x");
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), "f1: x^2-4");
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(),
                 "f3: " + LongFormula().left(40) + "…");
        QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 "f3: " + LongFormula());
        QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), 1);
    }

    // What rounding alone keeps from 0 shows as 0; the file keeps what was
    // computed. The x are what their decimal texts say.
    void zerosAndDecimals()
    {
        StandIn w({"sin(x)", "x^2-2", "x+0,4"});
        // pi as the step: x = 0, pi, 2 pi.
        w.Fields("0", "7", "3,1415926535897932385");
        QCOMPARE(w.table->TableView->model()->rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(w.Cell(r, 1), "0");
        QVERIFY(w.table->Table().Values[1][0] != Extended(0));
        QVERIFY(w.Saved().split('\n').at(2).startsWith("3,1415926535897932385;-5,"));

        w.Fields("1,4142135623730950488", "1,5", "1");
        QCOMPARE(w.Cell(0, 2), "0");

        w.Fields("-1", "1", "0,1");
        QCOMPARE(w.Cell(6, 0), "-0,4");
        QCOMPARE(w.Cell(6, 3), "0");
        const QByteArray row = w.Saved().split('\n').at(7);
        QVERIFY2(row.startsWith("-0,4;-0,389418342") && row.endsWith(";0\r"), row.constData());
    }

    // "Speichern..." writes ";" and the decimal comma where the user's
    // separator is the comma, RFC 4180 with the point otherwise; the copy
    // stays tab-separated with the user's separator.
    void saveForTheUsersSpreadsheet_data()
    {
        QTest::addColumn<char>("separator");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("German") << ',' << QStringList{"-1", "1", "0,5"}
                                << QByteArray("x;f1;f3\r\n-1;1;-1\r\n-0,5;0,25;-2\r\n0;0;\r\n"
                                              "0,5;0,25;2\r\n1;1;1\r\n");
        QTest::newRow("English") << '.' << QStringList{"-1", "1", "0.5"}
                                 << QByteArray("x,f1,f3\r\n-1,1,-1\r\n-0.5,0.25,-2\r\n0,0,\r\n"
                                               "0.5,0.25,2\r\n1,1,1\r\n");
    }

    void saveForTheUsersSpreadsheet()
    {
        QFETCH(char, separator);
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, csv);
        SetDecimalSeparator(separator);
        StandIn w({"x^2", "", "1/x"});
        w.Fields(fields[0], fields[1], fields[2]);
        QCOMPARE(w.table->Message->text(), "5 Zeilen");
        QCOMPARE(w.Saved(), csv);
        QVERIFY(w.errors.empty());
    }
};

QTEST_MAIN(TstValueTable)
#include "tst_value_table.moc"
