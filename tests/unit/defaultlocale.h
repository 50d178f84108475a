#pragma once

#include <QLocale>

// Makes locale the default for as long as it lives and then puts back the
// default it found, whatever was set in between, so that no test function
// leaves the next one a locale it did not ask for.
class TDefaultLocale {
public:
    explicit TDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~TDefaultLocale() { QLocale::setDefault(m_previous); }
    TDefaultLocale(const TDefaultLocale&) = delete;
    TDefaultLocale& operator=(const TDefaultLocale&) = delete;

private:
    // Taken before the constructor's body sets the new one.
    const QLocale m_previous;
};
