#include "contrast.h"
#include "contrastchecks.h"
#include "layoutcontrast.h"
#include "programlayout.h"
#include "testmain.h"
#include "xtools.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

// The real program on an X server in the colours a user of a Linux desktop
// chooses, set the user's way: GNOME's dark Adwaita through Qt's GTK theme
// (what GNOME hands Qt 6 programs that use it), and qt6ct's dark and
// high-contrast palettes (how a Debian 12 user darkens Qt 6 programs).
// Measured from the screen as WCAG 2.2 measures contrast.
namespace {

// qt6ct's colour file: 21 colours in QPalette::ColorRole order, from
// WindowText to PlaceholderText.
const QString HighContrastBlack =
    u"#ffffffff, #ff000000, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffffff, #ffffffff, "
    "#ffffffff, #ff000000, #ff000000, #ffffffff, #ff1aebff, #ff000000, #ffffff00, #ffff80ff, "
    "#ff000000, #ff000000, #ff000000, #ffffffff, #ffc0c0c0"_s;

// Where the time table's empty face is: the window's colour as drawn.
const QRect Face(450, 100, 60, 60);

} // namespace

class TestSchemes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void windowsStandOut_data();
    void windowsStandOut();

private:
    // The environment of a session whose Qt programs take their colours
    // from theme (gtk3 or qt6ct), with qt6ct's settings in a fresh folder.
    QProcessEnvironment session(const QString& theme, const QString& gtkTheme = {});
    void writeQt6ct(const QString& colours);
    WId start(const QProcessEnvironment& environment);

    std::unique_ptr<QTemporaryDir> m_config;
    QProcess m_program;
    int m_indicator = 0;
};

void TestSchemes::initTestCase() {
    // The program draws with Fusion under both themes.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
    m_indicator = fusion->pixelMetric(QStyle::PM_IndicatorWidth);
}

void TestSchemes::cleanup() {
    stopProgram(m_program);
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

WId TestSchemes::start(const QProcessEnvironment& environment) {
    if (!startInSession(m_program, environment))
        return 0;
    return findWindow(MainCaption, m_program.processId(), 20000);
}

void TestSchemes::windowsStandOut_data() {
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("gtkTheme");
    QTest::addColumn<QString>("qt6ctColours");
    QTest::addColumn<bool>("highContrast");
    QTest::newRow("GNOME's Adwaita dark through the GTK theme")
        << u"gtk3"_s << u"Adwaita:dark"_s << QString() << false;
    QFile darker(u"/usr/share/qt6ct/colors/darker.conf"_s);
    QVERIFY(darker.open(QIODevice::ReadOnly));
    const QString darkerColours =
        QString::fromLatin1(darker.readAll()).section(u"active_colors="_s, 1).section(u'\n', 0, 0);
    QTest::newRow("qt6ct darker") << u"qt6ct"_s << QString() << darkerColours << false;
    QTest::newRow("qt6ct high contrast") << u"qt6ct"_s << QString() << HighContrastBlack << true;
}

void TestSchemes::windowsStandOut() {
    QFETCH(QString, theme);
    QFETCH(QString, gtkTheme);
    QFETCH(QString, qt6ctColours);
    QFETCH(bool, highContrast);
    const QProcessEnvironment environment = session(theme, gtkTheme);
    if (!qt6ctColours.isEmpty())
        writeQt6ct(qt6ctColours);
    const WId window = start(environment);
    QVERIFY2(window, "no main window");
    QImage shot;
    QColor face;
    // Drawn once the face is no longer the light one of Qt's default.
    QTRY_VERIFY_WITH_TIMEOUT((shot = grabWindow(window), face = commonest(shot, Face),
                              MainWindowPainted(shot) && Contrast::Luminance(face) < 0.3),
                             10000);
    TFindings findings;
    MeasureMainWindow(findings, shot, face, highContrast, m_indicator);

    clickAt(window, 307, 156); // "Einstellungen"
    const WId dialog = findWindow(DialogCaption, m_program.processId(), 10000);
    QVERIFY2(dialog, "the settings dialog did not open");
    QTRY_VERIFY_WITH_TIMEOUT((shot = grabWindow(dialog),
                              DialogPainted(shot) && commonest(shot, {0, 60, 20, 20}) == face),
                             10000);
    MeasureDialog(findings, shot, face, highContrast);
    clickAt(dialog, DialogLayoutLeft + 28 + 40, 56 + 12); // "OK"

    qInfo("face %s: %s", qPrintable(face.name()), qPrintable(findings.report.join(u", "_s)));
    QVERIFY2(findings.failures.isEmpty(), qPrintable(findings.failures.join(u"; "_s)));
}

TESSARO_TEST_MAIN(TestSchemes)
#include "x11_schemes.moc"
