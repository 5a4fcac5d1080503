#include "OpeningJob.h"

#include "MapFile.h"

#include <utility>

namespace kestrow {

namespace {

// A message about what a file holds names the file, unless it names it already: the window's
// error box shows it far from the dialog the file was chosen in.
template <class Read>
auto NamingFile(const std::string& fileName, Read&& read) {
    try {
        return read();
    } catch (const EMapFileError& e) {
        const std::string message = e.what();
        if (message.find(fileName) != std::string::npos) throw;
        throw EMapFileError("Cannot open \"" + fileName + "\": " + message);
    }
}

}  // namespace

bool IsScenarioFileName(const std::string& fileName) { return LowerExtension(fileName) == ".scen"; }

TOpeningOutcome ReadForOpening(const std::string& fileName, int32_t currentWidth, int32_t currentHeight,
                               const TWorkControl& control) {
    TOpeningOutcome outcome;
    outcome.MapFile = fileName;
    // The reads and the parse look at the cancel as they go, so a stop is seen within
    // milliseconds, also while a pipe waits for its writer.
    const TStopFlag stop = &control.Token().Flag();
    try {
        if (IsScenarioFileName(fileName)) {
            auto scenario = std::make_shared<TScenario>(
                NamingFile(fileName, [&] { return LoadScenarioFile(fileName, stop); }));
            if (scenario->Problems.empty())
                throw EMapFileError("The scenario file \"" + fileName + "\" holds no problem");
            outcome.MapFile = FindScenarioMap(fileName, scenario->Problems.front().MapPath);
            outcome.Scenario = std::move(scenario);
        }
        outcome.Parsed = NamingFile(outcome.MapFile, [&] {
            const TMapFileText text = ReadMapFileText(outcome.MapFile, stop);
            return ParseAnyMapFile(text, currentWidth, currentHeight, stop);
        });
    } catch (const EReadStopped&) {
        return TOpeningOutcome{true, {}, {}, {}, {}};
    }
    if (control.Cancelled()) return TOpeningOutcome{true, {}, {}, {}, {}};
    // The cells and the result grid of a large map are built here, off the window's thread.
    if (outcome.Parsed.Opened) outcome.Prepared = PrepareLoadedMap(std::move(outcome.Parsed.Opened->Map));
    return outcome;
}

std::unique_ptr<TOpeningWork> StartOpening(std::string fileName, int32_t currentWidth, int32_t currentHeight,
                                           std::function<void()> finished) {
    return std::make_unique<TOpeningWork>(
        [fileName = std::move(fileName), currentWidth, currentHeight](TWorkControl& control) {
            return ReadForOpening(fileName, currentWidth, currentHeight, control);
        },
        std::move(finished));
}

}  // namespace kestrow
