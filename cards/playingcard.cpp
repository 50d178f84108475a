#include "playingcard.h"

#include "accessiblefactory.h"
#include "cardnames.h"
#include "cardnumbering.h"
#include "cardstore.h"
#include "eplayingcard.h"
#include "focusframe.h"
#include "playingcardaccessible.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

#include <utility>

namespace {

// Qt hands a release to the widget that got the press. A card's OnMouseUp
// runs on a release over the card, so a release over a card after a press
// elsewhere in the program is taken here, where each window's mouse events
// arrive before Qt picks their widget.
class TReleaseOverCard : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (!watched->isWindowType() ||
            (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease))
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QWidget* top = topLevelOf(static_cast<QWindow*>(watched));
        if (!top)
            return false;
        const QPoint pos = mouse->position().toPoint();
        QWidget* under = top->childAt(pos);
        if (!under)
            under = top;
        if (type == QEvent::MouseButtonPress) {
            // Qt's own choice: the widget under the first button pressed.
            if (mouse->buttons() == mouse->button())
                m_pressed = under;
            return false;
        }
        auto* card = qobject_cast<TPlayingCard*>(under);
        if (card && card != m_pressed && card->isEnabled())
            emit card->OnMouseUp(mouse->button(), mouse->modifiers(), card->mapFrom(top, pos));
        return false;
    }

private:
    static QWidget* topLevelOf(const QWindow* window) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
        return nullptr;
    }

    QPointer<QWidget> m_pressed;
};

} // namespace

TPlayingCard::TPlayingCard(QWidget* parent) : QWidget(parent) {
    installAccessibleFactoryOnce<&TPlayingCardAccessible::create>();
    // One watcher for each application object, which owns it.
    static QPointer<TReleaseOverCard> releaseWatcher;
    if (!releaseWatcher) {
        releaseWatcher = new TReleaseOverCard(qApp);
        qApp->installEventFilter(releaseWatcher);
    }
    // No background of its own: the corners show what the parent painted.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    resize(Cards::CardWidth, Cards::CardHeight);
    updateAccessibleName();
}

void TPlayingCard::setFaceIndex(int n) {
    setIndex(m_faceIndex, n, Cards::FaceCount(), "Face index out of range", soFace,
             &TPlayingCard::followFaceIndex);
}

void TPlayingCard::setToolIndex(int n) {
    setIndex(m_toolIndex, n, Cards::ToolCount(), "Tool index out of range", soTool);
}

void TPlayingCard::setBackIndex(int n) {
    setIndex(m_backIndex, n, Cards::BackCount(), "Back index out of range", soBack);
}

// The setters' common shape: the same value changes nothing; one out of
// range throws before anything is stored; what follows from the new index is
// set with it; only the picture shown is repainted.
void TPlayingCard::setIndex(int& index, int n, int count, const char* outOfRange,
                            TShowOption shownAs, void (TPlayingCard::*follow)()) {
    if (n == index)
        return;
    if (n < 0 || n >= count)
        throw EPlayingCard(QString::fromLatin1(outOfRange));
    index = n;
    if (follow)
        (this->*follow)();
    pictureChanged(shownAs);
}

// Value and Suit of a new FaceIndex.
void TPlayingCard::followFaceIndex() {
    const int n = m_faceIndex;
    if (Cards::IsCard(n)) {
        m_value = Cards::RankOf(n);
        m_suit = Cards::SuitOf(n);
    } else {
        // A joker keeps the suit the card had unless that suit has the other
        // colour, so that Value and Suit always lead back to this joker:
        // black (0) takes clubs, red (53) diamonds.
        m_value = 0;
        const bool red = n == Cards::RedJoker;
        if (red != Cards::IsRedSuit(m_suit))
            m_suit = red ? 1 : 0;
    }
}

void TPlayingCard::pictureChanged(TShowOption picture) {
    if (m_show == picture)
        update();
    updateAccessibleName();
}

void TPlayingCard::setValue(int v) {
    if (v == m_value)
        return;
    if (v < 0 || v > Cards::RankCount)
        throw EPlayingCard(QStringLiteral("Value out of range"));
    m_value = v;
    UpdateFaceIndex();
}

void TPlayingCard::setSuit(int s) {
    if (s == m_suit)
        return;
    if (s < 0 || s >= Cards::SuitCount)
        throw EPlayingCard(QStringLiteral("Suit out of range"));
    m_suit = s;
    UpdateFaceIndex();
}

void TPlayingCard::setShow(TShowOption show) {
    if (show == m_show)
        return;
    m_show = show;
    update();
    updateAccessibleName();
}

void TPlayingCard::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

// Follows Value and Suit without a range check: both are in range here.
void TPlayingCard::UpdateFaceIndex() {
    m_faceIndex = m_value != 0 ? Cards::FaceOf(m_suit, m_value) : Cards::JokerOf(m_suit);
    pictureChanged(soFace);
}

void TPlayingCard::updateAccessibleName() {
    switch (m_show) {
    case soFace:
        setAccessibleName(Cards::FaceName(m_faceIndex));
        break;
    case soTool:
        setAccessibleName(Cards::ToolName(m_toolIndex));
        break;
    case soBack:
        setAccessibleName(Cards::BackName(m_backIndex));
        break;
    }
}

void TPlayingCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TCanvas canvas(painter);
    const QRect client(0, 0, width(), height());
    switch (m_show) {
    case soFace:
        Cards::DrawFace(m_faceIndex, canvas, client, m_selected);
        break;
    case soTool:
        Cards::DrawTool(m_toolIndex, canvas, client, m_selected);
        break;
    case soBack:
        Cards::DrawBack(m_backIndex, canvas, client, m_selected);
        break;
    }
    // Inside the card, on its white paper, whatever the window's colours.
    if (hasFocus())
        DrawFocusFrame(painter, this, client.adjusted(3, 3, -3, -3), Qt::white);
}

void TPlayingCard::mousePressEvent(QMouseEvent* event) {
    m_clicks.press(event);
}

void TPlayingCard::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_clicks.doubleClick(event))
        emit OnDblClick();
}

void TPlayingCard::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_clicks.release(event, rect()))
        emit OnClick();
    if (rect().contains(pos))
        emit OnMouseUp(event->button(), event->modifiers(), pos);
}

void TPlayingCard::keyPressEvent(QKeyEvent* event) {
    if (TClickRecognizer::isClickKey(event)) {
        emit OnClick();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Menu:
        if (std::exchange(m_contextMenuUnpaired, false))
            break;
        m_menuKeyUnpaired = true;
        emit OnMouseUp(Qt::RightButton, event->modifiers(), rect().center());
        break;
    case Qt::Key_F10:
        if (event->modifiers() == Qt::ShiftModifier) {
            emit OnMouseUp(Qt::RightButton, event->modifiers(), rect().center());
            break;
        }
        Q_FALLTHROUGH();
    default:
        QWidget::keyPressEvent(event);
    }
}

// The menu key (or Shift+F10) stands in for the right button for keyboard
// users, also where the platform turns it into a context menu request.
void TPlayingCard::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Keyboard)
        return;
    if (std::exchange(m_menuKeyUnpaired, false))
        return;
    m_contextMenuUnpaired = true;
    emit OnMouseUp(Qt::RightButton, event->modifiers(), event->pos());
}

void TPlayingCard::focusInEvent(QFocusEvent*) {
    update();
}
void TPlayingCard::focusOutEvent(QFocusEvent*) {
    m_menuKeyUnpaired = false;
    m_contextMenuUnpaired = false;
    update();
}
