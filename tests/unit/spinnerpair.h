#pragma once

#include "defaultlocale.h"
#include "updown.h"

#include <QLocale>
#include <QWidget>

#include <memory>

// An edit with a spinner tied to it, set as the settings dialog sets the card
// count: 1..10000 in steps of 2 from 52, in a locale whose thousands separator
// is not a blank, which is the default until the pair goes. Shown; the caller
// waits for it to be exposed.
template <class Edit> struct TSpinnerPair {
    // First, so that the locale is set before the widgets and put back after
    // they are gone.
    TDefaultLocale locale{QLocale(QLocale::German, QLocale::Germany)};
    std::unique_ptr<QWidget> host;
    Edit* edit = nullptr;
    TUpDown* upDown = nullptr;

    TSpinnerPair() {
        host = std::make_unique<QWidget>();
        host->resize(100, 60);
        edit = new Edit(host.get());
        edit->setGeometry(8, 24, 49, 21);
        upDown = new TUpDown(host.get());
        upDown->setGeometry(0, 0, 15, 30);
        upDown->setMin(1);
        upDown->setMax(10000);
        upDown->setIncrement(2);
        upDown->setPosition(52);
        upDown->setAssociate(edit);
        host->show();
    }
};
