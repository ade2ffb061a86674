// Answers the next modal message box from inside its own event loop: once it
// shows (and `ready` holds, when given), hands it to `seen` and presses
// `button`.
#pragma once
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <utility>

namespace test {

class MessageBoxAnswer {
public:
    MessageBoxAnswer(QMessageBox::StandardButton button, std::function<void(QMessageBox&)> seen,
                     std::function<bool()> ready = {})
        : button_(button), seen_(std::move(seen)), ready_(std::move(ready)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || (ready_ && !ready_())) return;
            timer_.stop();
            if (seen_) seen_(*box);
            box->button(button_)->click();
        });
        timer_.start();
    }
    MessageBoxAnswer(const MessageBoxAnswer&) = delete;
    MessageBoxAnswer& operator=(const MessageBoxAnswer&) = delete;

private:
    QMessageBox::StandardButton button_;
    std::function<void(QMessageBox&)> seen_;
    std::function<bool()> ready_;
    QTimer timer_;
};

}  // namespace test
