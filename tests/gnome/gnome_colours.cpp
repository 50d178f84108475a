#include "contrast.h"
#include "contrastchecks.h"
#include "gnomeshell.h"
#include "layoutcontrast.h"
#include "programlayout.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QObject>
#include <QStyle>
#include <QStyleFactory>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

// The real program in a GNOME session whose colours the user sets as GNOME's
// own switches do: the dark style (quick settings) and high contrast
// (accessibility), and GNOME Tweaks' dark theme for legacy applications,
// all with gsettings in the session. Qt takes GNOME's
// colours through its GTK theme, and GTK in an X client (the program runs on
// XWayland) takes the theme from gsd-xsettings. Measured from the shell's
// screenshots as WCAG 2.2 measures contrast.
namespace {

const QString Interface = u"org.gnome.desktop.interface"_s;
const QString Accessibility = u"org.gnome.desktop.a11y.interface"_s;

// Where the time table's empty face is, and a spot of the dialog's face.
const QRect MainFace(450, 100, 60, 60);
const QRect DialogFace(0, 60, 20, 20);

// How long a switch may take to show in the program's windows.
constexpr int SwitchMs = 1000;

} // namespace

class TestGnomeColours : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void darkSettingsLeaveTheWindowsReadable_data();
    void darkSettingsLeaveTheWindowsReadable();
    void highContrastSwitchRepaintsBothWindows();

private:
    // Starts the program and waits for its main window, placed and focused.
    void start();
    QImage shot(const TGnomeShell::Window& window) const {
        return m_shell->screenshot().copy(window.client);
    }
    TGnomeShell::Window mainWindow() const {
        return m_shell->window(MainCaption, m_program->pid());
    }
    TGnomeShell::Window openDialog();
    // When a switch shows: screenshots of the whole screen until seen holds
    // of one or forMs have passed. at is when the first that showed it came
    // back (-1 for none), notYet when the last that did not was asked for.
    // The repaint fell between the two. A shot can take hundreds of
    // milliseconds on a busy machine, so only a shot asked for after the
    // limit that still shows the old colours proves a switch slow.
    struct Seen {
        qint64 at = -1;
        qint64 notYet = 0;
    };
    Seen watch(const std::function<bool(const QImage&)>& seen, int forMs) const;
    // The whole screen into the folder TESSARO_SHOTS names, if it names one,
    // for a person to look at.
    void keepScreen(const QString& name) const;

    std::unique_ptr<TGnomeShell> m_shell;
    std::optional<TSessionProgram> m_program;
    int m_indicator = 0;
};

void TestGnomeColours::initTestCase() {
    // The program draws with Fusion under Qt's GTK theme.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
    m_indicator = fusion->pixelMetric(QStyle::PM_IndicatorWidth);
    m_shell = std::make_unique<TGnomeShell>();
    if (!m_shell->ready() && !QFileInfo::exists(u"/sys/fs/cgroup"_s))
        QSKIP("gnome-shell cannot start XWayland without /sys, so this desktop is not GNOME's");
    QVERIFY2(m_shell->ready(), qPrintable("the GNOME session did not start: " +
                                          m_shell->whyNotReady() + "\n" + m_shell->log()));
}

void TestGnomeColours::cleanupTestCase() {
    m_program.reset();
    m_shell.reset();
}

void TestGnomeColours::cleanup() {
    m_program.reset();
    QVERIFY(m_shell->setSetting(Interface, u"color-scheme"_s, u"'default'"_s));
    QVERIFY(m_shell->setSetting(Interface, u"gtk-theme"_s, u"'Adwaita'"_s));
    QVERIFY(m_shell->setSetting(Accessibility, u"high-contrast"_s, u"false"_s));
}

void TestGnomeColours::start() {
    m_program.emplace(m_shell->clientEnvironment());
    QVERIFY(m_program->started());
    QVERIFY2(!m_shell->window(MainCaption, m_program->pid(), 20000).title.isEmpty(),
             "no main window");
    // Unfocused, a window shows GTK's grey text of a window in the background.
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow().focused, 10000);
}

