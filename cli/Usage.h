#pragma once
// The help's layout and notes, and the version text. CLI11 makes the help from the options; the
// layout here starts it with a usage line per command, as a man page's synopsis does.

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

namespace kestrow::cli {

/// The formatter every command's help is made with.
std::shared_ptr<CLI::Formatter> UsageFormatter();

/// What the top-level help ends with: the map files read, the exit status.
std::string UsageFooter();

/// What the help of a command ends with.
std::string CommandFooter(const std::string& command);

/// "kestrow-cli <version>".
std::string VersionText();

}  // namespace kestrow::cli
