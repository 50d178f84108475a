#include "application.h"

#include "accessibilitymends.h"
#include "exception.h"
#include "modalfocus.h"
#include "readablestyle.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

namespace {

// The message as the box shows it: a full stop is added unless the text is
// empty or already ends in "." or a character that sorts before it.
QString boxText(const QString& message) {
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

// Every text of the program is German, so the texts Qt draws itself (an
// edit's context menu, its shortcut names) are German too, whatever the
// user's locale. Without Qt's translations they stay English.
void installQtGerman(QApplication* application) {
    auto* translator = new QTranslator(application);
    if (translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// The style that draws, for us to wrap: what draws must call through our
// proxy. That is the application's own style object where it draws itself,
// so the desktop's style is made only once (Breeze reads the whole colour
// scheme as it is made). Under a proxy the desktop wrapped it in (qt6ct's),
// it is a new style of the kind that proxy wraps.
QStyle* drawingStyle(QStyle* style) {
    if (!qobject_cast<QProxyStyle*>(style))
        return style;
    while (auto* proxy = qobject_cast<QProxyStyle*>(style))
        style = proxy->baseStyle();
    return QStyleFactory::create(style->name());
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The style the desktop or the command line chose, with whole captions
    // and edges that show in dark and high-contrast schemes.
    setStyle(new TReadableStyle(drawingStyle(style())));
    installQtGerman(this);
    KeepFocusInModalDialogs(this);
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
        showException(e.Message());
    } catch (const std::exception& e) {
        showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showException(QString());
    }
}

void TApplication::showException(const QString& message) {
    QMessageBox box(QMessageBox::Critical, Title, boxText(message), QMessageBox::Ok,
                    activeWindow());
    box.exec();
}
