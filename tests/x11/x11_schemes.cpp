#include "contrast.h"
#include "contrastchecks.h"
#include "desktopsession.h"
#include "layoutcontrast.h"
#include "plasmascheme.h"
#include "programlayout.h"
#include "testmain.h"
#include "xtools.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

// The real program on an X server in the colours a user of a Linux desktop
// chooses, set the user's way: GNOME's dark Adwaita through Qt's GTK theme
// (what GNOME hands Qt 6 programs that use it), qt6ct's dark and
// high-contrast palettes (how a Debian 12 user darkens Qt 6 programs), and
// Plasma's colour schemes, chosen before the start and switched while the
// program runs: through KDE's platform theme where Qt has it, else through
// the KDE theme built into Qt (Debian 12's Plasma 5 has no platform theme for
// Qt 6, and Qt then reads kdeglobals itself). Measured from the screen as
// WCAG 2.2 measures contrast.
namespace {

// qt6ct's colour file: 21 colours in QPalette::ColorRole order, from
// WindowText to PlaceholderText.
const QString HighContrastBlack =
    u"#ffffffff, #ff000000, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffffff, "
    "#ffffffff, #ff000000, #ff000000, #ffffffff, #ff1aebff, #ff000000, #ffffff00, #ffff80ff, "
    "#ff000000, #ff000000, #ff000000, #ffffffff, #ffc0c0c0"_s;

// Where the time table's empty face is: the window's colour as drawn.
const QRect Face(450, 100, 60, 60);

// How long the program may take to show its main window.
constexpr int MainWindowWaitMs = 20000;

// The style that draws in a Plasma session: Breeze comes with KDE's platform
// theme; Qt's built-in KDE theme falls back to Fusion, as there is no Breeze
// for Qt 6 without it.
#ifdef TESSARO_PLASMA_THEME
const QString PlasmaStyle = u"Breeze"_s;
const QString PlasmaSessionVersion = u"6"_s;
#else
const QString PlasmaStyle = u"Fusion"_s;
const QString PlasmaSessionVersion = u"5"_s;
#endif

} // namespace

class TestSchemes : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void windowsStandOut_data();
    void windowsStandOut();
    void plasmaSchemeSwitchedWhileRunning();

private:
    // The environment of a session whose Qt programs take their colours
    // from theme (gtk3, qt6ct or kde), with the desktop's settings in a
    // fresh folder; for kde a Plasma session's, with its bus (the test
    // fails when that does not start).
    QProcessEnvironment session(const QString& theme, const QString& gtkTheme = {});
    void writeQt6ct(const QString& colours);
    // Replaces kdeglobals in one step, as KConfig saves it.
    void writeKdeglobals(const QString& text);
    WId start(const QProcessEnvironment& environment);
    // Why start() found no window: whether the program still ran, and how
    // it ended if not.
    QString noWindow() const;
    // Opens the settings dialog with a click on "Einstellungen".
    WId openDialog(WId window);

    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<TDesktopSession> m_desktop;
    QProcess m_program;
};

namespace {

// Where TESSARO_SCHEME_SHOTS names a folder, the shots measured are kept
// there, named by the test and the window, for a person to look at.
void saveShot(const QImage& shot, const QString& window) {
    const QString folder = qEnvironmentVariable("TESSARO_SCHEME_SHOTS");
    if (folder.isEmpty())
        return;
    QString name = QString::fromUtf8(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        name += u'-' + QString::fromUtf8(QTest::currentDataTag());
    name.replace(QRegularExpression(u"[^A-Za-z0-9]+"_s), u"-"_s);
    shot.save(QDir(folder).filePath(u"%1-%2.png"_s.arg(name, window)));
}

// The style's check box size, where the layout places the check marks.
int indicatorOf(const QString& style) {
    const std::unique_ptr<QStyle> made(QStyleFactory::create(style));
    return made ? made->pixelMetric(QStyle::PM_IndicatorWidth) : -1;
}

} // namespace

void TestSchemes::cleanup() {
    stopProgram(m_program);
    m_desktop.reset();
    m_config.reset();
}

QProcessEnvironment TestSchemes::session(const QString& theme, const QString& gtkTheme) {
    m_config = std::make_unique<QTemporaryDir>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"QT_QPA_PLATFORMTHEME"_s, theme);
    environment.insert(u"XDG_CONFIG_HOME"_s, m_config->path());
    if (!gtkTheme.isEmpty())
        environment.insert(u"GTK_THEME"_s, gtkTheme);
    // What a Plasma session tells its programs, which Qt's built-in KDE
    // theme takes over only where it sees, and the bus both KDE themes
    // listen on.
    if (theme == u"kde"_s) {
        environment.insert(u"XDG_CURRENT_DESKTOP"_s, u"KDE"_s);
        environment.insert(u"KDE_FULL_SESSION"_s, u"true"_s);
        environment.insert(u"KDE_SESSION_VERSION"_s, PlasmaSessionVersion);
        m_desktop = std::make_unique<TDesktopSession>();
        if (!m_desktop->startBus(environment))
            QTest::qFail("no session bus", __FILE__, __LINE__);
    }
    return environment;
}

