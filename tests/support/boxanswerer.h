#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Answers every message box that opens while it lives, as a user would: it
// notes what the box showed and presses its OK (or closes it). A box the test
// did not expect is counted rather than left to block the test.
class TBoxAnswerer {
public:
    TBoxAnswerer() {
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { answer(); });
        m_poll.start(10);
    }

    int count = 0;
    // What the last box showed.
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    bool modal = false;
    QWidget* parent = nullptr;

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        ++count;
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        modal = box->isModal();
        parent = box->parentWidget();
        buttons.clear();
        for (QAbstractButton* button : box->buttons())
            buttons << box->standardButton(button);
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->reject();
    }

    QTimer m_poll;
};
