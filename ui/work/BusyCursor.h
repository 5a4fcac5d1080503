#pragma once
// The busy cursor for the life of a scope.

#include <QCursor>
#include <QGuiApplication>

/// Shows the wait cursor until destroyed; scopes may nest.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