// As qt6ct's own settings window writes them: a colour file, named in its
// configuration with the custom palette on.
void TestSchemes::writeQt6ct(const QString& colours) {
    QDir(m_config->path()).mkpath(u"qt6ct/colors"_s);
    const QString scheme = m_config->filePath(u"qt6ct/colors/chosen.conf"_s);
    QFile file(scheme + u".new"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        u"[ColorScheme]\nactive_colors=%1\ninactive_colors=%1\ndisabled_colors=%1\n"_s.arg(colours)
            .toUtf8());
    file.close();
    QFile::remove(scheme);
    QVERIFY(QFile::rename(file.fileName(), scheme));
    QFile config(m_config->filePath(u"qt6ct/qt6ct.conf"_s));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(
        u"[Appearance]\ncolor_scheme_path=%1\ncustom_palette=true\nstyle=Fusion\n"_s.arg(scheme)
            .toUtf8());
}

void TestSchemes::writeKdeglobals(const QString& text) {
    QVERIFY(WriteKdeglobals(m_config->path(), text));
}

WId TestSchemes::start(const QProcessEnvironment& environment) {
    if (!startInSession(m_program, environment))
        return 0;
    return findWindow(MainCaption, m_program.processId(), MainWindowWaitMs);
}

QString TestSchemes::noWindow() const {
    if (m_program.state() != QProcess::NotRunning)
        return u"no main window within %1 s; the program still runs"_s.arg(MainWindowWaitMs / 1000);
    // A crash leaves no exit code to speak of.
    if (m_program.exitStatus() == QProcess::CrashExit)
        return u"no main window; the program crashed"_s;
    return u"no main window; the program ended with exit code %1"_s.arg(m_program.exitCode());
}

WId TestSchemes::openDialog(WId window) {
    clickAt(window, 307, 156); // "Einstellungen"
    return findWindow(DialogCaption, m_program.processId(), 10000);
}

void TestSchemes::windowsStandOut_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("gtkTheme");
    QTest::addColumn<QString>("qt6ctColours");
    QTest::addColumn<QString>("kdeglobals");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("highContrast");
    QTest::newRow("GNOME's Adwaita dark through the GTK theme")
        << u"gtk3"_s << u"Adwaita:dark"_s << QString() << QString() << u"Fusion"_s << false;
    QFile darker(u"/usr/share/qt6ct/colors/darker.conf"_s);
    QVERIFY(darker.open(QIODevice::ReadOnly));
    const QString darkerColours =
        QString::fromLatin1(darker.readAll()).section(u"active_colors="_s, 1).section(u'\n', 0, 0);
    QTest::newRow("qt6ct darker") << u"qt6ct"_s << QString() << darkerColours << QString()
                                  << u"Fusion"_s << false;
    QTest::newRow("qt6ct high contrast")
        << u"qt6ct"_s << QString() << HighContrastBlack << QString() << u"Fusion"_s << true;
    for (const char* name : {"BreezeDark", "BreezeLight"}) {
        const QString scheme = PlasmaScheme(QString::fromLatin1(name));
        QVERIFY2(!scheme.isEmpty(), name);
        QTest::addRow("Plasma %s", name)
            << u"kde"_s << QString() << QString() << scheme << PlasmaStyle << false;
    }
    QTest::newRow("Plasma high contrast")
        << u"kde"_s << QString() << QString() << PlasmaHighContrast() << PlasmaStyle << true;
}

