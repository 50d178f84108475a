#pragma once

#include <QAccessibleWidget>

class TPlayingCard;

// What assistive technology sees of a card: a picture named after the card it
// shows, which can be pressed like a click and asked for its menu like the
// right button.
class TPlayingCardAccessible : public QAccessibleWidget {
public:
    explicit TPlayingCardAccessible(TPlayingCard* card);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    static QAccessibleInterface* create(const QString& className, QObject* object);
};
