#include "updown.h"

#include "accessiblefactory.h"
#include "updownaccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// A whole number as the user writes it: an optional sign, then digits with the
// locale's group separators among them. A number too large for int saturates,
// so a pasted run of digits still lands on the nearer range end.
std::optional<qint64> WholeNumber(const QString& text) {
    const QString number = text.trimmed();
    const QString separator = QLocale().groupSeparator();
    const qint64 saturated = qint64(INT_MAX) + 1;
    qsizetype i = 0;
    const bool negative = number.startsWith(u'-');
    if (negative || number.startsWith(u'+'))
        ++i;
    qint64 value = 0;
    bool digits = false;
    while (i < number.size()) {
        const char16_t c = number[i].unicode();
        if (c >= u'0' && c <= u'9') {
            value = std::min(value * 10 + (c - u'0'), saturated);
            digits = true;
            ++i;
        } else if (digits && !separator.isEmpty() &&
                   QStringView(number).sliced(i).startsWith(separator)) {
            i += separator.size();
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
    installAccessibleFactoryOnce<&TUpDownAccessible::create>();
    // The edit keeps the focus, so typing and the arrow keys go on there.
    setFocusPolicy(Qt::NoFocus);
    m_up = addArrow(Qt::UpArrow, QStringLiteral("Erhöhen"), +1);
    m_down = addArrow(Qt::DownArrow, QStringLiteral("Verringern"), -1);
}

QToolButton* TUpDown::addArrow(Qt::ArrowType arrow, const QString& name, int direction) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setAccessibleName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(RepeatDelayMs);
    button->setAutoRepeatInterval(RepeatIntervalMs);
    // pressed() comes with the press and again with every repeat, so the first
    // step does not wait for the release and the release adds none.
    connect(button, &QToolButton::pressed, this, [this, direction] {
        if (m_associate)
            m_associate->setFocus(Qt::MouseFocusReason);
        step(direction);
    });
    return button;
}

QLineEdit* TUpDown::Associate() const {
    return m_associate;
}

int TUpDown::Position() const {
    if (m_associate) {
        if (const std::optional<qint64> number = WholeNumber(m_associate->text()))
            return int(qBound(qint64(m_min), *number, qint64(m_max)));
    }
    return qBound(m_min, m_position, m_max);
}

void TUpDown::setAssociate(QLineEdit* edit) {
    if (m_associate)
        m_associate->removeEventFilter(this);
    m_associate = edit;
    if (!edit)
        return;
    edit->installEventFilter(this);
    if (edit->parentWidget() == parentWidget())
        setGeometry(edit->x() + edit->width(), edit->y(), width(), edit->height());
    writePosition();
}

void TUpDown::setPosition(int position) {
    m_position = qBound(m_min, position, m_max);
    writePosition();
}

void TUpDown::step(int direction) {
    const qint64 next = qint64(Position()) + qint64(direction) * m_increment;
    if (next > m_max)
        setPosition(m_wrap ? m_min : m_max);
    else if (next < m_min)
        setPosition(m_wrap ? m_max : m_min);
    else
        setPosition(int(next));
}

void TUpDown::writePosition() {
    if (m_associate)
        m_associate->setText(QLocale().toString(m_position));
    if (QAccessible::isActive()) {
        // From the edit too, which has the focus: screen readers speak a
        // change only of the focused control.
        QAccessibleValueChangeEvent changed(this, m_position);
        QAccessible::updateAccessibility(&changed);
        if (m_associate) {
            QAccessibleValueChangeEvent edited(m_associate.data(), m_position);
            QAccessible::updateAccessibility(&edited);
        }
    }
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    // The event type first: the edit still sends events here while its
    // destructor runs, and reading the QPointer then would take the remains
    // of the edit for a QLineEdit.
    if (event->type() == QEvent::KeyPress && watched == m_associate) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
}