void TestSchemes::windowsStandOut() {
    QFETCH(QString, theme);
    QFETCH(QString, gtkTheme);
    QFETCH(QString, qt6ctColours);
    QFETCH(QString, kdeglobals);
    QFETCH(QString, style);
    QFETCH(bool, highContrast);
    const int indicator = indicatorOf(style);
    QVERIFY2(indicator > 0, qPrintable(style));
    const QProcessEnvironment environment = session(theme, gtkTheme);
    if (QTest::currentTestFailed())
        return;
    if (!qt6ctColours.isEmpty())
        writeQt6ct(qt6ctColours);
    // A Plasma scheme names its face; the other themes' dark faces are told
    // from the light one of Qt's default by their darkness.
    QColor schemeFace;
    if (!kdeglobals.isEmpty()) {
        writeKdeglobals(kdeglobals);
        schemeFace = PlasmaFace(kdeglobals);
        QVERIFY(schemeFace.isValid());
    }
    const auto inScheme = [&](const QColor& face) {
        return schemeFace.isValid() ? face == schemeFace : Contrast::Luminance(face) < 0.3;
    };
    const WId window = start(environment);
    QVERIFY2(window, qPrintable(noWindow()));
    QImage shot;
    QColor face;
    // Drawn once the face is the scheme's.
    QTRY_VERIFY_WITH_TIMEOUT((shot = grabWindow(window), face = commonest(shot, Face),
                              MainWindowPainted(shot) && inScheme(face)),
                             10000);
    saveShot(shot, u"main"_s);
    TFindings findings;
    MeasureMainWindow(findings, shot, face, highContrast, indicator);

    const WId dialog = openDialog(window);
    QVERIFY2(dialog, "the settings dialog did not open");
    QTRY_VERIFY_WITH_TIMEOUT((shot = grabWindow(dialog),
                              DialogPainted(shot) && commonest(shot, {0, 60, 20, 20}) == face),
                             10000);
    saveShot(shot, u"dialog"_s);
    MeasureDialog(findings, shot, face, highContrast);
    clickAt(dialog, DialogLayoutLeft + 28 + 40, 56 + 12); // "OK"

    qInfo("face %s: %s", qPrintable(face.name()), qPrintable(findings.report.join(u", "_s)));
    QVERIFY2(findings.failures.isEmpty(), qPrintable(findings.failures.join(u"; "_s)));
}

// Plasma's colour settings rewrite kdeglobals and then tell every program on
// the session bus with KDE's own signal, which KDE's platform theme hears;
// Plasma's desktop portal passes it on as the portal's settings signal,
// which Qt's built-in KDE theme hears. Both windows, suit symbols included,
// are to show the new scheme at once.
void TestSchemes::plasmaSchemeSwitchedWhileRunning() {
    const QString light = PlasmaScheme(u"BreezeLight"_s), dark = PlasmaScheme(u"BreezeDark"_s);
    QVERIFY(!light.isEmpty() && !dark.isEmpty());
    const QColor lightFace = PlasmaFace(light), darkFace = PlasmaFace(dark);
    QVERIFY(lightFace.isValid() && darkFace.isValid() && lightFace != darkFace);
    const QProcessEnvironment environment = session(u"kde"_s);
    if (QTest::currentTestFailed())
        return;
    writeKdeglobals(light);
    const WId window = start(environment);
    QVERIFY2(window, qPrintable(noWindow()));
    const WId dialog = openDialog(window);
    QVERIFY2(dialog, "the settings dialog did not open");
    // Side by side, so that a grab of either shows only itself: no window
    // manager stacks them here.
    tool(u"xdotool"_s, {u"windowmove"_s, QString::number(window), u"0"_s, u"0"_s});
    tool(u"xdotool"_s, {u"windowmove"_s, QString::number(dialog), u"560"_s, u"0"_s});
    QImage main, settings;
    const auto showing = [&](const QColor& face) {
        main = grabWindow(window);
        settings = grabWindow(dialog);
        return MainWindowPainted(main) && commonest(main, Face) == face &&
               DialogPainted(settings) && commonest(settings, {0, 60, 20, 20}) == face;
    };
    QTRY_VERIFY_WITH_TIMEOUT(showing(lightFace), 10000);

    writeKdeglobals(dark);
    QDBusMessage changed = QDBusMessage::createSignal(
        u"/KGlobalSettings"_s, u"org.kde.KGlobalSettings"_s, u"notifyChange"_s);
    changed << 0 << 0; // the palette changed; no further argument
    QVERIFY(m_desktop->bus()->send(changed));
    QDBusMessage portal =
        QDBusMessage::createSignal(u"/org/freedesktop/portal/desktop"_s,
                                   u"org.freedesktop.portal.Settings"_s, u"SettingChanged"_s);
    portal << u"org.kde.kdeglobals.General"_s << u"ColorScheme"_s
           << QVariant::fromValue(QDBusVariant(u"BreezeDark"_s));
    QVERIFY(m_desktop->bus()->send(portal));
    QTRY_VERIFY_WITH_TIMEOUT(showing(darkFace), 1000);
    saveShot(main, u"switched-main"_s);
    saveShot(settings, u"switched-dialog"_s);

    TFindings findings;
    MeasureMainWindow(findings, main, darkFace, false, indicatorOf(PlasmaStyle));
    MeasureDialog(findings, settings, darkFace, false);
    qInfo("face %s: %s", qPrintable(darkFace.name()), qPrintable(findings.report.join(u", "_s)));
    QVERIFY2(findings.failures.isEmpty(), qPrintable(findings.failures.join(u"; "_s)));
}

TESSARO_TEST_MAIN(TestSchemes)
#include "x11_schemes.moc"
