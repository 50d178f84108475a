/*
 * Catches exceptions that escape event delivery and shows them in a modal box, after which the
 * event loop carries on. The text depends on the exception's type, found by rethrowing it.
 */
#include "application.h"

#include "accessibilitymends.h"
#include "exception.h"

#include <QMessageBox>
#include <QWidget>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InstallAccessibilityMends();
}

TApplication* Application() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // The last net: handlers are guarded where they are connected, but an
    // event override of our own widgets may still throw from here.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        return true;
    }
}

void TApplication::HandleException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        ShowException(e.Message());
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Neither type matched, so there is no text to show.
        ShowException(QString());
    }
}

void TApplication::ShowException(const QString& message) {
    QMessageBox box(QMessageBox::Critical, Title, BoxText(message), QMessageBox::Ok,
                    activeWindow());
    // Runs a nested event loop, so notify is entered again before this returns.
    box.exec();
}

QString TApplication::BoxText(const QString& message) {
    // Compares character codes: "Done!" stays as it is because '!' sorts before '.', while
    // "Failed" becomes "Failed.".
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}
