// Answers a modal dialog that the code under test opens and waits on: the
// test arms the answer before the call that opens the dialog.
#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

namespace plotwerk::test {

// Runs answer on the next modal dialog of kind D once it shows. With an
// owner the watch ends with it, so that one never shown cannot answer a
// later dialog; without one it lives until it has answered.
template <class D>
void AnswerNextDialog(QObject* owner, std::function<void(D*)> answer)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

template <class D>
void AnswerNextDialog(std::function<void(D*)> answer)
{
    AnswerNextDialog<D>(nullptr, std::move(answer));
}

} // namespace plotwerk::test