TGnomeShell::Window TestGnomeColours::openDialog() {
    m_shell->click(mainWindow().client.topLeft() + QPoint(307, 156)); // "Einstellungen"
    return m_shell->window(DialogCaption, m_program->pid(), 10000);
}

void TestGnomeColours::keepScreen(const QString& name) const {
    const QString folder = qEnvironmentVariable("TESSARO_SHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        m_shell->screenshot().save(QDir(folder).filePath(name + u".png"_s));
}

// GNOME's dark style (quick settings) only sets color-scheme, which GTK 3
// does not read: Qt's GTK theme keeps light Adwaita's colours, whatever it
// makes of the scheme. GNOME Tweaks' dark theme for legacy applications
// names the GTK theme Adwaita-dark, which gives Qt a dark palette, where
// black suit symbols would vanish. Whatever the windows get, they stay
// readable.
void TestGnomeColours::darkSettingsLeaveTheWindowsReadable_data() {
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("dark style") << Interface << u"color-scheme"_s << u"'prefer-dark'"_s;
    QTest::newRow("legacy applications dark") << Interface << u"gtk-theme"_s << u"'Adwaita-dark'"_s;
}

void TestGnomeColours::darkSettingsLeaveTheWindowsReadable() {
    QFETCH(QString, schema);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QVERIFY(m_shell->setSetting(schema, key, value));
    start();
    if (QTest::currentTestFailed())
        return;
    QImage main;
    QTRY_VERIFY_WITH_TIMEOUT((main = shot(mainWindow()), MainWindowPainted(main)), 10000);
    const QColor face = commonest(main, MainFace);
    TFindings findings;
    MeasureMainWindow(findings, main, face, false, m_indicator);
    keepScreen(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));

    const TGnomeShell::Window dialog = openDialog();
    QVERIFY2(!dialog.title.isEmpty(), "the settings dialog did not open");
    QImage shown;
    QTRY_VERIFY_WITH_TIMEOUT((shown = shot(m_shell->window(DialogCaption, m_program->pid())),
                              DialogPainted(shown) && commonest(shown, DialogFace) == face),
                             10000);
    MeasureDialog(findings, shown, face, false);
    qInfo("%s %s: face %s, %s", qPrintable(key), qPrintable(value), qPrintable(face.name()),
          qPrintable(findings.report.join(u", "_s)));
    QVERIFY2(findings.failures.isEmpty(), qPrintable(findings.failures.join(u"; "_s)));
}

// High contrast switched on while the program runs: gsd-xsettings names the
// HighContrast GTK theme on XWayland, and from Qt 6.5 on, whose GTK theme
// takes the palette from GTK's colours, both windows repaint in it, edges at
// 3:1 too. Qt 6.4's GTK theme gives Fusion's own light palette whatever
// GTK's theme is, so there the windows keep their colours and stay readable.
void TestGnomeColours::highContrastSwitchRepaintsBothWindows() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    constexpr bool followsGtk = true;
#else
    constexpr bool followsGtk = false;
