#pragma once

#include "boxanswerer.h"
#include "userclick.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdint>
#include <map>
#include <random>

class QEvent;
class QWidget;
class QWindow;
class TEdit;
class TMainWin;
class TWinSettings;

// Plays a seeded random sequence of user actions on the main window and the
// settings dialog, through the windows as mouse and keyboard deliver them,
// and checks after every action what must hold whatever the user does. The
// first broken rule stops the run and is kept with the action that broke it.
class TSoakDriver : public QObject {
    Q_OBJECT
public:
    TSoakDriver(TMainWin* window, TWinSettings* settings, std::uint32_t seed);
    ~TSoakDriver() override;

    // Plays count actions; false as soon as a rule broke.
    bool run(qint64 count);

    // "seed S, action N (what it was): what broke", or empty.
    QString failure() const { return m_failure; }
    qint64 Actions() const { return m_action; }
    // How often each kind of action ran, so a test can see every kind did.
    const std::map<QString, qint64>& Tally() const { return m_tally; }

    // What must hold after every action; empty when it all does.
    QString broken() const;
    QString brokenDrill() const;
    QString brokenSettings() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void messageHandler(QtMsgType type, const QMessageLogContext& context,
                               const QString& message);

    void mainAction();
    // Runs inside the dialog's modal loop until one of the actions closes it.
    void dialogSession();
    void dialogAction();
    void closeDialog();
    void answerPopups();

    void begin(const QString& kind, const QString& detail = {});
    void check();
    void fail(const QString& what);

    void click(QWidget* target, TMouse mouse);
    void anyClick(QWidget* window, const QString& prefix);
    void key(QWindow* window, bool inDialog);
    void typeText(TEdit* edit);
    void composeText(TEdit* edit);
    void pasteFromContextMenu(TEdit* edit);
    QWidget* anyControl(QWidget* window);
    TEdit* anyEdit();
    QString randomText(int maxLength);
    int draw(int range);

    TMainWin* m_window;
    TWinSettings* m_settings;
    std::uint32_t m_seed;
    std::mt19937 m_random;

    qint64 m_limit = 0;
    qint64 m_action = 0;
    QString m_current; // the action being played, for the failure message
    QString m_failure;
    std::map<QString, qint64> m_tally;

    bool m_started = false;    // Start was clicked at least once
    TBoxAnswerer m_errorBoxes; // answers every error box, as none may show
    QStringList m_warnings;    // the first warning Qt gave
};
