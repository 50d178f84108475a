/*
 * A plain child widget that reports one constant position.
 */
#include "updown.h"

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {}

int TUpDown::Position() const { return 52; }