#endif
    start();
    if (QTest::currentTestFailed())
        return;
    QImage main;
    QTRY_VERIFY_WITH_TIMEOUT((main = shot(mainWindow()), MainWindowPainted(main)), 10000);
    const QColor light = commonest(main, MainFace);
    keepScreen(u"light"_s);
    QVERIFY2(!Contrast::IsHighContrast(QPalette(Qt::black, light)),
             qPrintable("high contrast before the switch: " + light.name()));
    QVERIFY2(!openDialog().title.isEmpty(), "the settings dialog did not open");
    QImage dialog;
    QTRY_VERIFY_WITH_TIMEOUT((dialog = shot(m_shell->window(DialogCaption, m_program->pid())),
                              DialogPainted(dialog) && commonest(dialog, DialogFace) == light),
                             10000);
    // The shell dims a window behind its modal dialog: the main window's
    // face as it shows now is what a repaint changes.
    const QColor dimmed = commonest(shot(mainWindow()), MainFace);

    const QRect mainArea = mainWindow().client;
    const QRect dialogArea = m_shell->window(DialogCaption, m_program->pid()).client;
    QColor mainFace, dialogFace;
    const auto repainted = [&](const QImage& screen) {
        dialog = screen.copy(dialogArea);
        mainFace = commonest(screen.copy(mainArea), MainFace);
        dialogFace = commonest(dialog, DialogFace);
        return mainFace != dimmed && dialogFace != light;
    };

    QVERIFY(m_shell->setSetting(Accessibility, u"high-contrast"_s, u"true"_s));
    const Seen on = watch(repainted, followsGtk ? 10 * SwitchMs : SwitchMs);
    if (followsGtk) {
        qInfo("high contrast on: dialog %s, main window behind it %s (was %s), seen %lld ms after"
              " the switch, not yet in the shot asked for at %lld ms",
              qPrintable(dialogFace.name()), qPrintable(mainFace.name()), qPrintable(dimmed.name()),
              on.at, on.notYet);
        QVERIFY2(on.at >= 0, "the windows kept their colours");
    } else {
        qInfo("high contrast on: dialog %s, main window behind it %s, as before in the shot asked"
              " for at %lld ms",
              qPrintable(dialogFace.name()), qPrintable(mainFace.name()), on.notYet);
        QCOMPARE(on.at, -1);
    }
    keepScreen(u"high-contrast"_s);
    TFindings findings;
    MeasureDialog(findings, dialog, dialogFace, followsGtk);
    // The main window measured with the focus back, once the dialog is gone.
    m_shell->click(dialogArea.topLeft() + QPoint(DialogLayoutLeft + 28 + 40, 56 + 12)); // "OK"
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow().focused, 10000);
    QTRY_VERIFY_WITH_TIMEOUT((main = shot(mainWindow()), MainWindowPainted(main)), 10000);
    QCOMPARE(commonest(main, MainFace), dialogFace);
    MeasureMainWindow(findings, main, dialogFace, followsGtk, m_indicator);
    qInfo("high contrast: %s", qPrintable(findings.report.join(u", "_s)));
    QVERIFY2(findings.failures.isEmpty(), qPrintable(findings.failures.join(u"; "_s)));
    QVERIFY2(on.notYet < SwitchMs,
             qPrintable(u"still the old colours %1 ms after the switch"_s.arg(on.notYet)));

    QVERIFY(m_shell->setSetting(Accessibility, u"high-contrast"_s, u"false"_s));
    const Seen off = watch(
        [&](const QImage& screen) {
            main = screen.copy(mainArea);
            return commonest(main, MainFace) == light;
        },
        10 * SwitchMs);
    qInfo("high contrast off: main window %s seen %lld ms after the switch, not yet in the shot"
          " asked for at %lld ms",
          qPrintable(light.name()), off.at, off.notYet);
    QVERIFY2(off.at >= 0, "the main window kept its high-contrast colours");
    TFindings back;
    MeasureMainWindow(back, main, light, false, m_indicator);
    QVERIFY2(back.failures.isEmpty(), qPrintable(back.failures.join(u"; "_s)));
    QVERIFY2(
        off.notYet < SwitchMs,
        qPrintable(u"still the high-contrast colours %1 ms after the switch"_s.arg(off.notYet)));
}

TestGnomeColours::Seen TestGnomeColours::watch(const std::function<bool(const QImage&)>& seen,
                                               int forMs) const {
    QElapsedTimer since;
    since.start();
    Seen result;
    while (since.elapsed() < forMs) {
        const qint64 asked = since.elapsed();
        const QImage screen = m_shell->screenshot();
        if (seen(screen)) {
            result.at = since.elapsed();
            break;
        }
        result.notYet = asked;
    }
    return result;
}

TESSARO_TEST_MAIN(TestGnomeColours)
#include "gnome_colours.moc"
