#include "mainwin.h"

#include "announce.h"
#include "application.h"
#include "bitmapresource.h"
#include "cardnumbering.h"
#include "fixedsize.h"
#include "nextcard.h"
#include "random.h"
#include "screencentre.h"
#include "symbolimage.h"
#include "updown.h"
#include "windowfont.h"
#include "winsettings.h"

#include <QAccessible>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QShowEvent>

#include <algorithm>
#include <utility>

namespace {

// Every binding runs its handler guarded, so an exception is shown in the
// error box and never unwinds through Qt's frames.
template <class Sender, class Signal>
void bindClick(TMainWin* window, Sender* sender, Signal signal,
               void (TMainWin::*handler)(QObject*)) {
    QObject::connect(sender, signal, window, [=] { Guarded([=] { (window->*handler)(sender); }); });
}

} // namespace

TMainWin::TMainWin(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    setFont(WindowFont());
    // A single fixed border: the system menu and minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Fixed at the layout's size: the layout's "Anchors" record how its
    // controls would follow a resize, which never comes.
    setFixedSize(size());
    KeepFixedSize(this);
    const std::pair<QLabel*, const char*> symbols[] = {
        {Image1, "heart"}, {Image2, "diamond"}, {Image3, "spade"}, {Image4, "club"}};
    for (const auto& [image, name] : symbols)
        ShowSymbol(image, LoadBitmapA(QString::fromLatin1(name)));
    setWindowIcon(QPixmap::fromImage(LoadIconA(QStringLiteral("mainicon"))));

    // The two fields by what they hold, for screen readers, which read the
    // name together with the caption.
    pBedeutung->setAccessibleName(QStringLiteral("Bild"));
    pGrund->setAccessibleName(QStringLiteral("Grund"));

    bindEvents();
    // Like any handler, the creation handler reports its errors in the box.
    Guarded([this] { FormCreate(this); });
}

void TMainWin::bindEvents() {
    bindClick(this, pcTraining, &TPlayingCard::OnClick, &TMainWin::pcTrainingClick);
    bindClick(this, pcTraining, &TPlayingCard::OnDblClick, &TMainWin::pcTrainingClick);
    connect(pcTraining, &TPlayingCard::OnMouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos) {
                Guarded([&] { pcTrainingMouseUp(pcTraining, button, shift, pos.x(), pos.y()); });
            });
    bindClick(this, pBedeutung, &TPanel::OnClick, &TMainWin::pBedeutungClick);
    bindClick(this, pBedeutung, &TPanel::OnDblClick, &TMainWin::pBedeutungClick);
    bindClick(this, pGrund, &TPanel::OnClick, &TMainWin::pGrundClick);
    bindClick(this, chbLoesung, &QCheckBox::clicked, &TMainWin::chbLoesungClick);
    // The suit guard must also run when its own code ticks a box again.
    for (QCheckBox* suit : {chbHerz, chbKaro, chbPik, chbKreuz})
        bindClick(this, suit, &QCheckBox::toggled, &TMainWin::chbHerzClick);
    bindClick(this, bSettings, &QPushButton::clicked, &TMainWin::bSettingsClick);
    bindClick(this, bStart, &QPushButton::clicked, &TMainWin::bStartClick);
    bindClick(this, Button1, &QPushButton::clicked, &TMainWin::Button1Click);
}

void TMainWin::FormCreate(QObject*) {
    Rtl::Randomize();
    CardCount = Cards::CardCount;
    FillCardTables(CardTable, ValueNames, SuitNames);
    pcTrainingClick(nullptr);
}

bool TMainWin::suitTest(int v) const {
    if (!Cards::IsCard(v))
        return false;
    const QCheckBox* const suitBoxes[Cards::SuitCount] = {chbKreuz, chbKaro, chbHerz, chbPik};
    return suitBoxes[Cards::SuitOf(v)]->isChecked();
}

void TMainWin::pcTrainingClick(QObject*) {
    const int v = NextCard(
        pcTraining->FaceIndex(), rbZufall->isChecked(), [this](int card) { return suitTest(card); },
        Rtl::Random);
    pcTraining->setFaceIndex(v);
    pBedeutung->setCaption(QString());
    pGrund->setCaption(QString());
    if (chbLoesung->isChecked()) {
        pBedeutungClick(pBedeutung);
        pGrundClick(pGrund);
    }
}

void TMainWin::pcTrainingMouseUp(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int,
                                 int) {
    if (Button == Qt::RightButton) {
        pBedeutungClick(pBedeutung);
        // The card keeps the focus, so the field's new caption is said there.
        AnnounceAccessibly(
            pcTraining, QAccessible::queryAccessibleInterface(pBedeutung)->text(QAccessible::Name));
    }
}

// From an empty panel: image, name, image, name, ... The comparison is of
// whole strings, so an image with a leading blank only matches itself.
void TMainWin::pBedeutungClick(QObject*) {
    const int n = pcTraining->FaceIndex();
    if (pBedeutung->Caption() != CardTable[n].Bedeutung)
        pBedeutung->setCaption(CardTable[n].Bedeutung);
    else
        pBedeutung->setCaption(CardName(ValueNames, SuitNames, n));
}

void TMainWin::pGrundClick(QObject*) {
    pGrund->setCaption(CardTable[pcTraining->FaceIndex()].Grund);
}

void TMainWin::chbLoesungClick(QObject*) {
    if (chbLoesung->isChecked()) {
        pBedeutungClick(pBedeutung);
        pGrundClick(pGrund);
    } else {
        pBedeutung->setCaption(QString());
        pGrund->setCaption(QString());
    }
}

// The last ticked suit cannot be unticked: ticking it again fires this once
// more, and that run finds a ticked box.
void TMainWin::chbHerzClick(QObject* Sender) {
    for (const QCheckBox* suit : {chbHerz, chbKaro, chbPik, chbKreuz})
        if (suit->isChecked())
            return;
    if (auto* box = qobject_cast<QCheckBox*>(Sender)) {
        box->setChecked(true);
        AnnounceAccessibly(box, QStringLiteral("Eine Farbe bleibt immer angekreuzt"));
    }
}

// The dialog's result does not matter: whatever was entered stays in it.
void TMainWin::bSettingsClick(QObject*) {
    WinSettings->exec();
}

void TMainWin::bStartClick(QObject*) {
    // The spinner reports a 16-bit signed position, widened with its sign.
    const qint32 count = static_cast<qint16>(WinSettings->udCards->Position());
    CardCount = count;
    MasterSequence.resize(std::max<qint32>(count, 0));
}

void TMainWin::Button1Click(QObject*) {
    close();
}

void TMainWin::keyPressEvent(QKeyEvent* event) {
    QWidget* focused = focusWidget();
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focused)) {
            button->click();
            return;
        }
    }
    // Side by side, the two have no neighbour above or below for Qt's own
    // arrow-key handling; as the only two of their group each leads to the other.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) &&
        (focused == rbZufall || focused == rbSortiert)) {
        QRadioButton* other = focused == rbZufall ? rbSortiert : rbZufall;
        other->setFocus(Qt::TabFocusReason);
        other->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMainWin::showEvent(QShowEvent* event) {
    // Centred on the screen each time the program shows the window.
    if (!event->spontaneous())
        centreOnScreen(this);
    QWidget::showEvent(event);
}
