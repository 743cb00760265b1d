// Shared set-up of the main-window tests: a shown main window whose scroll
// box has a known size, every rendering recorded, a watch that closes error
// boxes and keeps them, a helper that answers the next modal dialog, and the
// plot's geometry and pointer moves for the tests that explore it.
#pragma once

#include "app/main_form.h"
#include "app/plotwerk_application.h"
#include "support/answer_next_dialog.h"
#include "view/view_mapping.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace plotwerk::test {

struct FormFixture {
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
    std::vector<PlotSettings> renders;

    explicit FormFixture(QSize scrollBox = QSize(854, 428))
    {
        form->OnRender = [this](const PlotSettings& s) { renders.push_back(s); };
        form->show();
        SetScrollBoxSize(scrollBox);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        Settle();
    }

    // Lets the toolkit deliver the paints a size change asked for.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    void SetScrollBoxSize(QSize wanted)
    {
        // A second step where the form's scroll bar came or went with the
        // width and took or gave back its height.
        for (int step = 0; step < 2 && form->ScrollBox1->size() != wanted; ++step) {
            const QSize extra = form->size() - form->ScrollBox1->size();
            form->resize(wanted + extra);
            Settle();
        }
    }
};

// Closes every error box as it opens and keeps what it showed.
struct ErrorBoxWatch {
    struct Box {
        QString title, text;
        QMessageBox::Icon icon;
    };
    std::vector<Box> boxes;
    QTimer timer;

    ErrorBoxWatch()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back({box->windowTitle(), box->text(), box->icon()});
                box->accept();
            }
        });
        timer.start();
    }
};

// The plot's pixels and ranges as the window draws them now.
inline ViewGeometry Geometry(const TMainForm& form)
{
    return ViewGeometry::Of(form.CurrentPlotSettings(), form.PlotPixels().width(),
                            form.PlotPixels().height());
}

// The pointer moved to `at` over box, with buttons held.
inline void Move(QWidget* box, QPointF at, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent event(QEvent::MouseMove, at, box->mapToGlobal(at), Qt::NoButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &event);
}

} // namespace plotwerk::test

// A test program whose application is the program's own, so that errors
// leaving handlers reach the one error box as they do in the program.
#define PLOTWERK_APP_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        plotwerk::PlotwerkApplication app(argc, argv);                                             \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
