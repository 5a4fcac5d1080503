#pragma once
// Running a command of the window so that no exception leaves it: Qt's event loop must never
// see one.

#include <QString>

#include <exception>
#include <functional>

/// Tells the user of an error; the program goes on afterwards. Never throws.
using ErrorReport = std::function<void(const QString& message)>;

/// Runs the command; an exception it throws is told through `report`.
template <class Command>
void runGuarded(const ErrorReport& report, Command&& command) noexcept {
    try {
        command();
    } catch (const std::exception& e) {
        report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(QStringLiteral("Unknown error"));
    }
}
