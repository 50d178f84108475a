#pragma once

#include "ui_winsettings.h"

#include <QDialog>

class QChar;
class QKeyEvent;
class QObject;
class QShowEvent;

// The championship settings: the number of cards, the memorisation time and
// the recall time of a run. Its controls are the fields of the stored layout
// (winsettings.ui), named as there. Created hidden at start and kept for the
// whole run, so whatever was typed or stepped is there again at the next
// opening; only the main window's Start reads from it, and only udCards.
class TWinSettings : public QDialog, public Ui::TWinSettings {
    Q_OBJECT
public:
    explicit TWinSettings(QWidget* parent = nullptr);

    // The values exec() returns for the two buttons; the close box cancels.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // The dialog's width, wider than its stored layout so that every title
    // bar shows the whole caption, and where the layout begins in it. The
    // widest title bar seen needs 329 pixels (GNOME 48, whose bold title font
    // falls back to DejaVu Sans Bold where Adwaita Sans is missing); the rest
    // leaves room for a title font about a seventh wider still.
    static constexpr int Width = 360;
    static constexpr int LayoutLeft = (Width - 234) / 2;

    // Shared by the three edits: a typed character other than a digit or
    // backspace is set to 0, which discards it.
    void eKeyPress(QObject* Sender, QChar& Key);

    // QDialog rejects on the close box and on Escape; only the close box gets
    // here (keyPressEvent keeps Escape away), and it closes like "Abbrechen".
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void widenForCaption();
};

// The one settings dialog of the running program, created hidden at start.
extern TWinSettings* WinSettings;
