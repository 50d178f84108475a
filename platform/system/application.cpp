#include "application.h"

#include "accessibilitymends.h"
#include "exception.h"
#include "modalfocus.h"
#include "readablestyle.h"

#include <QLibraryInfo>
#include <QMessageBox>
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

// Our style, made the application's before the application exists, so
// that Qt makes no default style for us to replace: setting one afterwards
// polishes the application and works out its palette a second time, which
// under KDE's Breeze means reading the colour scheme again. Its base, the
// desktop's style, is made as Qt works out the first palette, when the
// desktop's platform theme is there to name it.
TReadableStyle* EarlyStyle = nullptr;

int& withEarlyStyle(int& argc) {
    EarlyStyle = new TReadableStyle(nullptr);
    QApplication::setStyle(EarlyStyle);
    return argc;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(withEarlyStyle(argc), argv) {
    // The style the desktop or the command line chose, with whole captions
    // and edges that show in dark and high-contrast schemes.
    if (style() == EarlyStyle) {
        EarlyStyle->SettleBase();
        // What Qt does with a style it makes itself.
        EarlyStyle->polish(this);
    } else {
        // "-style" or QT_STYLE_OVERRIDE put a style of Qt's making in its
        // place as the application started; ours was left without an owner.
        delete EarlyStyle;
        setStyle(new TReadableStyle(TReadableStyle::DrawingStyle(style())));
    }
    EarlyStyle = nullptr;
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
