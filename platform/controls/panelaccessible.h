#pragma once

#include <QAccessibleWidget>

class TPanel;

// What assistive technology sees of a TPanel. A panel without an accessible
// name of its own is static text named by its caption. One given a name, a
// field whose caption changes while it has the focus, is a pane named by that
// name and the caption ("Bild: Kirchenglocke"): screen readers ignore name
// changes of static text, and the name keeps empty fields apart.
class TPanelAccessible : public QAccessibleWidget {
public:
    explicit TPanelAccessible(TPanel* panel);

    static QAccessibleInterface* create(const QString& className, QObject* object);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TPanel* panel() const;
};
