#include "winsettings.h"

#include "application.h"
#include "edit.h"
#include "fixedsize.h"
#include "screencentre.h"
#include "updown.h"
#include "windowfont.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

TWinSettings* WinSettings = nullptr;

TWinSettings::TWinSettings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setupUi(this);
    setFont(WindowFont());
    // The labels were sized to their captions in "MS Sans Serif"; where a
    // wider substitute stands in, each grows to the right as far as its
    // caption needs instead of cutting it off.
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5})
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());

    widenForCaption();
    KeepFixedSize(this);

    // Tying a spinner to its edit writes the spinner's position there.
    udCards->setAssociate(eCards);
    udMemoTime->setAssociate(eMemoTime);
    udReplayTime->setAssociate(eReplayTime);

    for (TEdit* edit : {eCards, eMemoTime, eReplayTime})
        connect(edit, &TEdit::OnKeyPress, this,
                [this, edit](QChar& Key) { Guarded([&] { eKeyPress(edit, Key); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Title bars cut a caption wider than the room their buttons leave, and the
// stored width leaves too little for "Einstellungen Meisterschaft" on every
// desktop: Qt's own Wayland title bar and mutter's, KWin's, xfwm4's and
// openbox's on X11. So the dialog is wider, the same everywhere, and the
// stored layout sits centred in it. A fixed width rather than one measured
// from the title bar: desktops tell their title font each in a way of their
// own, if at all, and the room their buttons take not at all.
void TWinSettings::widenForCaption() {
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->move(control->pos() + QPoint(LayoutLeft, 0));
    setFixedSize(Width, height());
}

void TWinSettings::eKeyPress(QObject* /*Sender*/, QChar& Key) {
    const bool digit = Key >= u'0' && Key <= u'9';
    if (!digit && Key != QChar(8))
        Key = QChar(0);
}

void TWinSettings::reject() {
    done(mrCancel);
}

void TWinSettings::keyPressEvent(QKeyEvent* event) {
    // No button reacts to Escape, and it does not close the dialog either.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TWinSettings::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen at every opening, wherever it was moved before.
    if (!event->spontaneous())
        centreOnScreen(this);
}
