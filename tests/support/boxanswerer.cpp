/*
 * Polls every 10 ms for a visible modal message box, copies what it shows into the public fields
 * and then dismisses it, so that code waiting in the box's own event loop can go on.
 */
#include "boxanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

TBoxAnswerer::TBoxAnswerer() {
    QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { answer(); });
    m_poll.start(10);
}

void TBoxAnswerer::answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // Read before the click below, after which the box's owner may destroy it.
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
