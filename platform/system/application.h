#pragma once

#include <QApplication>
#include <QString>

#include <exception>

// The application object. Its title captions the error display; an exception
// that escapes an event handler is shown there and the program goes on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    QString Title;

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the exception's message in a modal stop box with one OK button.
    void HandleException(std::exception_ptr error);

private:
    void showException(const QString& message);
};

// The running application object, or nullptr when there is none.
TApplication* Application();

// Runs an event handler and hands anything it throws to the application, so
// no exception ever unwinds through Qt's own frames.
template <class Handler> void Guarded(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        if (TApplication* app = Application())
            app->HandleException(std::current_exception());
    }
}
